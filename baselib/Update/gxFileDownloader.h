#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstdint>
#include <functional>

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
    CannotWrite
};

// The limits of every fetch.
struct gxFetchOptions
{
    std::chrono::milliseconds connectTimeout{15000};
    // A transfer that moves less than a byte a second for this long is given up.
    std::chrono::seconds readTimeout{30};
    long maxRedirects = 5;
    std::uint64_t maxSize = 512u * 1024 * 1024;
};

// Fetches one file over HTTP or HTTPS (libcurl, certificates checked), or copies one named by a
// file url (file:///path, so that a server can be a folder of this computer), into a folder and
// extracts a zip archive into a folder. Both run on the calling thread (the user-interface
// thread) and return when done.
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
    // sent; redirects are followed within the limits. On any failure after the file was
    // created the file is removed.
    static gxFetchResult Fetch(const wxString& url, const wxString& path);

    // Puts the limits of every later fetch in place and returns those in place before. Tests
    // lower the time-outs.
    static gxFetchOptions SetFetchOptions(const gxFetchOptions& options);

    // Downloads url into the folder part of target under the url's last path component, with
    // every "%20" turned into a blank; returns the path written, or an empty text when the url
    // is not valid, the file cannot be written or the server cannot be reached (then the user
    // is told so). An HTTP error status (such as 404) counts as unreachable.
    static wxString DownloadFile(const wxString& target, const wxString& url);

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
