/*
 * Makes a uniquely named folder with mkdtemp and deletes it, contents included, on destruction.
 */
#include "gxPrivateFolder.h"

#include <wx/filename.h>

#include <cstdlib>

gxPrivateFolder::gxPrivateFolder(const wxString& parent, const wxString& prefix)
{
    wxFileName pattern = wxFileName::DirName(parent);
    pattern.SetFullName(prefix + "XXXXXX");
    // The call to mkdtemp overwrites the six X characters in place, hence the writable buffer.
    wxCharBuffer path = pattern.GetFullPath().fn_str();
    if (mkdtemp(path.data()))
        m_path = wxFileName::DirName(wxString(path.data(), *wxConvFileName))
                     .GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

gxPrivateFolder::~gxPrivateFolder()
{
    if (!m_path.empty())
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}
