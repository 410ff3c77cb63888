#pragma once

#include "gxStringProperty.h"

#include <wx/filename.h>

// A file path with a file dialog in its grid row. With a base path (the show file), the path is
// saved relative to the base path's folder and a relative path read back is made absolute
// against it; with the name-only mark only the file name is saved.
class gxFileProperty : public gxStringProperty
{
    wxDECLARE_DYNAMIC_CLASS(gxFileProperty);

public:
    gxFileProperty() = default;
    gxFileProperty(wxObject* owner, const wxString& label, const wxString& name, int flags,
                   const wxString& path);
    gxFileProperty(const gxFileProperty&) = default;
    // Copies value, label, name and flags only.
    gxFileProperty& operator=(const gxFileProperty& other);

    void Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
              const wxString& path);
    void SetFileNameOnly(bool nameOnly) { m_nameOnly = nameOnly; }
    bool IsFileNameOnly() const { return m_nameOnly; }
    // The path text stays its owner's; null for none.
    void SetBasePath(const wxString* basePath) { m_basePath = basePath; }
    const wxString* GetBasePath() const { return m_basePath; }
    // The path of the last grid edit.
    const wxFileName& GetFileName() const { return m_fileName; }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void SaveToXml(wxXmlNode* element) override;
    // A relative path is made absolute against the base path's folder.
    void SetValueFromVariant(wxVariant value, int index) override;

private:
    bool m_nameOnly = false;
    wxFileName m_fileName;
    const wxString* m_basePath = nullptr;
};
