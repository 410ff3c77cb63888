#pragma once

#include <wx/string.h>

// A folder of this user's own (mode 0700) made inside a parent folder under a name that begins
// with the prefix, removed with everything in it when the object goes.
class gxPrivateFolder
{
public:
    gxPrivateFolder(const wxString& parent, const wxString& prefix);
    ~gxPrivateFolder();
    gxPrivateFolder(const gxPrivateFolder&) = delete;
    gxPrivateFolder& operator=(const gxPrivateFolder&) = delete;

    // With a separator at the end; empty when it could not be made.
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};
