/*
 * Answers the bar's requests for a new or edited tool by cancelling them; each command has its own
 * flag in the editor object, so each logs its notice once per editor.
 */
#include "krToolEditor.h"

#include "KorvidObjects/krToolObject.h"
#include "KorvidObjects/krGlobals.h"

namespace
{
void SayNotAvailableOnce(bool& said, const wxString& command)
{
    if (said)
        return;
    said = true;
    krLogLine(wxString::Format(_("%s is not available in this version"), command), nullptr, false);
}
} // namespace

std::unique_ptr<krToolObject> krToolEditorStandIn::NewTool(wxWindow* /*parent*/)
{
    SayNotAvailableOnce(m_saidNew, _("Add Tool"));
    return nullptr;
}

bool krToolEditorStandIn::EditTool(wxWindow* /*parent*/, krToolObject* /*tool*/)
{
    SayNotAvailableOnce(m_saidEdit, _("Edit Tool"));
    return false;
}
