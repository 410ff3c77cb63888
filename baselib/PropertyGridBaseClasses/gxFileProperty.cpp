/*
 * Shapes a file path on its way in and out, and leaves storing it and writing the XML text to the
 * string property. Paths from variants become absolute against the base path's folder, and
 * SaveToXml reverses this or cuts them to a bare name. The base path is read through a pointer at
 * each use, so its text must outlive that use.
 */
#include "gxFileProperty.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(gxFileProperty, gxStringProperty);

gxFileProperty::gxFileProperty(wxObject* owner, const wxString& label, const wxString& name,
                               int flags, const wxString& path)
{
    Init(owner, label, name, flags, path);
}

gxFileProperty& gxFileProperty::operator=(const gxFileProperty& other)
{
    gxStringProperty::operator=(other);
    return *this;
}

void gxFileProperty::Init(wxObject* owner, const wxString& label, const wxString& name, int flags,
                          const wxString& path)
{
    gxStringProperty::Init(owner, label, name, flags, path);
}

wxPGProperty* gxFileProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = new wxFileProperty(GetLabel(), GetName(), GetValue());
    if (grid)
        grid->Append(row);
    return row;
}

bool gxFileProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* /*previous*/)
{
    m_fileName = wxFileName(GetRowText(row));
    StoreText(m_fileName.GetFullPath(), false);
    return false;
}

void gxFileProperty::SaveToXml(wxXmlNode* element)
{
    const wxString& path = GetValue();
    wxString text = path;
    // Name-only takes precedence over the base path.
    if (!path.empty() && m_nameOnly)
    {
        text = wxFileName(path).GetFullName();
    }
    else if (!path.empty() && m_basePath)
    {
        // With base /shows/a.xml, /shows/media/x.wav is saved as media/x.wav. A path on another
        // volume cannot be made relative and stays whole.
        wxFileName relative(path);
        relative.MakeRelativeTo(wxFileName(*m_basePath).GetPath());
        text = relative.GetFullPath();
    }
    SaveXmlText(element, text);
}

void gxFileProperty::SetValueFromVariant(wxVariant value, int /*index*/)
{
    const wxString text = value.MakeString();
    // Handled first, because normalising an empty path would yield the base folder.
    if (text.empty())
    {
        StoreText(text, true);
        return;
    }
    wxFileName path(text);
    if (!path.IsAbsolute() && m_basePath)
        path.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE,
                       wxFileName(*m_basePath).GetPath());
    StoreText(path.GetFullPath(), true);
}
