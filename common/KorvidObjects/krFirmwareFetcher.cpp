/*
 * Hands out one process-wide fetcher: the replacement while one is set, otherwise the built-in
 * one, which forwards to gxFileDownloader and supplies the progress window as its transfer step.
 */
#include "krFirmwareFetcher.h"

#include "Update/gxFetchProgress.h"
#include "Update/gxFileDownloader.h"

#include <wx/app.h>
#include <wx/intl.h>

namespace
{
class HttpFetcher : public krFirmwareFetcher
{
public:
    wxString DownloadFile(const wxString& folder, const wxString& url) override
    {
        return gxFileDownloader::DownloadFile(
            folder, url, [](const wxString& from, const wxString& path) {
                // wxTheApp is dereferenced here, so the application object must exist when a
                // download starts.
                return gxFetchProgress::Run(wxTheApp->GetTopWindow(), _("Check Firmware"), from,
                                            path);
            });
    }

    bool UnzipFile(const wxString& folder, const wxString& archive,
                   const wxString& warning) override
    {
        return gxFileDownloader::UnzipFile(folder, archive, warning);
    }
};

HttpFetcher g_httpFetcher;
krFirmwareFetcher* g_fetcher = nullptr;
} // namespace

krFirmwareFetcher& krFirmwareFetcher::Current()
{
    return g_fetcher ? *g_fetcher : g_httpFetcher;
}

krFirmwareFetcher* krFirmwareFetcher::Replace(krFirmwareFetcher* fetcher)
{
    // Passing the returned pointer back later restores the earlier state, null included.
    krFirmwareFetcher* const before = g_fetcher;
    g_fetcher = fetcher;
    return before;
}
