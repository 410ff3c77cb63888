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
      <Generic GenericGroupID="1" Name="Front"/>
      <Members>1,2</Members>
    </Group>
  </Groups>
  <Scenes>
    <Scene>
      <Generic Name="Opening" Fade="2.5"/>
    </Scene>
  </Scenes>
  <DrawObjects>
    <DrawObject Type="Image" File="pictures/stage.png"/>
  </DrawObjects>
  <Tools>
    <Tool Name="Blackout" Command="6100"/>
  </Tools>
  <Layouts>
    <Layout Name="Programming">
      <Pane Name="ControlPanel" Visible="1"/>
    </Layout>
  </Layouts>
  <CurrentLayout>
    <Layout Name="Current">
      <TabPanel Name="Main" Tabs="Universes;Network Items"/>
    </Layout>
  </CurrentLayout>
  <VLANs/>
  <PSNTrackers>
    <PSNTracker ID="3" Name="Singer"/>
  </PSNTrackers>
</Korvid>
