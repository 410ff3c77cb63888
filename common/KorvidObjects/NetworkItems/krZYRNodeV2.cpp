/*
 * Takes the node's starting generation from the settings and its view output from the version
 * text.
 */
#include "krZYRNodeV2.h"

#include "KorvidObjects/krSettings.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNodeV2, krZYRNode);

namespace
{
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}
} // namespace

krZYRNodeV2::krZYRNodeV2()
{
    m_nodeGeneration.SetValue(g_SoftpatchGeneration == 3 ? 3 : 2);
}

bool krZYRNodeV2::HasViewOutput()
{
    // An unreadable version gives -1 and so counts as having no view output.
    return GetVersionNumber(m_softwareVersion.GetValue()) >= kViewOutputVersion;
}

int krZYRNodeV2::GetVersionNumber(const wxString& version)
{
    wxString text = version.AfterLast(' ');
    text.Replace(".", "");
    // Trailing letters go here: "V 2.07b" has become "207b" and ends as "207".
    while (!text.empty() && !IsDigit(text.Last()))
        text.RemoveLast();
    if (text.empty() || !IsDigit(text[0]))
        return -1;
    return gxLeadingInt(text);
}
