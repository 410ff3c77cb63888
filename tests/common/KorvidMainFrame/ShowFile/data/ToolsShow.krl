<?xml version="1.0" encoding="UTF-8"?>
<Korvid version="4.0">
  <Universes/>
  <NetworkItems/>
  <UsedFixtures/>
  <Fixtures/>
  <Groups/>
  <Scenes/>
  <DrawObjects/>
  <Tools>
    <Tool>
      <SwitchTool Partial_File=""/>
      <SceneTool Scene_Action="0" Scene_ID="0" Fade_Time="0"/>
      <FixtureTool Fixture_Action="4" Select_Type="3" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="0" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="3" Name="Fade the front" Description="Tool" Bitmap="0" SVG_Image_Name="lightbulb-line.svg" Confirmation="True" Button_Colour="(0,0,109)" Image_Colour="(255,255,255)" Tool_Type="0"/>
      <FixtureIDs>
        <Fixture ID="12"/>
        <Fixture ID="4"/>
      </FixtureIDs>
    </Tool>
    <Tool>
      <SwitchTool Partial_File=""/>
      <SceneTool Scene_Action="1" Scene_ID="5" Fade_Time="3000"/>
      <FixtureTool Fixture_Action="0" Select_Type="0" SelectNr="0" Macro="Lamp On" Use_Fade="False" Fade_Intensity_Type="0"/>
      <UniverseTool Universe_Control_String="" Universe_ID="0" Universe_Action="0" Univeser_Type="0"/>
      <Generic ID="1" Name="Opening" Description="Tool" Bitmap="4" SVG_Image_Name="unlock-line.svg" Confirmation="False" Button_Colour="(150,150,150)" Image_Colour="(255,255,255)" Tool_Type="2"/>
    </Tool>
  </Tools>
  <Layouts/>
  <CurrentLayout/>
  <VLANs/>
  <PSNTrackers/>
</Korvid>
