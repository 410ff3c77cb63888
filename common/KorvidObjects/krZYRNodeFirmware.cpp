// The firmware check: which ZYR nodes the maker's firmware archive holds firmware for.
#include "krZYRNode.h"

#include "krFirmwareFetcher.h"
#include "krSettings.h"

#include "Update/gxPrivateFolder.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr char kArchivePath[] = "/downloads/firmware/korvid/Firmware_Korvid.zip";
constexpr char kFirmwareEnding[] = ".dfu";
constexpr char kUnknownVersion[] = "-";

// The archive's address on the server of the setting: "http://" is put before a server given
// without a scheme.
wxString ArchiveUrl(wxString server)
{
    server.Trim().Trim(false);
    while (server.EndsWith("/"))
        server.RemoveLast();
    if (!server.Contains("://"))
        server.Prepend("http://");
    return server + kArchivePath;
}

// The firmware files of the folder as three parallel lists in listing order; each file's name,
// device and version are printed to standard output as they are taken.
struct FirmwareFiles
{
    wxArrayString names;
    wxArrayString devices;
    wxArrayString versions;

    explicit FirmwareFiles(const wxString& folder)
    {
        wxDir dir(folder);
        wxString name;
        for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more;
             more = dir.GetNext(&name))
            if (name.EndsWith(kFirmwareEnding))
                Add(name);
    }

private:
    void Add(const wxString& name)
    {
        // "node8r_2.1.0.dfu": device "node8r", version "2".
        const wxString device = name.BeforeFirst('_');
        const wxString version = name.BeforeFirst('.').AfterFirst('_');
        names.Add(name);
        devices.Add(device);
        versions.Add(version);
        for (const wxString& text : {name, device, version})
            std::fputs((text + "\n").utf8_str(), stdout);
    }
};

void TellNoServer()
{
    if (g_NodeServices)
        g_NodeServices->ShowNotice(_("Check Firmware"),
                                   _("No firmware server is set. Enter it as \"Firmware Server\" "
                                     "on the Network page of the preferences."));
}
} // namespace

bool krZYRNode::CheckFirmware(const gxObjectWithPropertiesPool* objects)
{
    if (g_FirmwareServer.Strip(wxString::both).empty())
    {
        TellNoServer();
        return false;
    }
    const gxPrivateFolder folder(wxFileName::GetTempDir(), "korvid-firmware-");
    if (folder.Path().empty())
        return false;
    krFirmwareFetcher& fetcher = krFirmwareFetcher::Current();
    const wxString archive = fetcher.DownloadFile(folder.Path(), ArchiveUrl(g_FirmwareServer));
    if (archive.empty() || !fetcher.UnzipFile(folder.Path(), archive, wxEmptyString))
        return false;

    const FirmwareFiles firmware(folder.Path());
    std::fflush(stdout);
    std::vector<krZYRNode*> updatable;
    for (gxObjectWithProperties* object : *objects)
    {
        auto* node = dynamic_cast<krZYRNode*>(object);
        if (node && node->HasLatestFirmware(firmware.devices, firmware.versions) == 1)
            updatable.push_back(node);
    }
    if (!updatable.empty() && g_NodeServices)
        g_NodeServices->ShowUpdatableNodes(updatable);
    return true;
}

int krZYRNode::HasLatestFirmware(const wxArrayString& devices, const wxArrayString& /*versions*/)
{
    if (m_softwareVersion.GetValue() == kUnknownVersion)
        return 1;
    return devices.Index(GetFirwareDeviceName(), true) != wxNOT_FOUND ? 1 : -1;
}
