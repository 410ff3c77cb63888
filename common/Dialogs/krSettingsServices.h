#pragma once

class gxObjectWithProperties;
class wxXmlNode;

// What the preferences dialog asks of parts of the program that own the fixture library, the
// docking layout, the companion link and the nodes. The main window provides it and sets
// g_SettingsServices once these exist; while it is null the dialog does without them (no
// reload, an empty layout, no companion, no node told). User-interface thread only.
class krSettingsServices
{
public:
    virtual ~krSettingsServices() = default;

    // The fixture library looks for its file at g_LibraryLocation again and reloads
    // (gxFixtureLibrary::ReloadFixtureLibrary of g_FixtureLibrary).
    virtual void ReloadFixtureLibrary() = 0;
    // Fills the element with the main window's current pane layout
    // (krLayout::SaveCurrentToXml with the main window's docking manager).
    virtual void SaveCurrentLayout(wxXmlNode* element) = 0;
    // The companion application's host-order IPv4 address as the main window's
    // krQRRdmMatchController holds it; 0 when none is connected.
    virtual unsigned int GetCompanionAddress() = 0;
    // Tells the network item to disable RDM when it is a ZYR node (krZYRNode::DisableRDM of a
    // krZYRNode or a class derived from it); any other item is left alone.
    virtual void DisableRdm(gxObjectWithProperties* networkItem) = 0;
};

extern krSettingsServices* g_SettingsServices;
