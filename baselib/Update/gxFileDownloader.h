#pragma once

#include <wx/string.h>

#include <functional>

// Fetches one file over HTTP into a folder and extracts a zip archive into a folder. Both run
// on the calling thread (the user-interface thread) and return when done.
//
// The folder part of a target is everything up to and including its last path separator: for
// "/data/Temp/" and "/data/Temp/name.zip" it is "/data/Temp/", for "/data/Temp" it is "/data/".
class gxFileDownloader
{
public:
    // Downloads url into the folder part of target under the url's last path component, with
    // every "%20" turned into a blank; returns the path written, or an empty text when the url
    // does not parse, the file cannot be created or no response stream comes (then the user is
    // told that the server could not be reached). An HTTP error status (such as 404) gives no
    // stream and so counts as a failure.
    static wxString DownloadFile(const wxString& target, const wxString& url);

    // Extracts every entry of the archive directly into the folder part of target (the
    // archive's folders are not kept; a later entry replaces an earlier one of the same name).
    // With a warning text the user is asked first. True when every entry was extracted; an
    // entry named so that it would land outside the folder (a last component "..") fails.
    static bool UnzipFile(const wxString& target, const wxString& archive, const wxString& warning);

    // Shows a message box (text, caption, wxMessageBox style) and returns the button pressed
    // (wxOK, wxCANCEL, ...). Tests put their own in place; an empty function restores the
    // message box. Returns the function that was in place before.
    using MessageFunction =
        std::function<int(const wxString& text, const wxString& caption, long style)>;
    static MessageFunction SetMessageFunction(MessageFunction function);
};
