<?xml version="1.0" encoding="UTF-8"?>
<Korvid version="4.0">
  <Universes/>
  <NetworkItems/>
  <UsedFixtures>
    <LibFixture manufacturer="Orrin" type="Spot 575" mode="16 bit" blob="parameter = &quot;Dimmer&quot;&#xA;parameter = &quot;Pan&quot;&#xA;parameter = &quot;Pan&quot;, fine&#xA;"/>
  </UsedFixtures>
  <Fixtures>
    <Fixture>
      <Generic GenericID="1" Name="Spot &amp; Wash 1" Universe="1" Address="1"/>
      <Plan_view X="120" Y="40"/>
    </Fixture>
    <Fixture>
      <Generic GenericID="2" Name="Spot &lt;2&gt;" Universe="1" Address="19"/>
    </Fixture>
  </Fixtures>
  <Groups>
    <Group>
      <Generic ID="1" Name="Front" Description="Group"/>
      <FixtureIDs>
        <Fixture ID="2"/>
        <Fixture ID="1"/>
      </FixtureIDs>
    </Group>
  </Groups>
  <Scenes>
    <Scene>
      <Generic ID="1" Name="Opening" Description="Scene" Only_Controlled_Parameters="False"/>
      <SceneFixtures>
        <SceneFixture ID="2" ParameterCount="3" Val1="255" Val2="-1" Val3="0"/>
        <SceneFixture ID="1" ParameterCount="1" Val1="128"/>
      </SceneFixtures>
    </Scene>
  </Scenes>
  <DrawObjects>
    <DrawObject Type="Image" File="pictures/stage.png"/>
    <DrawObject>
      <Generic Type="Polygon" Name="Riser" Description="Draw Object"/>
      <Position x="100.00" y="-50.00"/>
    </DrawObject>
  </DrawObjects>
  <Tools>
    <Tool>
      <SwitchTool Partial_File=""/>
      <SceneTool Scene_Action="0" Scene_ID="0" Fade_Time="0"/>
      <FixtureTool Fixture_Action="0" Select_Type="0" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="0" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="1" Name="Blackout" Description="Tool" Bitmap="0" SVG_Image_Name="lightbulb-line.svg" Confirmation="True" Button_Colour="(150,150,150)" Image_Colour="(255,255,255)" Tool_Type="0"/>
    </Tool>
  </Tools>
  <Layouts/>
  <CurrentLayout/>
  <VLANs/>
  <PSNTrackers>
    <PSNTracker ID="3" Name="Singer"/>
  </PSNTrackers>
</Korvid>
