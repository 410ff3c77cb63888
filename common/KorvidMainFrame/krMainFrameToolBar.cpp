// The main window's tool bar: its eight fixed tools and what the window's duties change on them.
#include "krMainFrame.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "ToolBar/krToolBar.h"

namespace
{
wxColour Red()
{
    return vuRorozer4AriveZavavu::GetColor(0);
}

wxColour Green()
{
    return vuRorozer4AriveZavavu::GetColor(2);
}

wxColour Yellow()
{
    return vuRorozer4AriveZavavu::GetColor(5);
}

// One row of the table below. The rows' order is the tools' order, and labels are stored
// untranslated because CreateToolBar translates them.
struct FixedTool
{
    int id;
    const char* label;
    const char* iconFile;
    bool enabled;
    // Functions and not colours: the table is static, and the colours are asked for only when
    // CreateToolBar calls them.
    wxColour (*normalColour)();
    wxColour (*disabledColour)();
    // Null for a tool that does not latch.
    wxColour (*activeColour)();
};

// clang-format off
const FixedTool kFixedTools[] = {
    {6023, "Program Network Items",    "update-line.svg",     false, Yellow, Green, nullptr},
    {6020, "Detect sACN Universes",    "radar-line.svg",      true,  Green, Green, Red},
    {6025, "Highlight",                "lightbulb-solid.svg", true,
     vuRorozer4AriveZavavu::GetForegroundColor, vuRorozer4AriveZavavu::GetForegroundColor,
     vuRorozer4AriveZavavu::GetAccentColor},
    {6024, "Enable RDM",               "rdm-enable.svg",      true,
     vuRorozer4AriveZavavu::GetForegroundColor, vuRorozer4AriveZavavu::GetForegroundColor,
     vuRorozer4AriveZavavu::GetAccentColor},
    {6090, "RDM Discovery",            "search-line.svg",     false,
     vuRorozer4AriveZavavu::GetZYRColor, vuRorozer4AriveZavavu::GetZYRSecondaryColor, nullptr},
    {6091, "RDM Additional Discovery", "zoom-in-line.svg",    false,
     vuRorozer4AriveZavavu::GetZYRColor, vuRorozer4AriveZavavu::GetZYRSecondaryColor, nullptr},
    {6052, "Capture Scene",            "camera-line.svg",     true,
     vuRorozer4AriveZavavu::GetZYRColor, vuRorozer4AriveZavavu::GetZYRColor, nullptr},
    {6050, "Add Tool",                 "wrench-line.svg",     true,
     vuRorozer4AriveZavavu::GetZYRColor, vuRorozer4AriveZavavu::GetZYRColor, nullptr},
};
// clang-format on

constexpr int kProgramTool = 6023;
// These ids must match rows of kFixedTools, since the tools are looked up by them.
constexpr int kHighlightTool = 6025;
constexpr int kRdmTool = 6024;
constexpr int kRdmDiscoveryTools[] = {6090, 6091};
} // namespace

void krMainFrame::CreateToolBar()
{
    m_toolBar = new krToolBar(this, wxID_ANY);
    // OnShowToolBar finds the pane by this name, so both must change together.
    m_toolBar->SetName("ToolBar");
    // The presses reach the handlers through the window's event table.
    int toolNumber = 0;
    for (const FixedTool& fixed : kFixedTools)
    {
        // The running number follows the table: 0 for "Program Network Items" up to 7 for "Add
        // Tool".
        krTool* tool = m_toolBar->AddBitmapTool(fixed.id, wxGetTranslation(fixed.label),
                                                fixed.iconFile, fixed.enabled, fixed.normalColour(),
                                                fixed.disabledColour(), toolNumber++);
        // Having an active colour is what makes a tool latch: sACN detection, Highlight and Enable
        // RDM.
        if (fixed.activeColour)
        {
            tool->latching = true;
            tool->activeColour = fixed.activeColour();
        }
    }
    // Kept because the RDM methods below use this pointer without testing it. CreateToolBar must
    // therefore run before them, and the table must keep its RDM row.
    m_RDMEnableTool = m_toolBar->GetTool(kRdmTool);
    wxASSERT(m_RDMEnableTool);
}

void krMainFrame::ToolBarTimer(int elapsedMs)
{
    m_toolBar->HandleTimer(elapsedMs);
}

void krMainFrame::EnableProgramTool(bool enable)
{
    m_toolBar->SetToolEnable(kProgramTool, enable);
}

void krMainFrame::ShowRdmStateOnTools(bool rdmEnabled)
{
    // The text names what the next press will do, so it reads "Disable RDM" while RDM is on.
    if (rdmEnabled)
        m_RDMEnableTool->labelText = _("Disable RDM");
    else
    {
        m_RDMEnableTool->labelText = _("Enable RDM");
        m_RDMEnableTool->normalColour = vuRorozer4AriveZavavu::GetForegroundColor();
    }
    // Both discovery tools start disabled in the table and can be pressed only while RDM is on.
    for (int id : kRdmDiscoveryTools)
        if (krTool* tool = m_toolBar->GetTool(id))
            tool->enabled = rdmEnabled;
    RefreshToolbar();
}

void krMainFrame::SetRdmToolLabelColour(const wxColour& colour)
{
    // Sets the field only; the caller redraws with RefreshToolbar, as HandleRDMActivity does.
    m_RDMEnableTool->labelColour = colour;
}

void krMainFrame::SetRdmToolActive(bool active)
{
    // Not redrawn here either: GlobalRDMEnable refreshes the tool bar once, after its last change.
    m_RDMEnableTool->active = active;
}

void krMainFrame::SetHighlightToolColour(const wxColour& colour)
{
    if (krTool* tool = m_toolBar->GetTool(kHighlightTool))
        tool->normalColour = colour;
    RefreshToolbar();
}

void krMainFrame::UpdateToolbar()
{
    m_toolBar->UpdateToolbar();
}

void krMainFrame::RefreshToolbar()
{
    m_toolBar->RefreshToolbar();
}

void krMainFrame::ClearToolList()
{
    m_toolBar->ClearToolList();
}

void krMainFrame::ShowAllTools()
{
    m_toolBar->ShowAllTools();
}
