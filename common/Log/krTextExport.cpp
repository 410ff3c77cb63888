#include "krTextExport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

wxString krTextExportPath(const wxString& chosenPath)
{
    return chosenPath.EndsWith(".txt") ? chosenPath : chosenPath + ".txt";
}

bool krWriteTextFile(const wxString& path, const wxString& text)
{
    // wxFFile reports failures through the log, which would open a message box.
    wxLogNull quiet;
    // A folder of that name would survive the rename and keep the temporary file beside it.
    if (wxFileName::DirExists(path))
        return false;
    wxTempFFile file;
    return file.Open(path) && file.Write(text, wxConvUTF8) && file.Flush() && file.Commit();
}
