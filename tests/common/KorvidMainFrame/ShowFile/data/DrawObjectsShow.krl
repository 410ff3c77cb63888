<?xml version="1.0" encoding="UTF-8"?>
<Korvid version="4.0">
  <Universes/>
  <NetworkItems/>
  <UsedFixtures/>
  <Fixtures/>
  <Groups/>
  <Scenes/>
  <DrawObjects>
    <DrawObject>
      <Generic Name="Follow spot mark" Location="Downstage" Description="Draw Object" Type="Circle"/>
      <Plan_view>
        <Position x="120.50" y="-40.00"/>
      </Plan_view>
      <Object_Information Draw_On_Top="True" Color="(200,10,10)" Fill_Color="(40,60,80)" Line_Weigth="3" Radius="35"/>
    </DrawObject>
    <DrawObject>
      <Generic Name="Stage plan" Location="" Description="Draw Object" Type="Image"/>
      <Plan_view>
        <Position x="0.00" y="300.00"/>
      </Plan_view>
      <Object_Information Draw_On_Top="False" Width="640.000000" Length="480.000000" Rotation="90.000000" File="/shows/stage.bmp"/>
    </DrawObject>
  </DrawObjects>
  <Tools/>
  <Layouts/>
  <CurrentLayout/>
  <VLANs/>
  <PSNTrackers/>
</Korvid>
