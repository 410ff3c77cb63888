<?xml version="1.0" encoding="UTF-8"?>
<Korvid version="4.0">
  <Universes/>
  <NetworkItems>
    <NetworkItem>
      <Generic ID="18" Name="ZYR Korvid switc" IP_Address="10.0.0.18" Description="Network Item" Item_Type="ZYR Korvid switch8 TG" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Node_Generation="3" Backlight="1"/>
      <Port>
        <Port_8 Mode="Normal" VLAN="1" Type="0"/>
        <Port_7 Mode="Normal" VLAN="1" Type="0"/>
        <Port_6 Mode="Normal" VLAN="1" Type="0"/>
        <Port_5 Mode="Normal" VLAN="1" Type="0"/>
        <Port_4 Mode="Normal" VLAN="1" Type="0"/>
        <Port_3 Mode="Normal" VLAN="1" Type="0"/>
        <Port_2 Mode="Normal" VLAN="1" Type="0"/>
        <Port_1 Mode="Normal" VLAN="1" Type="0"/>
      </Port>
      <Merge>
        <Merge_4 Type="Output" Mode="Disabled"/>
        <Merge_3 Type="Output" Mode="Disabled"/>
        <Merge_2 Type="Output" Mode="Disabled"/>
        <Merge_1 Type="Output" Mode="Disabled"/>
      </Merge>
      <Control/>
    </NetworkItem>
    <NetworkItem>
      <Generic ID="19" Name="ZYR Korvid switc" IP_Address="10.0.0.19" Description="Network Item" Item_Type="ZYR Korvid switchQN 10" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Backlight="1" Backlight_Intensity="3" LEDs_Intensity="3"/>
      <Port>
        <X2 Mode="Normal" VLAN="1" Type="0"/>
        <X1 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_8 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_7 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_6 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_5 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_4 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_3 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_2 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_1 Mode="Normal" VLAN="1" Type="0"/>
      </Port>
      <Control Control_VLAN="1"/>
    </NetworkItem>
    <NetworkItem>
      <Generic ID="20" Name="ZYR Korvid switc" IP_Address="10.0.0.20" Description="Network Item" Item_Type="ZYR Korvid switchQN 18" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Backlight="1" Backlight_Intensity="3" LEDs_Intensity="3"/>
      <Port>
        <X2 Mode="Normal" VLAN="1" Type="0"/>
        <X1 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_16 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_15 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_14 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_13 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_12 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_11 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_10 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_9 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_8 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_7 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_6 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_5 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_4 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_3 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_2 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_1 Mode="Normal" VLAN="1" Type="0"/>
      </Port>
      <Control Control_VLAN="1"/>
    </NetworkItem>
    <NetworkItem>
      <Generic ID="21" Name="ZYR Korvid switc" Description="Network Item" Item_Type="ZYR Korvid switchQN 10 (V2.xx)" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Backlight="1" Backlight_Intensity="3" LEDs_Intensity="3" Serial_Number="0"/>
      <Port/>
      <Network IP_Dynamic_Mode="False" IP_Address="10.0.0.21" Subnet_Mask="" Gateway=""/>
      <Settings UDP_Control_Port="0" Control_VLAN="1" Primary_Slave_Port="0" Backup_Slave_Port="0">
        <Port_Mirror/>
      </Settings>
      <Network_Ports>
        <X2 Speed="0" Mode="Auto"/>
        <X1 Speed="0" Mode="Auto"/>
        <Rear_Port_8 Speed="0" Mode="Auto"/>
        <Rear_Port_7 Speed="0" Mode="Auto"/>
        <Rear_Port_6 Speed="0" Mode="Auto"/>
        <Rear_Port_5 Speed="0" Mode="Auto"/>
        <Front_Port_4 Speed="0" Mode="Auto"/>
        <Front_Port_3 Speed="0" Mode="Auto"/>
        <Front_Port_2 Speed="0" Mode="Auto"/>
        <Front_Port_1 Speed="0" Mode="Auto"/>
      </Network_Ports>
    </NetworkItem>
    <NetworkItem>
      <Generic ID="22" Name="ZYR Korvid switc" Description="Network Item" Item_Type="ZYR Korvid switchQN 18 (V2.xx)" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Backlight="1" Backlight_Intensity="3" LEDs_Intensity="3" Serial_Number="0"/>
      <Port/>
      <Network IP_Dynamic_Mode="False" IP_Address="10.0.0.22" Subnet_Mask="" Gateway=""/>
      <Settings UDP_Control_Port="0" Control_VLAN="1" Primary_Slave_Port="0" Backup_Slave_Port="0">
        <Port_Mirror/>
      </Settings>
      <Network_Ports>
        <X2 Speed="0" Mode="Auto"/>
        <X1 Speed="0" Mode="Auto"/>
        <Rear_Port_16 Speed="0" Mode="Auto"/>
        <Rear_Port_15 Speed="0" Mode="Auto"/>
        <Rear_Port_14 Speed="0" Mode="Auto"/>
        <Rear_Port_13 Speed="0" Mode="Auto"/>
        <Rear_Port_12 Speed="0" Mode="Auto"/>
        <Rear_Port_11 Speed="0" Mode="Auto"/>
        <Rear_Port_10 Speed="0" Mode="Auto"/>
        <Rear_Port_9 Speed="0" Mode="Auto"/>
        <Front_Port_8 Speed="0" Mode="Auto"/>
        <Front_Port_7 Speed="0" Mode="Auto"/>
        <Front_Port_6 Speed="0" Mode="Auto"/>
        <Front_Port_5 Speed="0" Mode="Auto"/>
        <Front_Port_4 Speed="0" Mode="Auto"/>
        <Front_Port_3 Speed="0" Mode="Auto"/>
        <Front_Port_2 Speed="0" Mode="Auto"/>
        <Front_Port_1 Speed="0" Mode="Auto"/>
      </Network_Ports>
    </NetworkItem>
    <NetworkItem>
      <Generic ID="23" Name="ZYR Korvid switc" IP_Address="10.0.0.23" Description="Network Item" Item_Type="ZYR Korvid switchQN 8V" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Backlight="1" Backlight_Intensity="3" LEDs_Intensity="3"/>
      <Port>
        <Rear_Port_8 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_7 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_6 Mode="Normal" VLAN="1" Type="0"/>
        <Rear_Port_5 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_4 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_3 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_2 Mode="Normal" VLAN="1" Type="0"/>
        <Front_Port_1 Mode="Normal" VLAN="1" Type="0"/>
      </Port>
      <Control Control_VLAN="1"/>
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
