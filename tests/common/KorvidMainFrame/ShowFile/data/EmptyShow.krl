<?xml version="1.0" encoding="UTF-8"?>
<Korvid version="4.0">
  <Universes/>
  <NetworkItems/>
  <UsedFixtures/>
  <Fixtures/>
  <Groups/>
  <Scenes/>
  <DrawObjects/>
  <Tools/>
  <Layouts/>
  <CurrentLayout/>
  <VLANs/>
  <PSNTrackers/>
</Korvid>
