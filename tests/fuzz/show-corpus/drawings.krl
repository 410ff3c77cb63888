<?xml version="1.0" encoding="UTF-8"?>
<Korvid version="4.0">
  <Universes>
    <Universe>
      <Generic ID="1" Name="Floor" Universe_Type="1" Location="" Description="Universe" Universe_Color="(80,73,177)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
  </Universes>
  <NetworkItems/>
  <UsedFixtures/>
  <Fixtures/>
  <Groups/>
  <Scenes/>
  <DrawObjects>
    <DrawObject>
      <Generic Name="New Line" Location="" Description="Draw Object" Type="Line"/>
      <Plan_view>
        <Position x="-120.25" y="40.00"/>
      </Plan_view>
      <Object_Information Draw_On_Top="False" Color="(0,0,0)" Line_Weigth="3" Length="200.000000" Rotation="0.000000"/>
    </DrawObject>
    <DrawObject>
      <Generic Name="New Rectangle" Location="" Description="Draw Object" Type="Rectangle"/>
      <Plan_view>
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Object_Information Draw_On_Top="False" Color="(0,0,0)" Fill_Color="(0,0,0)" Line_Weigth="1" Width="80.000000" Length="200.000000" Rotation="0.000000" Rounding_Radius="0"/>
    </DrawObject>
    <DrawObject>
      <Generic Name="Downstage" Location="" Description="Draw Object" Type="Text"/>
      <Plan_view>
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Object_Information Draw_On_Top="False" Color="(0,0,0)" Font_Size="20" Font_Weigth="2" Rotation="0">
        <Size x="0.00" y="0.00"/>
      </Object_Information>
    </DrawObject>
    <DrawObject>
      <Generic Name="New Circle" Location="" Description="Draw Object" Type="Circle"/>
      <Plan_view>
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Object_Information Draw_On_Top="False" Color="(0,0,0)" Fill_Color="(0,0,0)" Line_Weigth="1" Radius="35"/>
    </DrawObject>
    <DrawObject>
      <Generic Name="New Connection" Location="" Description="Draw Object" Type="Connection"/>
      <Plan_view>
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Object_Information Draw_On_Top="False" Color="(0,0,0)" Start_connection="False"/>
      <ConnectedItems>
        <Connection Item="N10.0.0.5"/>
        <Connection Item="UA1"/>
        <Connection Item="F1"/>
      </ConnectedItems>
    </DrawObject>
  </DrawObjects>
  <Tools/>
  <Layouts/>
  <CurrentLayout>
    <Layout>
      <Generic Name="Current" Description="Layout" Shortcut="0"/>
      <TabbedPanel>
        <AuiInfo Name="0" SelectedTab="3" FlexTab="-1" Floating="0" DisplayNr="0" PositionX="200" PositionY="150" SizeX="1200" SizeY="700"/>
        <Tabs>
          <TabInfo Name="Plan View" Filter="" Type="krFilterCanvas" PositionX="0.00" PositionY="0.00" Zoom="1.00" GridSize="50.00" Options="381"/>
          <TabInfo Name="Fixtures" Filter="GenericDescription==Fixture" Type="krFilterList">
            <Column Name="Patch" Size="110"/>
            <Column Name="Status" Size="114"/>
            <Column Name="RDM UID" Size="139"/>
            <Column Name="Mode" Size="111"/>
            <Column Name="Type" Size="103"/>
            <Column Name="Manufacturer" Size="167"/>
            <Column Name="Info" Size="97"/>
            <Column Name="Note" Size="105"/>
            <Column Name="Location" Size="131"/>
            <Column Name="Name" Size="111"/>
            <Column Name="ID" Size="86"/>
          </TabInfo>
          <TabInfo Name="Universes" Filter="GenericDescription==Universe" Type="krFilterList">
            <Column Name="Info" Size="97"/>
            <Column Name="Sender" Size="119"/>
            <Column Name="Location" Size="131"/>
            <Column Name="Universe Type" Size="169"/>
            <Column Name="Name" Size="111"/>
            <Column Name="ID" Size="86"/>
          </TabInfo>
          <TabInfo Name="Network Items" Filter="GenericDescription==Network Item" Type="krFilterList">
            <Column Name="Note" Size="105"/>
            <Column Name="Item Type" Size="138"/>
            <Column Name="IP Address" Size="143"/>
            <Column Name="Name" Size="111"/>
            <Column Name="ID" Size="86"/>
          </TabInfo>
        </Tabs>
      </TabbedPanel>
      <Perspective Info="layout2|name=0;caption=;state=2044;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=150;besth=50;minw=150;minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=500;floath=300|name=Resource Tree;caption=Resource Tree;state=2099196;dir=4;layer=0;row=1;pos=0;prop=100000;bestw=250;besth=50;minw=250;minh=50;maxw=-1;maxh=-1;floatx=283;floaty=82;floatw=500;floath=300|name=ControlPanel;caption=Control;state=2099196;dir=2;layer=1;row=0;pos=2;prop=117019;bestw=300;besth=60;minw=150;minh=150;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=500;floath=300|name=PropertyGrid;caption=Properties;state=2115580;dir=2;layer=1;row=0;pos=1;prop=112098;bestw=300;besth=60;minw=150;minh=150;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=300;floath=300|name=ToolBar;caption=ToolBar;state=2099196;dir=2;layer=1;row=0;pos=0;prop=70883;bestw=70;besth=80;minw=15;minh=80;maxw=70;maxh=80;floatx=921;floaty=132;floatw=200;floath=80|name=Log;caption=Log;state=2099196;dir=3;layer=0;row=0;pos=0;prop=100000;bestw=80;besth=80;minw=80;minh=80;maxw=80;maxh=80;floatx=-1;floaty=-1;floatw=200;floath=80|name=Chat;caption=Chat;state=2099198;dir=3;layer=0;row=0;pos=1;prop=100000;bestw=80;besth=80;minw=80;minh=80;maxw=80;maxh=80;floatx=-1;floaty=-1;floatw=200;floath=80|dock_size(5,0,0)=152|dock_size(2,1,0)=400|dock_size(3,0,0)=112|dock_size(4,0,1)=252|"/>
    </Layout>
  </CurrentLayout>
  <VLANs/>
  <PSNTrackers/>
</Korvid>
