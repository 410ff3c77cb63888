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
    <Tool Name="Blackout" Command="6100"/>
  </Tools>
  <Layouts/>
  <CurrentLayout/>
  <VLANs/>
  <PSNTrackers>
    <PSNTracker ID="3" Name="Singer"/>
  </PSNTrackers>
</Korvid>
