<?xml version="1.0" encoding="UTF-8"?>
<Korvid version="4.0">
  <Universes>
    <Universe>
      <Generic ID="1" Name="1 sACN" Universe_Type="0" Location="" Description="Universe" Universe_Color="(0,255,255)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="200.00" y="50.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
    <Universe>
      <Generic ID="2" Name="2 sACN" Universe_Type="0" Location="" Description="Universe" Universe_Color="(255,0,255)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="250.00" y="50.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
  </Universes>
  <NetworkItems>
    <NetworkItem>
      <Generic ID="1" Name="ZYR Korvid node1" IP_Address="10.0.0.1" Description="Network Item" Item_Type="ZYR Korvid node1" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Node_Generation="1" Backlight="0"/>
      <Port>
        <Port_1 Type="Output" Mode="Single">
          <Primary UniverseID="1" UniverseType="sACN"/>
        </Port_1>
      </Port>
    </NetworkItem>
    <NetworkItem>
      <Generic Name="ZYR Korvid node1" IP_Address="10.0.0.2" Description="Network Item" Item_Type="ZYR Korvid node1(r)" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Node_Generation="3" Backlight="0"/>
      <Port>
        <Port_1 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="sACN"/>
        </Port_1>
      </Port>
    </NetworkItem>
    <NetworkItem>
      <Generic ID="3" Name="ZYR Korvid node2" IP_Address="10.0.0.3" Description="Network Item" Item_Type="ZYR Korvid node2" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Node_Generation="1" Backlight="0"/>
      <Port>
        <Port_2 Type="Input" Mode="Normal">
          <InputUniverse UniverseID="2" UniverseType="sACN" UniversePriority="100" UnicastIP="0.0.0.0"/>
        </Port_2>
        <Port_1 Type="Output" Mode="Single">
          <Primary UniverseID="1" UniverseType="sACN"/>
        </Port_1>
      </Port>
    </NetworkItem>
    <NetworkItem>
      <Generic Name="ZYR Korvid node2" IP_Address="10.0.0.4" Description="Network Item" Item_Type="ZYR Korvid node2r" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Node_Generation="3" Backlight="0"/>
      <Port>
        <Port_2 Type="Input" Mode="Normal">
          <InputUniverse UniverseID="2" UniverseType="sACN" UniversePriority="100" UnicastIP="0.0.0.0"/>
        </Port_2>
        <Port_1 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="sACN"/>
        </Port_1>
      </Port>
    </NetworkItem>
    <NetworkItem>
      <Generic Name="ZYR Korvid Vesk " IP_Address="10.0.0.5" Description="Network Item" Item_Type="ZYR Korvid Vesk" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Node_Generation="3" Backlight="0"/>
      <Port>
        <Port_2 Type="Input" Mode="Normal">
          <InputUniverse UniverseID="2" UniverseType="sACN" UniversePriority="100" UnicastIP="0.0.0.0"/>
        </Port_2>
        <Port_1 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="sACN"/>
        </Port_1>
      </Port>
      <LED_Options LED_Address="0"/>
    </NetworkItem>
  </NetworkItems>
  <UsedFixtures/>
  <Fixtures/>
  <Groups/>
  <Scenes/>
  <DrawObjects/>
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
