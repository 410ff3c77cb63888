/*
 * Keeps a list of tools and builds the bar's widgets from it. Adding, editing or deleting a tool
 * changes the list and sets the rebuild mark; UpdateToolbar later calls BuildToolBar, which
 * destroys the inner panel with its buttons and captions and makes them anew through CreateCell
 * and StyleButton. A tool's button and label pointers therefore hold only from one build to the
 * next and are null for a tool the last build left out. Presses find their tool by button pointer,
 * the timer turns rotating icons in place, and pool notices drop user tools whose object has gone.
 */
#include "krToolBar.h"

#include "krToolEditor.h"

#include "CustomControls/gxButton.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krToolObject.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Platform/krScrollBars.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_CLASS(krToolBar, wxScrolledWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(krToolBar, wxScrolledWindow)
    EVT_SIZE(krToolBar::OnSize)
    EVT_BUTTON(wxID_ANY, krToolBar::OnTool)
    EVT_CONTEXT_MENU(krToolBar::OnContextMenu)
    EVT_MENU(wxID_ANY, krToolBar::OnContextResult)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, krToolBar::OnPoolChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, krToolBar::OnPoolDeleted)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr int kAllButtonStates = gxBUTTON_NORMAL | gxBUTTON_PRESSED | gxBUTTON_DISABLED |
                                 gxBUTTON_ACTIVE | gxBUTTON_HOVER;
// Hover is left out: it gets its own white border and translucent fill in StyleButton.
constexpr int kFaceStates = gxBUTTON_NORMAL | gxBUTTON_PRESSED | gxBUTTON_DISABLED |
                            gxBUTTON_ACTIVE;
// The scroll test counts this many pixels per row on top of the laid-out height.
constexpr int kRowAllowance = 40;
constexpr int kScrollStep = 5;

int Scaled(float pixels)
{
    // Truncates: at scale 1.5 a gap of 17 gives 25.5 and so 25 pixels.
    return static_cast<int>(pixels * g_ContentScaleFactor);
}
} // namespace

krToolBar::krToolBar(wxWindow* parent, wxWindowID id)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL),
      m_pool(g_Pool),
      m_editor(std::make_unique<krToolEditorStandIn>())
{
    vuRorozer4AriveZavavu::SetBackgroundColor(this);
    vuRorozer4AriveZavavu::SetForegroundColor(this);
    if (m_pool)
        m_pool->AddReference(this);
}

krToolBar::~krToolBar()
{
    // Null when OnPoolDeleted has seen the pool go first; there is then nothing to deregister
    // from.
    if (m_pool)
        m_pool->RemoveReference(this);
}

// The returned pointer survives later additions, since a growing vector moves the unique_ptrs and
// not the tools; it ends when the tool leaves the list. The tool has no button until the next
// build.
krTool* krToolBar::AddBitmapTool(int id, const wxString& label, const wxString& iconFile,
                                 bool enabled, const wxColour& normalColour,
                                 const wxColour& disabledColour, int toolNumber)
{
    auto tool = std::make_unique<krTool>();
    tool->id = id;
    tool->normalColour = normalColour;
    tool->disabledColour = disabledColour;
    tool->activeColour = normalColour;
    tool->iconPath = krToolObject::GetFullSVGPath(iconFile);
    tool->labelText = label;
    tool->labelColour = vuRorozer4AriveZavavu::GetForegroundColor();
    tool->enabled = enabled;
    tool->toolNumber = toolNumber;
    m_tools.push_back(std::move(tool));
    RefreshToolbar();
    return m_tools.back().get();
}

void krToolBar::AddBitmapTool(krToolObject* toolObject)
{
    auto tool = std::make_unique<krTool>();
    tool->toolObject = toolObject;
    tool->labelColour = vuRorozer4AriveZavavu::GetForegroundColor();
    TakeFromToolObject(*tool);
    m_tools.push_back(std::move(tool));
    RefreshToolbar();
}

// Copies the object's present values, so later changes to the object show only after another call
// and a rebuild, which the callers mark themselves. A user tool has one colour for its normal,
// disabled and active states.
void krToolBar::TakeFromToolObject(krTool& tool)
{
    krToolObject& object = *tool.toolObject;
    tool.labelText = object.NameProperty().GetValue();
    tool.iconPath = object.SVGImageNameProperty().GetValue();
    tool.normalColour = object.ButtonColourProperty().GetValue();
    tool.disabledColour = tool.normalColour;
    tool.activeColour = tool.normalColour;
    tool.iconColour = object.ImageColourProperty().GetValue();
}

krTool* krToolBar::GetTool(int id) const
{
    const auto found =
        std::find_if(m_tools.begin(), m_tools.end(),
                     [id](const std::unique_ptr<krTool>& tool) { return tool->id == id; });
    return found == m_tools.end() ? nullptr : found->get();
}

void krToolBar::SetToolEnable(int id, bool enable)
{
    for (const std::unique_ptr<krTool>& tool : m_tools)
    {
        if (tool->id != id)
            continue;
        if (!tool->button || !tool->label)
            return;
        if (tool->button->IsEnabled() != enable)
        {
            // Kept in step with the button, because StyleButton reads this field when the next
            // rebuild makes a new one.
            tool->enabled = enable;
            tool->button->Enable(enable);
        }
    }
}

void krToolBar::UpdateToolbar()
{
    if (!m_rebuildMarked)
        return;
    // A rebuild started by OnSize leaves the mark alone, so a bar marked before a resize is still
    // built once more here.
    BuildToolBar();
    m_rebuildMarked = false;
}

int krToolBar::ColumnsFor(int width, float scale)
{
    // n cells and n - 1 gaps fit: n (cell + gap) <= width + gap.
    const float gap = kCellGap * scale;
    // Width 400 at scale 1 gives 417 / 87 = 4.79, so 4 columns; five would need 5 * 70 + 4 * 17 =
    // 418. A width of 69 gives 86 / 87 and so 0, which BuildToolBar handles.
    return static_cast<int>((width + gap) / (kCellSide * scale + gap));
}

int krToolBar::NextAngle(int angle)
{
    // 350 goes to 355 and 355 to 0; 357 goes to 2. An angle from 0 to 359 stays in that range.
    return angle < 355 ? angle + 5 : angle - 355;
}

void krToolBar::BuildToolBar()
{
    // Recorded before anything is laid out, so that size events caused by the rebuild compare
    // equal in OnSize and start no further one.
    m_builtSize = GetSize();
    const int width = m_builtSize.GetWidth();
    Freeze();
    DestroyButtons();
    auto* panel = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    // A row below the bar's edge shows a scroll bar beside the cells, not only under the pointer.
    krPlatform::ShowScrollBarsBesideContent(panel);
    panel->SetBackgroundColour(GetBackgroundColour());
    panel->SetForegroundColour(GetForegroundColour());
    const int columns = ColumnsFor(width, g_ContentScaleFactor);
    // Too narrow for a single cell: the panel stays empty and the tools have no buttons until a
    // later build finds more width. This way out needs its own Thaw to match the Freeze above.
    if (columns == 0)
    {
        Thaw();
        return;
    }
    // Rounds up: 9 tools in 4 columns give (9 + 3) / 4 = 3. Hidden tools count too, so this can
    // exceed the rows laid out, and the scroll test below then passes sooner.
    const int rows = static_cast<int>((m_tools.size() + columns - 1) / columns);

    const wxFont captionFont = vuRorozer4AriveZavavu::GetScaledFont(-1);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    int inRow = 0;
    for (const std::unique_ptr<krTool>& tool : m_tools)
    {
        if (!tool->shown)
            continue;
        // A full row is handed over only when another shown tool needs a place, so the Add after
        // the loop has the last row to place and an exactly filled row leaves no empty one behind
        // it.
        if (inRow == columns)
        {
            sizer->Add(row, 0, wxEXPAND);
            row = new wxBoxSizer(wxHORIZONTAL);
            inRow = 0;
        }
        // Half the gap on each side: 17 / 2 = 8 at scale 1, so neighbouring cells stand 16 apart.
        row->Add(CreateCell(*tool, panel, captionFont), 0, wxEXPAND | wxALL, Scaled(kCellGap) / 2);
        ++inRow;
    }
    sizer->Add(row, 0, wxEXPAND);
    panel->SetSizer(sizer);

    const wxSize minimum = sizer->GetMinSize();
    // For example, 3 rows with a minimum height of 438 count as 438 + 3 * 40 = 558 at scale 1, so
    // a bar 500 high already gets a scroll step.
    if (Scaled(kRowAllowance) * rows + minimum.GetHeight() > GetSize().GetHeight())
    {
        panel->SetScrollRate(0, kScrollStep);
        panel->SetVirtualSize(minimum);
    }
    // The cells set the panel's width; its height is the bar's, and rows below it scroll into
    // view instead of stretching the panel past the bar's bottom edge.
    panel->SetMinSize(wxSize(-1, 0));
    auto* barSizer = new wxBoxSizer(wxVERTICAL);
    barSizer->Add(panel, 1, wxEXPAND);
    SetSizer(barSizer);
    // The virtual size follows the cells, which are wider than the bar by their borders.
    FitInside();
    Layout();
    Thaw();
}

// The sizer goes first, while the windows it refers to still exist. Destroying the children leaves
// the tools' pointers dangling, so they are cleared for hidden tools too, which the next build
// skips.
void krToolBar::DestroyButtons()
{
    SetSizer(nullptr);
    DestroyChildren();
    for (const std::unique_ptr<krTool>& tool : m_tools)
    {
        tool->button = nullptr;
        tool->label = nullptr;
    }
}

wxSizer* krToolBar::CreateCell(krTool& tool, wxWindow* panel, const wxFont& captionFont)
{
    auto* cell = new wxBoxSizer(wxVERTICAL);
    const int side = Scaled(kCellSide);
    tool.button = new gxButton(panel, tool.id, wxEmptyString, wxSize(side, side));
    StyleButton(tool);
    cell->Add(tool.button, 0, wxALIGN_CENTER_HORIZONTAL);

    tool.label = new wxStaticText(panel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxSize(side, Scaled(60)),
                                  wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    // Must precede the caption: wrapping measures the text in the label's current font.
    tool.label->SetFont(captionFont);
    SetWrappedCaption(*tool.label, tool.labelText);
    tool.label->SetForegroundColour(tool.labelColour);
    cell->Add(tool.label, 1, wxEXPAND);
    return cell;
}

// The order matters: the normal colour is first given to the disabled and active states as well,
// and the later calls replace it there. Painting comes last, when colours, rotation and state are
// all set.
void krToolBar::StyleButton(const krTool& tool)
{
    gxButton& button = *tool.button;
    button.SetCornerRadius(7 * g_ContentScaleFactor);
    button.SetSVGIcon(m_icons.Icon(tool.iconPath));
    button.SetTextColor(GetForegroundColour(), kAllButtonStates);
    button.SetButtonColor(tool.normalColour, kFaceStates);
    button.SetBorderColor(tool.normalColour, kFaceStates);
    button.SetButtonColor(tool.disabledColour, gxBUTTON_DISABLED);
    button.SetBorderColor(tool.disabledColour, gxBUTTON_DISABLED);
    button.SetBorderColor(*wxWHITE, gxBUTTON_HOVER);
    button.SetButtonColor(wxColour(255, 255, 255, 60), gxBUTTON_HOVER);
    if (tool.rotating)
        button.SetRotation(tool.angle);
    if (tool.latching && tool.active)
    {
        button.SetButtonColor(tool.activeColour, gxBUTTON_ACTIVE);
        button.SetBorderColor(tool.activeColour, gxBUTTON_ACTIVE);
        button.SetActive(true);
    }
    button.SetBackgroundColour(*wxBLACK);
    // A new button is enabled; enabling it again would only paint it once more.
    if (!tool.enabled)
        button.Enable(false);
    button.SetButtonColor(tool.iconColour, gxBUTTON_ICON);
    button.PaintNow();
}

// Wrap puts line breaks into the label's text, and that broken text is what the map keeps. The
// width is part of the key because it follows the scale: 66 at scale 1, 99 at 1.5.
void krToolBar::SetWrappedCaption(wxStaticText& label, const wxString& text)
{
    const int width = Scaled(kCaptionWrap);
    const auto key = std::make_pair(text, width);
    const auto found = m_wrappedCaptions.find(key);
    if (found != m_wrappedCaptions.end())
    {
        label.SetLabel(found->second);
        return;
    }
    label.SetLabel(text);
    label.Wrap(width);
    m_wrappedCaptions.emplace(key, label.GetLabel());
}

// Turns by a fixed 5 degrees a call whatever time has passed, so 72 calls make a full turn. The
// angle is kept in the tool, so a rebuild in mid-turn carries on from it.
void krToolBar::HandleTimer(int /*elapsedMs*/)
{
    for (const std::unique_ptr<krTool>& tool : m_tools)
    {
        if (!tool->rotating || !tool->button)
            continue;
        tool->angle = NextAngle(tool->angle);
        tool->button->SetRotation(tool->angle);
        tool->button->PaintNow();
    }
}

// Works from the back and stops at the first fixed tool, so a user tool standing before a fixed
// one stays. Marks no rebuild.
void krToolBar::ClearToolList()
{
    while (!m_tools.empty() && !m_tools.back()->IsFixed())
        m_tools.pop_back();
}

void krToolBar::OnPoolChanged(wxCommandEvent& event)
{
    switch (event.GetInt())
    {
    case gxPOOL_OBJECT_REMOVED:
    case gxPOOL_ALL_REMOVED:
    // A bulk change may have deleted objects without a notice of their own.
    case gxPOOL_BULK_CHANGE_ENDS:
        ForgetToolsOutsidePool();
        break;
    default:
        break;
    }
}

void krToolBar::OnPoolDeleted(wxCommandEvent& event)
{
    // Notices about other objects are ignored; only the watched pool's own end clears the pointer.
    if (m_pool && event.GetEventObject() == static_cast<wxObject*>(m_pool))
        m_pool = nullptr;
}

void krToolBar::ForgetToolsOutsidePool()
{
    if (!m_pool)
        return;
    const auto outside = [this](const std::unique_ptr<krTool>& tool) {
        return !tool->IsFixed() && !m_pool->HasObject(tool->toolObject);
    };
    // The tools that stay keep their order. Erasing frees the bar's entries and not the tool
    // objects, which are the pool's.
    const auto gone = std::remove_if(m_tools.begin(), m_tools.end(), outside);
    if (gone == m_tools.end())
        return;
    m_tools.erase(gone, m_tools.end());
    if (m_contextTool && !m_pool->HasObject(m_contextTool))
        m_contextTool = nullptr;
    RefreshToolbar();
}

// A fixed tool added with the number -1 keeps its state. Marks no rebuild.
void krToolBar::ShowAllTools()
{
    for (const std::unique_ptr<krTool>& tool : m_tools)
        if (tool->IsFixed() && tool->toolNumber != -1)
            tool->shown = true;
}

std::vector<int> krToolBar::GetHiddenToolNrs() const
{
    std::vector<int> hidden;
    for (const std::unique_ptr<krTool>& tool : m_tools)
        if (tool->IsFixed() && !tool->shown)
            hidden.push_back(tool->toolNumber);
    return hidden;
}

// The flag is the new state, whatever the method's name suggests: (3, false) hides tool 3 and (3,
// true) shows it.
void krToolBar::HideToolNr(int toolNumber, bool shown)
{
    for (const std::unique_ptr<krTool>& tool : m_tools)
        if (tool->IsFixed() && tool->toolNumber == toolNumber)
            tool->shown = shown;
}

void krToolBar::SetToolEditor(std::unique_ptr<krToolEditor> editor)
{
    m_editor = std::move(editor);
}

void krToolBar::OnSize(wxSizeEvent& event)
{
    // A rebuild makes the toolkit lay the bar out again, which reports the same size anew.
    if (GetSize() != m_builtSize)
        BuildToolBar();
    event.Skip();
}

void krToolBar::OnTool(wxCommandEvent& event)
{
    // Compared by button and not by id, since all user tools share the id -1.
    for (const std::unique_ptr<krTool>& tool : m_tools)
        if (tool->toolObject && tool->button && tool->button == event.GetEventObject())
            tool->toolObject->ExecuteTool(this);
    event.Skip();
}
