/*
 * Completes export paths and writes the text; callers learn only whether it worked, as the error
 * text stays here.
 */
#include "krTextExport.h"

#include "Platform/krSafeFile.h"

// "log.txt" stays as it is, while "log.TXT" becomes "log.TXT.txt".
wxString krTextExportPath(const wxString& chosenPath)
{
    return chosenPath.EndsWith(".txt") ? chosenPath : chosenPath + ".txt";
}

bool krWriteTextFile(const wxString& path, const wxString& text)
{
    wxString error;
    return krWriteFileSafely(std::string(text.utf8_str()), path, &error);
}
