// The tool bar's context menu, the user tools it adds, edits and deletes, and the list of the
// properties waiting to be programmed.
#include "krToolBar.h"

#include "krToolEditor.h"

#include "CustomControls/gxButton.h"
#include "Dialogs/krListReportDialog.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krToolObject.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"

#include <wx/listctrl.h>
#include <wx/menu.h>

#include <algorithm>

namespace
{
struct UpdatePropsColumn
{
    const char* title;
    int width;
};
const UpdatePropsColumn kUpdatePropsColumns[] = {{"ID", 60}, {"Name", 200}, {"Property", 320}};

// Only the button counts, not the caption under it. Its rectangle is relative to the inner panel,
// so the test relies on the panel's origin being the bar's.
bool Hits(const krTool& tool, const wxPoint& point)
{
    return tool.shown && tool.button && tool.button->GetRect().Contains(point);
}

wxString IdText(unsigned int id)
{
    return id == 0 ? wxString("-") : wxString::Format("%u", id);
}

// Needs the list to exist; CreateContextMenu offers the command only while it exists and has
// entries. The column numbers here follow the order of kUpdatePropsColumns, and a row must be
// inserted before its other columns can be set.
void FillUpdateProps(wxListCtrl& list)
{
    const wxColour text = vuRorozer4AriveZavavu::GetForegroundColor();
    long row = 0;
    for (const krUpdatePropEntry* entry : *g_UpdatePropList)
    {
        krZYRNode& node = *entry->node;
        list.InsertItem(row, IdText(node.GetID()));
        list.SetItem(row, 1, node.NameProperty().GetValue());
        list.SetItem(row, 2, entry->displayText);
        list.SetItemTextColour(row, text);
        ++row;
    }
}
} // namespace

void krToolBar::OnContextMenu(wxContextMenuEvent& event)
{
    // A menu asked for from the keyboard carries no position, so the mouse pointer's place is
    // used.
    const wxPoint screen = event.GetPosition() == wxDefaultPosition ? wxGetMousePosition()
                                                                    : event.GetPosition();
    const std::unique_ptr<wxMenu> menu = CreateContextMenu(screen - GetScreenPosition());
    PopupMenu(menu.get());
}

std::unique_ptr<wxMenu> krToolBar::CreateContextMenu(const wxPoint& point)
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_ADD_TOOL, _("Add Tool"));
    // Forgotten at each new menu, so that Edit and Delete cannot act on the tool of an earlier
    // one.
    m_contextTool = nullptr;
    for (const std::unique_ptr<krTool>& tool : m_tools)
    {
        if (!Hits(*tool, point))
            continue;
        if (!tool->IsFixed())
        {
            m_contextTool = tool->toolObject;
            menu->Append(ID_DELETE_TOOL, _("Delete Tool"));
            menu->Append(ID_EDIT_TOOL, _("Edit Tool"));
            break;
        }
        // Offered only on the fixed tool numbered 0, and only while there are properties to list.
        if (tool->toolNumber == 0 && g_UpdatePropList && !g_UpdatePropList->empty())
        {
            menu->AppendSeparator();
            menu->Append(ID_SHOW_UPDATE_PROPS, _("Show Properties to Update"));
        }
    }
    menu->AppendSeparator();
    // These items reuse the tools' own command ids, by which OnContextResult finds the tool to
    // show or hide.
    for (const std::unique_ptr<krTool>& tool : m_tools)
        if (tool->IsFixed())
            menu->AppendCheckItem(tool->id, _("Show ") + tool->labelText)->Check(tool->shown);
    return menu;
}

void krToolBar::OnContextResult(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_DELETE_TOOL:
        DeleteTool();
        break;
    case ID_EDIT_TOOL:
        EditTool(nullptr);
        break;
    case ID_ADD_TOOL:
        NewTool();
        break;
    case ID_SHOW_UPDATE_PROPS:
        ShowUpdateProps();
        break;
    default:
        // The event is not skipped, so choosing "Show ..." toggles the tool and does not go on to
        // a handler of the same command id. A fixed tool's id must differ from the four menu ids
        // above, or its item would run that case instead.
        for (const std::unique_ptr<krTool>& tool : m_tools)
            if (tool->id == event.GetId())
                tool->shown = !tool->shown;
        RefreshToolbar();
        break;
    }
}

void krToolBar::NewTool()
{
    std::unique_ptr<krToolObject> tool = m_editor->NewTool(GetParent());
    // The unique_ptr still owns the tool here: if the pool refuses it, returning deletes it.
    // Ownership is released only after the pool has accepted.
    if (!tool || !g_Pool->PushBack(tool.get(), true, false))
        return;
    AddBitmapTool(tool.release());
}

void krToolBar::EditTool(krToolObject* toolObject)
{
    krToolObject* edited = toolObject ? toolObject : m_contextTool;
    // Without this test a null pointer would match every fixed tool in the loop below, and
    // TakeFromToolObject would dereference it.
    if (!edited)
        return;
    m_editor->EditTool(GetParent(), edited);
    for (const std::unique_ptr<krTool>& tool : m_tools)
        if (tool->toolObject == edited)
            TakeFromToolObject(*tool);
    RefreshToolbar();
}

void krToolBar::DeleteTool()
{
    const auto found =
        std::find_if(m_tools.begin(), m_tools.end(), [this](const std::unique_ptr<krTool>& tool) {
            // Fixed tools have a null tool object, so without the first test an unset context tool
            // would match the first of them.
            return m_contextTool && tool->toolObject == m_contextTool;
        });
    if (found != m_tools.end())
    {
        // The entry goes before the object, so a removal notice that reaches
        // ForgetToolsOutsidePool finds nothing left to drop for it.
        m_tools.erase(found);
        // Announced before it goes, so that lists and trees of the pool let go of it.
        g_Pool->Remove(m_contextTool, true, true, true);
    }
    m_contextTool = nullptr;
    RefreshToolbar();
}

void krToolBar::ShowUpdateProps()
{
    krShowListReport(nullptr, _("Update Properies"), _("The following properties will be updated:"),
                     wxLC_REPORT | wxLC_SINGLE_SEL, [](wxListCtrl& list) {
                         for (const auto& column : kUpdatePropsColumns)
                             list.AppendColumn(wxGetTranslation(column.title), wxLIST_FORMAT_LEFT,
                                               column.width);
                         FillUpdateProps(list);
                     });
}
