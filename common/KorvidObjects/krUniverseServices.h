#pragma once

class gxCanvasObjectWithProperties;
class krUniverse;
class wxString;

// What universes ask of the parts of the program that own sockets, threads, panels and the plan
// view: the sACN socket's multicast groups, the default plan position of a new object, the
// ZYR-Net universe list, the receive threads' look-up tables and the universe control panel.
// The main window provides it and sets g_UniverseServices once these exist; while it is null,
// universes do without them.
// User-interface thread only.
class krUniverseServices
{
public:
    virtual ~krUniverseServices() = default;

    // Joins or leaves the sACN multicast group of the universe number on every interface.
    virtual void JoinAcnUniverse(unsigned int universe) = 0;
    virtual void LeaveAcnUniverse(unsigned int universe) = 0;
    // Gives a new show object its default plan position.
    virtual void PlaceNewObject(gxCanvasObjectWithProperties* object) = 0;
    // Broadcasts the ZYR-Net universe list at once.
    virtual void SendUniverseInfo() = 0;
    // Drops a universe that is being deleted from the look-up table of the receive thread of
    // its type (sACN, ShowNet; the Art-Net thread for any other type). Called while the
    // caller holds the universe look-up guard (krUniverse::FindUniverseLocked), so it must not
    // take that guard itself.
    virtual void ForgetReceiveLookup(int type, krUniverse* universe) = 0;
    // Runs a universe command-line text on the universe as its control panel would: through
    // a hidden universe control panel of the main window, deleted afterwards.
    virtual void ControlUniverseUsingString(krUniverse* universe, const wxString& text) = 0;
};

extern krUniverseServices* g_UniverseServices;
