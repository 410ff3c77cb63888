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
    <Universe>
      <Generic ID="2" Name="Stage" Universe_Type="0" Location="" Description="Universe" Universe_Color="(80,73,177)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
    <Universe>
      <Generic ID="2" Name="02 Art-Net" Universe_Type="1" Location="" Description="Universe" Universe_Color="(0,255,255)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="100.00" y="150.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
  </Universes>
  <NetworkItems>
    <NetworkItem>
      <Generic ID="3" Name="ZYR Korvid node8" IP_Address="10.0.0.3" Description="Network Item" Item_Type="ZYR Korvid node8" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Node_Generation="3" Backlight="1"/>
      <Port>
        <Port_10 Mode="Disabled"/>
        <Port_9 Mode="Disabled"/>
        <Port_8 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="Art-Net"/>
        </Port_8>
        <Port_7 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="Art-Net"/>
        </Port_7>
        <Port_6 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="Art-Net"/>
        </Port_6>
        <Port_5 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="Art-Net"/>
        </Port_5>
        <Port_4 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="Art-Net"/>
        </Port_4>
        <Port_3 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="Art-Net"/>
        </Port_3>
        <Port_2 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="Art-Net"/>
        </Port_2>
        <Port_1 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="Art-Net"/>
        </Port_1>
      </Port>
    </NetworkItem>
  </NetworkItems>
  <UsedFixtures>
    <LibFixture manufacturer="Test" type="Spot" mode="Two" blob="parameter = &quot;Intensity&quot;&#xA;parameter = &quot;Pan&quot;&#xA;parameter = &quot;Tilt&quot;&#xA;parameter = &quot;Gobo&quot;, break&#xA;"/>
    <LibFixture manufacturer="Test" type="Wash" mode="Basic" blob="parameter = &quot;Intensity&quot;&#xA;highlight = 255&#xA;parameter = &quot;Red&quot;&#xA;parameter = &quot;Green&quot;&#xA;parameter = &quot;Blue&quot;&#xA;parameter = &quot;Pan&quot;&#xA;default = 128&#xA;parameter = &quot;Tilt&quot;&#xA;default = 128&#xA;macro = &quot;Flash&quot;&#xA;step = set, &quot;Intensity&quot;, 200&#xA;step = delay, 1&#xA;step = release, all&#xA;macro = &quot;Colour&quot;&#xA;step = set, &quot;Red&quot;, 255&#xA;step = delay, 6&#xA;step = release, &quot;Red&quot;&#xA;"/>
  </UsedFixtures>
  <Fixtures>
    <Fixture>
      <Generic ID="1" Name="Wash" Location="" Note="" Info="" Description="Fixture" Manufacturer="Test" Type="Wash" Mode="Basic" Partner="" MVR_UID=""/>
      <Plan_view Color="(150,150,150)">
        <Position x="-500.00" y="-250.00"/>
      </Plan_view>
      <Patch_Information>
        <Patch>
          <All Patch_Mode="0" Universe="1" Universe_Type="1" Address="1"/>
        </Patch>
      </Patch_Information>
    </Fixture>
    <Fixture>
      <Generic ID="2" Name="Wash" Location="" Note="" Info="" Description="Fixture" Manufacturer="Test" Type="Wash" Mode="Basic" Partner="" MVR_UID=""/>
      <Plan_view Color="(150,150,150)">
        <Position x="-450.00" y="-250.00"/>
      </Plan_view>
      <Patch_Information>
        <Patch>
          <All Patch_Mode="0" Universe="1" Universe_Type="1" Address="7"/>
        </Patch>
      </Patch_Information>
    </Fixture>
    <Fixture>
      <Generic ID="3" Name="Wash" Location="" Note="" Info="" Description="Fixture" Manufacturer="Test" Type="Wash" Mode="Basic" Partner="" MVR_UID=""/>
      <Plan_view Color="(150,150,150)">
        <Position x="-400.00" y="-250.00"/>
      </Plan_view>
      <Patch_Information>
        <Patch>
          <All Patch_Mode="0" Universe="1" Universe_Type="1" Address="13"/>
        </Patch>
      </Patch_Information>
    </Fixture>
    <Fixture>
      <Generic ID="10" Name="New Fixture" Location="" Note="" Info="" Description="Fixture" Manufacturer="Test" Type="Wash" Mode="Basic" Partner="" MVR_UID=""/>
      <Plan_view Color="(150,150,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Patch_Information>
        <Patch>
          <All Patch_Mode="1" Node_ID="3" Port="1" Address="1"/>
        </Patch>
      </Patch_Information>
    </Fixture>
    <Fixture>
      <Generic ID="11" Name="New Fixture" Location="" Note="" Info="" Description="Fixture" Manufacturer="Test" Type="Spot" Mode="Two" Partner="" MVR_UID=""/>
      <Plan_view Color="(150,150,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Patch_Information>
        <Patch>
          <Gobo Patch_Mode="-1"/>
          <Intensity Patch_Mode="0" Universe="2" Universe_Type="1" Address="20"/>
        </Patch>
      </Patch_Information>
    </Fixture>
  </Fixtures>
  <Groups>
    <Group>
      <Generic ID="1" Name="Washes" Description="Group"/>
      <FixtureIDs>
        <Fixture ID="1"/>
        <Fixture ID="2"/>
        <Fixture ID="3"/>
      </FixtureIDs>
    </Group>
  </Groups>
  <Scenes>
    <Scene>
      <Generic ID="1" Name="Opening" Description="Scene" Only_Controlled_Parameters="False"/>
      <SceneFixtures>
        <SceneFixture ID="1" ParameterCount="6" Val1="255" Val2="-1" Val3="0" Val4="10" Val5="20" Val6="30"/>
      </SceneFixtures>
    </Scene>
  </Scenes>
  <DrawObjects/>
  <Tools>
    <Tool>
      <SwitchTool Partial_File=""/>
      <SceneTool Scene_Action="0" Scene_ID="0" Fade_Time="0"/>
      <FixtureTool Fixture_Action="0" Select_Type="0" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="0" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="1" Name="Tool 0" Description="Tool" Bitmap="0" SVG_Image_Name="" Confirmation="False" Button_Colour="(150,150,150)" Image_Colour="(255,255,255)" Tool_Type="0"/>
    </Tool>
    <Tool>
      <SwitchTool Partial_File=""/>
      <SceneTool Scene_Action="0" Scene_ID="0" Fade_Time="0"/>
      <FixtureTool Fixture_Action="0" Select_Type="0" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="0" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="2" Name="Tool 1" Description="Tool" Bitmap="0" SVG_Image_Name="" Confirmation="False" Button_Colour="(150,150,150)" Image_Colour="(255,255,255)" Tool_Type="1"/>
    </Tool>
    <Tool>
      <SwitchTool Partial_File=""/>
      <SceneTool Scene_Action="0" Scene_ID="0" Fade_Time="0"/>
      <FixtureTool Fixture_Action="0" Select_Type="0" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="0" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="3" Name="Tool 2" Description="Tool" Bitmap="0" SVG_Image_Name="" Confirmation="False" Button_Colour="(150,150,150)" Image_Colour="(255,255,255)" Tool_Type="2"/>
    </Tool>
    <Tool>
      <SwitchTool Partial_File=""/>
      <SceneTool Scene_Action="0" Scene_ID="0" Fade_Time="0"/>
      <FixtureTool Fixture_Action="0" Select_Type="0" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="0" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="4" Name="Tool 3" Description="Tool" Bitmap="0" SVG_Image_Name="" Confirmation="False" Button_Colour="(150,150,150)" Image_Colour="(255,255,255)" Tool_Type="3"/>
    </Tool>
    <Tool>
      <SwitchTool Partial_File=""/>
      <SceneTool Scene_Action="0" Scene_ID="0" Fade_Time="0"/>
      <FixtureTool Fixture_Action="0" Select_Type="0" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="0" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="5" Name="Tool 4" Description="Tool" Bitmap="0" SVG_Image_Name="" Confirmation="False" Button_Colour="(150,150,150)" Image_Colour="(255,255,255)" Tool_Type="4"/>
    </Tool>
  </Tools>
  <Layouts>
    <Layout>
      <Generic Name="Stage" Description="Layout" Shortcut="3"/>
      <TabbedPanel>
        <AuiInfo Name="0" SelectedTab="6" FlexTab="-1" Floating="0" DisplayNr="0" PositionX="200" PositionY="150" SizeX="1200" SizeY="700"/>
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
          <TabInfo Name="Plan" Filter="GenericDescription==Fixture" Type="krFilterCanvas" PositionX="0.00" PositionY="0.00" Zoom="1.00" GridSize="0.00" Options="0"/>
          <TabInfo Name="Monitor" Filter="" Type="krUniverseCanvas" Universe_ID="1" Universe_Type="1" Zoom="300000.00" Options="0"/>
          <TabInfo Name="Fixtures" Filter="GenericDescription==Fixture" Type="krFilterFixtureCanvas" Options="0"/>
        </Tabs>
      </TabbedPanel>
      <Perspective Info="layout2|name=0;caption=;state=18428;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=150;besth=50;minw=150;minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=500;floath=300|name=Resource Tree;caption=Resource Tree;state=2099196;dir=4;layer=0;row=1;pos=0;prop=100000;bestw=250;besth=50;minw=250;minh=50;maxw=-1;maxh=-1;floatx=283;floaty=82;floatw=500;floath=300|name=ControlPanel;caption=Control;state=2099196;dir=2;layer=1;row=0;pos=2;prop=117019;bestw=300;besth=60;minw=150;minh=150;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=500;floath=300|name=PropertyGrid;caption=Properties;state=2099196;dir=2;layer=1;row=0;pos=1;prop=112098;bestw=300;besth=60;minw=150;minh=150;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=300;floath=300|name=ToolBar;caption=ToolBar;state=2099196;dir=2;layer=1;row=0;pos=0;prop=70883;bestw=70;besth=80;minw=15;minh=80;maxw=70;maxh=80;floatx=921;floaty=132;floatw=200;floath=80|name=Log;caption=Log;state=2099196;dir=3;layer=0;row=0;pos=0;prop=100000;bestw=80;besth=80;minw=80;minh=80;maxw=80;maxh=80;floatx=-1;floaty=-1;floatw=200;floath=80|name=Chat;caption=Chat;state=2099198;dir=3;layer=0;row=0;pos=1;prop=100000;bestw=80;besth=80;minw=80;minh=80;maxw=80;maxh=80;floatx=-1;floaty=-1;floatw=200;floath=80|dock_size(5,0,0)=152|dock_size(2,1,0)=400|dock_size(3,0,0)=112|dock_size(4,0,1)=252|"/>
    </Layout>
  </Layouts>
  <CurrentLayout>
    <Layout>
      <Generic Name="Current" Description="Layout" Shortcut="0"/>
      <TabbedPanel>
        <AuiInfo Name="0" SelectedTab="6" FlexTab="-1" Floating="0" DisplayNr="0" PositionX="200" PositionY="150" SizeX="1200" SizeY="700"/>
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
          <TabInfo Name="Plan" Filter="GenericDescription==Fixture" Type="krFilterCanvas" PositionX="0.00" PositionY="0.00" Zoom="1.00" GridSize="0.00" Options="0"/>
          <TabInfo Name="Monitor" Filter="" Type="krUniverseCanvas" Universe_ID="1" Universe_Type="1" Zoom="300000.00" Options="0"/>
          <TabInfo Name="Fixtures" Filter="GenericDescription==Fixture" Type="krFilterFixtureCanvas" Options="0"/>
        </Tabs>
      </TabbedPanel>
      <Perspective Info="layout2|name=0;caption=;state=18428;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=150;besth=50;minw=150;minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=500;floath=300|name=Resource Tree;caption=Resource Tree;state=2099196;dir=4;layer=0;row=1;pos=0;prop=100000;bestw=250;besth=50;minw=250;minh=50;maxw=-1;maxh=-1;floatx=283;floaty=82;floatw=500;floath=300|name=ControlPanel;caption=Control;state=2099196;dir=2;layer=1;row=0;pos=2;prop=117019;bestw=300;besth=60;minw=150;minh=150;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=500;floath=300|name=PropertyGrid;caption=Properties;state=2099196;dir=2;layer=1;row=0;pos=1;prop=112098;bestw=300;besth=60;minw=150;minh=150;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=300;floath=300|name=ToolBar;caption=ToolBar;state=2099196;dir=2;layer=1;row=0;pos=0;prop=70883;bestw=70;besth=80;minw=15;minh=80;maxw=70;maxh=80;floatx=921;floaty=132;floatw=200;floath=80|name=Log;caption=Log;state=2099196;dir=3;layer=0;row=0;pos=0;prop=100000;bestw=80;besth=80;minw=80;minh=80;maxw=80;maxh=80;floatx=-1;floaty=-1;floatw=200;floath=80|name=Chat;caption=Chat;state=2099198;dir=3;layer=0;row=0;pos=1;prop=100000;bestw=80;besth=80;minw=80;minh=80;maxw=80;maxh=80;floatx=-1;floaty=-1;floatw=200;floath=80|dock_size(5,0,0)=152|dock_size(2,1,0)=400|dock_size(3,0,0)=112|dock_size(4,0,1)=252|"/>
    </Layout>
  </CurrentLayout>
  <VLANs>
    <VLAN>
      <Generic VLAN="7" Name="Stage" Description="VLAN" Color="(0,0,109)"/>
    </VLAN>
  </VLANs>
  <PSNTrackers/>
</Korvid>
