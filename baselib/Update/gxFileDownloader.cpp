/*
 * Downloads a file with libcurl and unpacks ZIP archives, with a replaceable function for the
 * message boxes. DownloadFile derives the path and calls Fetch or the caller's own function; Fetch
 * checks the url, opens the file and hands it to Transfer, where WriteBody fills it and OnProgress
 * decides whether to go on. UnzipFile asks first when given a warning, makes the folder and leaves
 * the rest to ExtractArchive. The fetch options and the message function are shared by the whole
 * process without a lock, so set them while no fetch runs.
 */
#include "gxFileDownloader.h"

#include "gxZipArchive.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace
{
// A file url reads a file of this computer (an offline library server); redirects lead to web
// servers only, and from a secured one only to secured ones.
constexpr char kSchemes[] = "http,https,file";
constexpr char kRedirectSchemes[] = "http,https";
constexpr char kSecuredRedirectSchemes[] = "https";

int ShowMessageBox(const wxString& text, const wxString& caption, long style)
{
    return wxMessageBox(text, caption, style, nullptr);
}

gxFileDownloader::MessageFunction& Message()
{
    static gxFileDownloader::MessageFunction function = ShowMessageBox;
    return function;
}

gxFetchOptions& Options()
{
    static gxFetchOptions options;
    return options;
}

wxString FolderOf(const wxString& target)
{
    // Ends in a separator, so that DownloadFile can append a file name directly.
    return wxFileName(target).GetPath(wxPATH_GET_SEPARATOR);
}

using CurlUrl = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;
using CurlEasy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// One part of a parsed url; empty when it has none.
std::string UrlPart(CURLU* url, CURLUPart what)
{
    char* part = nullptr;
    // libcurl allocates the part, so it is copied into text before curl_free releases it.
    if (curl_url_get(url, what, &part, 0) != CURLUE_OK || !part)
        return std::string();
    std::string text(part);
    curl_free(part);
    return text;
}

const char* RedirectSchemesOf(const std::string& url)
{
    const CurlUrl parsed(curl_url(), curl_url_cleanup);
    // A url that does not parse counts as not secured and gets the wider list; Fetch turns such a
    // url down before it comes here.
    const bool secured = parsed &&
                         curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                         UrlPart(parsed.get(), CURLUPART_SCHEME) == "https";
    return secured ? kSecuredRedirectSchemes : kRedirectSchemes;
}

bool CurlReady()
{
    // Once for the process, before the first handle.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // A failed start is remembered too: later fetches end in NoConnection without another attempt.
    return ready;
}

struct FileCloser
{
    // Serves the early returns of Transfer. The result of fclose is lost here, which is why
    // Transfer closes the file itself once the request was sent.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Where the body goes: the file, up to the size cap.
struct Sink
{
    std::FILE* file;
    std::uint64_t left;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // The check comes before the write and the subtraction: with 40 bytes left, a block of 60 is
    // refused whole, and left, being unsigned, cannot wrap around. It also covers a body whose
    // size was not announced, which CURLOPT_MAXFILESIZE_LARGE cannot refuse in advance.
    if (bytes > sink->left || std::fwrite(data, 1, bytes, sink->file) != bytes)
        return CURL_WRITEFUNC_ERROR;
    sink->left -= bytes;
    return bytes;
}

// What decides, while a transfer runs, whether it goes on: the deadline and the control.
struct Watch
{
    std::chrono::steady_clock::time_point deadline;
    gxFetchControl* control;
    // Tells the two aborts apart: both end the transfer with CURLE_ABORTED_BY_CALLBACK, and
    // ResultOf picks TimedOut or Cancelled by this flag.
    bool late = false;
};

// Called by libcurl about once a second at least, also while nothing arrives; non-zero stops
// the transfer.
int OnProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t /*toSend*/,
               curl_off_t /*sent*/)
{
    auto* watch = static_cast<Watch*>(user);
    if (watch->control)
    {
        watch->control->Report(static_cast<std::uint64_t>(received),
                               static_cast<std::uint64_t>(expected));
        // Asked before the deadline, so a cancel seen in the same call as the deadline counts as
        // Cancelled.
        if (watch->control->IsCancelled())
            return 1;
    }
    if (std::chrono::steady_clock::now() >= watch->deadline)
    {
        watch->late = true;
        return 1;
    }
    return 0;
}

void Configure(CURL* curl, const std::string& url, Sink* sink, Watch* watch,
               const gxFetchOptions& options)
{
    // libcurl keeps sink and watch as plain pointers, so both must live until the transfer is
    // over. The option call takes variable arguments, so a number must already be a long or
    // curl_off_t, hence the suffixes and casts.
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, RedirectSchemesOf(url));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    // A status of 400 or above fails the transfer; otherwise the server's error page would be
    // saved as the file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeout.count()));
    // Gives up when less than one byte a second arrives for the length of readTimeout. libcurl
    // takes this time in seconds, unlike the connect time-out above, which is in milliseconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.readTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxSize));
    if (!options.certificateAuthorities.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.certificateAuthorities.c_str());
    // Time-outs without signals: the program has other threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, sink);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, watch);
    // Progress calls are off by default in libcurl; without this line neither cancel nor deadline
    // would stop a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

gxFetchResult ResultOf(CURLcode code, const Watch& watch)
{
    switch (code)
    {
    case CURLE_OK:
        return gxFetchResult::Ok;
    case CURLE_ABORTED_BY_CALLBACK:
        return watch.late ? gxFetchResult::TimedOut : gxFetchResult::Cancelled;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        return gxFetchResult::CannotWrite;
    default:
        // Takes in HTTP errors as well as libcurl's own connect and low-speed time-outs, so
        // TimedOut stands for the overall deadline alone.
        return gxFetchResult::NoConnection;
    }
}

// Sends the request and writes the body into the file, which it closes.
gxFetchResult Transfer(const std::string& url, File file, gxFetchControl* control)
{
    if (!CurlReady())
        return gxFetchResult::NoConnection;
    const CurlEasy curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return gxFetchResult::NoConnection;
    const gxFetchOptions& options = Options();
    Sink sink{file.get(), options.maxSize};
    Watch watch{std::chrono::steady_clock::now() + options.deadline, control};
    Configure(curl.get(), url, &sink, &watch, options);
    const gxFetchResult result = ResultOf(curl_easy_perform(curl.get()), watch);
    // Closing flushes the last buffered bytes and can fail, on a full disk for instance, which
    // turns a good transfer into CannotWrite. The release keeps the owner from closing the file a
    // second time.
    const bool closed = std::fclose(file.release()) == 0;
    return result == gxFetchResult::Ok && !closed ? gxFetchResult::CannotWrite : result;
}

// Whether one of the names ends in the file name.
bool HoldsFileNamed(const wxArrayString& names, const wxString& name)
{
    // AfterLast gives the whole entry when it has no slash, so "a.xml" and "lib/a.xml" both match
    // "a.xml".
    for (const wxString& entry : names)
        if (entry.AfterLast('/') == name)
            return true;
    return false;
}
} // namespace

bool gxFileDownloader::IsValidUrl(const wxString& url)
{
    const CurlUrl parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.utf8_str(), 0) != CURLUE_OK)
        return false;
    const std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
    if (scheme == "file")
    {
        const std::string path = UrlPart(parsed.get(), CURLUPART_PATH);
        // A path of just "/" names no file.
        return path.size() > 1 && path.front() == '/';
    }
    return (scheme == "http" || scheme == "https") &&
           !UrlPart(parsed.get(), CURLUPART_HOST).empty();
}

gxFetchResult gxFileDownloader::Fetch(const wxString& url, const wxString& path,
                                      gxFetchControl* control)
{
    // Checked before opening, because "wb" empties an existing file at once.
    if (!IsValidUrl(url))
        return gxFetchResult::InvalidUrl;
    File file(std::fopen(path.fn_str(), "wb"));
    if (!file)
        return gxFetchResult::CannotWrite;
    const gxFetchResult result = Transfer(std::string(url.utf8_str()), std::move(file), control);
    // Transfer has closed the file by now, so the partial download can be removed even on systems
    // that refuse to delete an open file.
    if (result != gxFetchResult::Ok)
        std::remove(path.fn_str());
    return result;
}

wxString gxFileDownloader::RedirectSchemes(const wxString& url)
{
    return RedirectSchemesOf(std::string(url.utf8_str()));
}

gxFetchOptions gxFileDownloader::SetFetchOptions(const gxFetchOptions& options)
{
    // Hands back the former options, so that a caller can restore them later.
    return std::exchange(Options(), options);
}

gxFetchOptions gxFileDownloader::GetFetchOptions()
{
    return Options();
}

gxFileDownloader::MessageFunction gxFileDownloader::SetMessageFunction(MessageFunction function)
{
    MessageFunction before = std::move(Message());
    // An empty function brings back the standard message box, so Message() can be called without a
    // check.
    Message() = function ? std::move(function) : MessageFunction(ShowMessageBox);
    return before;
}

wxString gxFileDownloader::DownloadFile(const wxString& target, const wxString& url,
                                        const FetchFunction& fetch)
{
    if (!IsValidUrl(url))
        return wxString();
    // Only the folder of target counts: with "lib/index.xml" and a url ending in "My%20Lib.zip",
    // the file becomes "My Lib.zip" in lib.
    wxString path = FolderOf(target) + url.AfterLast('/');
    path.Replace("%20", " ");
    const gxFetchResult result = fetch ? fetch(url, path) : Fetch(url, path);
    // Only a missing connection and a missed deadline are told to the user here; other failures
    // just return an empty path.
    if (result == gxFetchResult::NoConnection)
        Message()("Could not connect to the Library Server", "I'm sorry..",
                  wxICON_EXCLAMATION | wxOK);
    if (result == gxFetchResult::TimedOut)
        Message()(wxString::Format(_("The server did not send the whole file within %lld "
                                     "seconds. The download was given up."),
                                   static_cast<long long>(Options().deadline.count())),
                  "I'm sorry..", wxICON_EXCLAMATION | wxOK);
    return result == gxFetchResult::Ok ? path : wxString();
}

bool gxFileDownloader::UnzipFile(const wxString& target, const wxString& archive,
                                 const wxString& warning)
{
    // A replacement message function must return wxOK for the work to go on.
    if (!warning.empty() &&
        Message()(warning, "Warning!", wxICON_EXCLAMATION | wxOK | wxCANCEL) != wxOK)
        return false;
    const wxString folder = FolderOf(target);
    {
        // The block ends the silence before ExtractArchive runs, whose own errors must reach the
        // log.
        const wxLogNull quiet;
        if (!wxDirExists(folder))
            wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    return ExtractArchive(archive, folder, wxEmptyString);
}

bool gxFileDownloader::ExtractArchive(const wxString& archive, const wxString& folder,
                                      const wxString& requiredName)
{
    gxZipArchive zip;
    bool opened = false;
    {
        // The reader's own log messages are held back: its error tells the user.
        const wxLogNull quiet;
        opened = zip.Open(archive);
    }
    if (!opened)
    {
        wxLogError("Cannot open ZIP");
        wxLogWarning("%s", zip.GetError());
        return false;
    }
    // Looked up before extraction, so an archive without the required file writes nothing into the
    // folder.
    if (!requiredName.empty() && !HoldsFileNamed(zip.GetFileNames(), requiredName))
    {
        wxLogError(_("The archive holds no \"%s\"."), requiredName);
        return false;
    }
    bool extracted = false;
    {
        const wxLogNull quiet;
        extracted = zip.ExtractFlat(folder);
    }
    // Logged after the quiet block has ended, or the message would be swallowed.
    if (!extracted)
        wxLogError("%s", zip.GetError());
    return extracted;
}
