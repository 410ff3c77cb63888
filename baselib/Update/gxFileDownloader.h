#pragma once

#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// What one fetch came to.
enum class gxFetchResult
{
    Ok,
    // Neither an absolute http or https url with a host nor a file url of this computer.
    InvalidUrl,
    // No connection, a time-out, an HTTP error status (400 and above), a redirect that is
    // refused (too many, or to another scheme than http and https) or a file that cannot be
    // read.
    NoConnection,
    // The file cannot be created or written, or the body is larger than the size cap.
    CannotWrite,
    // Not done by the deadline, however fast data still came.
    TimedOut,
    // Stopped by the user.
    Cancelled
};

// The limits of every fetch.
struct gxFetchOptions
{
    std::chrono::milliseconds connectTimeout{15000};
    // A transfer that moves less than a byte a second for this long is given up.
    std::chrono::seconds readTimeout{30};
    // A fetch not done this long after it began is given up, so that a server sending a trickle
    // cannot hold it for ever.
    std::chrono::seconds deadline{120};
    long maxRedirects = 5;
    std::uint64_t maxSize = 512u * 1024 * 1024;
    // A PEM file of the certificate authorities trusted instead of the system's, for a site
    // whose servers carry certificates of its own authority; empty: the system's.
    std::string certificateAuthorities;
};

// Ties one fetch to the thread that waits for it: the fetch reports how far it got, the waiting
// thread may ask it to stop. Every member may be called from either thread.
class gxFetchControl
{
public:
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }

    // Called by the fetch: the bytes received so far and those announced (0: not known).
    void Report(std::uint64_t received, std::uint64_t expected)
    {
        m_received = received;
        m_expected = expected;
    }
    std::uint64_t Received() const { return m_received; }
    std::uint64_t Expected() const { return m_expected; }

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<std::uint64_t> m_received{0};
    std::atomic<std::uint64_t> m_expected{0};
};

// Fetches one file over HTTP or HTTPS (libcurl, certificates checked), or copies one named by a
// file url (file:///path, so that a server can be a folder of this computer), into a folder and
// extracts a zip archive into a folder. Both run on the calling thread and return when done;
// gxFetchProgress runs a fetch on a thread of its own while the user interface goes on.
//
// The folder part of a target is everything up to and including its last path separator: for
// "/data/Temp/" and "/data/Temp/name.zip" it is "/data/Temp/", for "/data/Temp" it is "/data/".
class gxFileDownloader
{
public:
    // Whether the url is absolute and either names a host with the scheme http or https, or
    // names a file of this computer ("file:///path" or "file://localhost/path").
    static bool IsValidUrl(const wxString& url);

    // Fetches the url into the file at path, which is created or emptied before anything is
    // sent; redirects are followed within the limits (RedirectSchemes). On any failure after
    // the file was created the file is removed. With a control, progress is reported to it and
    // a cancel stops the fetch within about a second. Runs on any thread.
    static gxFetchResult Fetch(const wxString& url, const wxString& path,
                               gxFetchControl* control = nullptr);

    // The schemes a redirect of a fetch of url may lead to, as a comma-separated list: from an
    // https url only https, so that a secured source is never swapped for a plain one; from
    // any other url http and https.
    static wxString RedirectSchemes(const wxString& url);

    // Puts the limits of every later fetch in place and returns those in place before; only
    // while no fetch runs. Tests lower the time-outs.
    static gxFetchOptions SetFetchOptions(const gxFetchOptions& options);
    static gxFetchOptions GetFetchOptions();

    // How DownloadFile fetches a url into a file: Fetch on the calling thread, or through
    // gxFetchProgress.
    using FetchFunction = std::function<gxFetchResult(const wxString& url, const wxString& path)>;

    // Downloads url into the folder part of target under the url's last path component, with
    // every "%20" turned into a blank; returns the path written, or an empty text when the url
    // is not valid, the file cannot be written, the server cannot be reached or is not done by
    // the deadline (then the user is told so), or the user cancelled. An HTTP error status
    // (such as 404) counts as unreachable. Without a fetch function, Fetch is called.
    static wxString DownloadFile(const wxString& target, const wxString& url,
                                 const FetchFunction& fetch = FetchFunction());

    // Extracts every file of the archive directly into the folder part of target, which is
    // created when missing (the archive's folders are not kept; a later entry replaces an
    // earlier one of the same name). The archive is checked whole first (gxZipArchive): one
    // unsafe entry (a name that leaves the folder, a link, sizes beyond the caps) refuses it
    // and nothing is written. With a warning text the user is asked first. True when every
    // file was extracted; failures are logged as errors.
    static bool UnzipFile(const wxString& target, const wxString& archive, const wxString& warning);
    // Extracts every file of the archive directly into the existing folder, after the archive
    // was checked whole (as UnzipFile does). With a required name, an archive that holds no
    // file of that name (in any of its folders) is refused as well. True when every file was
    // extracted; failures are logged as errors.
    static bool ExtractArchive(const wxString& archive, const wxString& folder,
                               const wxString& requiredName);

    // Shows a message box (text, caption, wxMessageBox style) and returns the button pressed
    // (wxOK, wxCANCEL, ...). Tests put their own in place; an empty function restores the
    // message box. Returns the function that was in place before.
    using MessageFunction =
        std::function<int(const wxString& text, const wxString& caption, long style)>;
    static MessageFunction SetMessageFunction(MessageFunction function);
};
