#pragma once

#include <wx/string.h>

// How the firmware check fetches the firmware archive and unpacks it: by default over HTTP
// with gxFileDownloader, the download on a thread of its own behind a progress window with
// Cancel (gxFetchProgress); tests may put another in its place. User-interface thread only.
class krFirmwareFetcher
{
public:
    virtual ~krFirmwareFetcher() = default;

    // gxFileDownloader::DownloadFile: the path of the downloaded file, empty on failure.
    virtual wxString DownloadFile(const wxString& folder, const wxString& url) = 0;
    // gxFileDownloader::UnzipFile: whether every entry was extracted.
    virtual bool UnzipFile(const wxString& folder, const wxString& archive,
                           const wxString& warning) = 0;

    // The fetcher in use.
    static krFirmwareFetcher& Current();
    // Puts fetcher in place (null: the HTTP fetcher again) and returns the one it replaces
    // (null when that was the HTTP fetcher). Not owned.
    static krFirmwareFetcher* Replace(krFirmwareFetcher* fetcher);
};
