#pragma once

class krFixture;

// An RDM device as the fixture matched with it sees it. The RDM devices implement it; a fixture
// ignores objects of the RDM device list that do not.
class krFixtureRdmDevice
{
public:
    virtual unsigned long long GetRdmUid() const = 0;
    // Status Online.
    virtual bool IsOnline() const = 0;
    // Every piece of device information has been read (information phase 0).
    virtual bool HasReadAllInformation() const = 0;
    // The mark the fixtures' match step sets on every device it visits, which the QR match
    // controller waits for.
    virtual void SetFixtureMatchMark() = 0;
    // Binds device and fixture both ways (the fixture's RDM UID and text, the device's Fixture
    // ID); with notify both announce the change; sets the device's address and mode when they
    // differ from the fixture's (asking first with ask; always with force).
    virtual void MatchWithFixture(krFixture* fixture, bool notify, bool ask, bool force) = 0;
    // Nothing without a matched fixture; otherwise both sides forget the match, and the
    // fixture's UID is emptied when forced or while matches are not saved.
    virtual void RemoveMatchInfo(bool force) = 0;
    // The device forgets its fixture (a lost device), leaving the fixture's UID as it is.
    virtual void ForgetMatchedFixture() = 0;

protected:
    ~krFixtureRdmDevice() = default;
};

// Takes a fixture's Note for the companion application's notes log. The QR match controller
// installs it; none is installed until then.
class krFixtureNoteLog
{
public:
    virtual void UpdateNote(krFixture* fixture) = 0;

protected:
    ~krFixtureNoteLog() = default;
};

// Installs the notes log; null removes it. Returns the one in place before.
krFixtureNoteLog* krSetFixtureNoteLog(krFixtureNoteLog* log);
krFixtureNoteLog* krGetFixtureNoteLog();
