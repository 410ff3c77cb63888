#include "krLayout.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "ToolBar/krToolBar.h"

#include <wx/arrstr.h>
#include <wx/aui/framemanager.h>
#include <wx/xml/xml.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(krLayout, gxObjectWithPropertiesDV);

namespace
{
constexpr int kNoTool = -1;
// The Cmd + digit a layout is applied with.
constexpr int kNoShortcut = -1;
constexpr int kLastShortcut = 9;

wxPGChoices ShortcutChoices()
{
    wxPGChoices choices;
    choices.Add("None", kNoShortcut);
    for (int digit = 0; digit <= kLastShortcut; ++digit)
        choices.Add(wxString::Format("Cmd + %d", digit), digit);
    return choices;
}

wxXmlNode* NewElement(const wxString& name)
{
    return new wxXmlNode(wxXML_ELEMENT_NODE, name);
}

void InsertFirst(wxXmlNode* parent, wxXmlNode* child)
{
    if (parent->GetChildren())
        parent->InsertChild(child, parent->GetChildren());
    else
        parent->AddChild(child);
}

// A pane's dock layer and row: the docking manager lays out every level up to the highest, so a
// level near INT_MAX never ends. The main window's own panes use 0 and 1.
constexpr int kMaxDockLevel = 100;

// The number held to the range; a text that is no number, or one in range, as it was.
wxString Held(const wxString& text, long low, long high, bool* changed)
{
    long value = 0;
    if (!text.ToLong(&value) || (value >= low && value <= high))
        return text;
    *changed = true;
    return wxString::Format("%ld", value < low ? low : high);
}

// "dock_size(direction,layer,row)=size" with its levels and size held.
wxString HeldDockSize(const wxString& part, bool* changed)
{
    wxArrayString numbers = wxSplit(part.AfterFirst('(').BeforeFirst(')'), ',');
    if (numbers.size() != 3)
        return part;
    for (size_t level = 1; level < 3; ++level)
        numbers[level] = Held(numbers[level], 0, kMaxDockLevel, changed);
    const wxString size =
        Held(part.AfterFirst('='), 0, krTabPanelInfo::kMaxWindowCoordinate, changed);
    return "dock_size(" + wxJoin(numbers, ',') + ")=" + size;
}

// The docking manager's perspective with every pane's and dock's layer and row, and every dock
// size, held to its range; unchanged when all are in range.
wxString HeldPerspective(const wxString& perspective)
{
    bool changed = false;
    wxArrayString parts = wxSplit(perspective, '|', '\\');
    for (wxString& part : parts)
    {
        if (part.StartsWith("dock_size("))
        {
            part = HeldDockSize(part, &changed);
            continue;
        }
        wxArrayString fields = wxSplit(part, ';', '\\');
        for (wxString& field : fields)
        {
            const wxString key = field.BeforeFirst('=');
            if (key == "layer" || key == "row")
                field = key + "=" + Held(field.AfterFirst('='), 0, kMaxDockLevel, &changed);
        }
        part = wxJoin(fields, ';', '\\');
    }
    return changed ? wxJoin(parts, '|', '\\') : perspective;
}

// A decimal number with optional leading blanks and sign; what follows it is ignored, text
// without digits reads 0 and numbers beyond the int range are held at its ends.
int LeadingNumber(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const long value = std::strtol(utf8.data(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
} // namespace

krLayout::krLayout() : gxObjectWithPropertiesDV(g_PropertyGrid)
{
    SetObjectName("Layout");
    SetUndoController(g_UndoController);
    m_generic.Init(this, "Generic");
    m_name.Init(this, "Name", wxPG_LABEL, gxPROP_COLUMN, "New Layout");
    m_description.Init(this, "Description", wxPG_LABEL, gxPROP_READONLY, "Layout");
    m_shortcut.Init(this, "Shortcut", ShortcutChoices(), wxPG_LABEL, gxPROP_COLUMN, 0);
    for (gxProperty* property :
         std::initializer_list<gxProperty*>{&m_generic, &m_name, &m_description, &m_shortcut})
        AddProperty(property);
}

void krLayout::LoadLayouts(wxXmlNode* section, wxAuiManager* manager)
{
    if (!section || !g_Pool)
        return;
    for (wxXmlNode* element = section->GetChildren(); element; element = element->GetNext())
    {
        if (element->GetType() != wxXML_ELEMENT_NODE || element->GetName() != "Layout")
            continue;
        auto layout = std::make_unique<krLayout>();
        layout->SetManager(manager);
        layout->LoadFromXml(element);
        // The kind is what every filter of layouts asks for: a record without it would leave a
        // layout that no list, shortcut or save finds.
        layout->m_description.SetValue("Layout");
        if (g_Pool->PushBack(layout.get(), false, false))
            layout.release();
    }
}

void krLayout::SaveExtraXmlInformation(wxXmlNode* element)
{
    wxXmlNode* perspective = NewElement("Perspective");
    perspective->AddAttribute("Info", m_perspective);
    InsertFirst(element, perspective);

    // Each panel goes in front of the earlier ones: the file holds the list last to first.
    for (const std::unique_ptr<krTabPanelInfo>& panel : m_panels)
    {
        wxXmlNode* panelElement = NewElement("TabbedPanel");
        InsertFirst(element, panelElement);
        panel->SaveToXml(panelElement);
    }

    if (m_hiddenToolNrs.empty())
        return;
    wxXmlNode* toolbar = NewElement("Toolbar");
    element->InsertChildAfter(toolbar, perspective);
    std::printf("Tool Count = %d\n", static_cast<int>(m_hiddenToolNrs.size()));
    for (int number : m_hiddenToolNrs)
    {
        wxXmlNode* tool = NewElement("HiddenTool");
        tool->AddAttribute("ToolNr", wxString::Format("%d", number));
        InsertFirst(toolbar, tool);
    }
}

void krLayout::LoadExtraXmlInformation(wxXmlNode* element)
{
    // The properties are read first. A shortcut no command applies binds none.
    const int shortcut = m_shortcut.GetValue();
    if (shortcut < kNoShortcut || shortcut > kLastShortcut)
        m_shortcut.SetValue(kNoShortcut);
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == "TabbedPanel")
        {
            auto panel = std::make_unique<krTabPanelInfo>();
            panel->LoadFromXml(child);
            m_panels.push_back(std::move(panel));
        }
        else if (child->GetName() == "Perspective")
        {
            m_perspective = HeldPerspective(child->GetAttribute("Info", "None.."));
        }
        else if (child->GetName() == "Toolbar")
        {
            ReadToolbar(child);
        }
    }
}

void krLayout::ReadToolbar(wxXmlNode* toolbar)
{
    // The file holds the last hidden tool first; putting each in front restores the order.
    for (wxXmlNode* tool = toolbar->GetChildren(); tool; tool = tool->GetNext())
    {
        if (tool->GetType() != wxXML_ELEMENT_NODE || tool->GetName() != "HiddenTool")
            continue;
        const int number = LeadingNumber(tool->GetAttribute("ToolNr", "-1"));
        if (number != kNoTool)
            m_hiddenToolNrs.insert(m_hiddenToolNrs.begin(), number);
    }
}

bool krLayout::GetItemAttributeForColumn(int /*column*/, wxDataViewItemAttr& attribute)
{
    attribute.SetColour(vuRorozer4AriveZavavu::GetForegroundColor());
    return true;
}

krToolBar* krLayout::FindToolBar(wxAuiManager* manager)
{
    if (!manager)
        return nullptr;
    const wxAuiPaneInfo& pane = manager->GetPane("ToolBar");
    return pane.IsOk() ? dynamic_cast<krToolBar*>(pane.window) : nullptr;
}

void krLayout::TakeHiddenTools()
{
    const krToolBar* toolBar = FindToolBar(m_manager);
    m_hiddenToolNrs = toolBar ? toolBar->GetHiddenToolNrs() : std::vector<int>();
}

void krLayout::ApplyHiddenTools(wxAuiManager* manager) const
{
    krToolBar* toolBar = FindToolBar(manager);
    if (!toolBar)
        return;
    for (int number : m_hiddenToolNrs)
        toolBar->HideToolNr(number, false);
    toolBar->RefreshToolbar();
}
