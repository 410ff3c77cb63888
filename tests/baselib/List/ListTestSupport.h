#pragma once

#include "EventRecorder.h"
#include "TestProperties.h"
#include "TestSupport.h"

#include "List/gxBaseListPropertyGrid.h"
#include "Object/gxEvents.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

namespace listTest
{
// "Generic" {Name (text), Channel (whole number)}; counts its activations, remembers the
// modifiers of its last selection change and records its own notices.
class Lamp : public gxObjectWithProperties
{
public:
    Lamp(const wxString& lampName, int lampChannel)
    {
        channel.Init(this, "Channel", wxPG_LABEL, gxPROP_COLUMN, lampChannel);
        name.SetValue(lampName);
        AddProperty(&generic);
        AddProperty(&name);
        AddProperty(&channel);
        AddReference(&notices);
    }
    ~Lamp() override { RemoveReference(&notices); }

    void Select(bool selected, bool notify, int modifiers) override
    {
        lastModifiers = modifiers;
        gxObjectWithProperties::Select(selected, notify, modifiers);
    }
    void Activate() override { ++activations; }

    size_t Selections() const { return notices.Count(gxEVT_OBJECT_SELECTED); }
    size_t DeSelections() const { return notices.Count(gxEVT_OBJECT_DESELECTED); }

    gxCategoryProperty generic{this, "Generic"};
    krTest::TextProperty name{this, "Name", gxPROP_COLUMN};
    gxIntProperty channel;
    krTest::EventRecorder notices;
    int activations = 0;
    int lastModifiers = -1;
};

// The list under test, counting the calls of its selection hooks.
class HookedList : public gxBaseListPropertyGrid
{
public:
    explicit HookedList(wxWindow* parent)
        : gxBaseListPropertyGrid(parent, 6000, nullptr, wxDefaultPosition, wxSize(400, 300),
                                 wxLC_REPORT)
    {
    }

    void Selected(gxObject* object) override { selected.push_back(object); }
    void DeSelected(gxObject* object) override { deSelected.push_back(object); }

    std::vector<gxObject*> selected;
    std::vector<gxObject*> deSelected;
};

// A shown frame whose panel holds a panel that holds the list: the list's grandparent is
// the outer panel. Columns "Name", "Channel", "Unknown".
class ListFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(500, 400));
        m_outer = new wxPanel(m_frame);
        m_inner = new wxPanel(m_outer, wxID_ANY, wxPoint(0, 0), wxSize(450, 350));
        m_list = new HookedList(m_inner);
        m_list->InsertColumn(0, "Name");
        m_list->InsertColumn(1, "Channel");
        m_list->InsertColumn(2, "Unknown");
        m_frame->Show();
        krTest::PumpEvents();
    }

    void TearDown() override
    {
        m_frame->Destroy();
        krTest::PumpEvents();
    }

    // A lamp in a new last row; null adds a row without object.
    Lamp* AddRow(const wxString& name, int channel)
    {
        m_lamps.push_back(std::make_unique<Lamp>(name, channel));
        AddRow(m_lamps.back().get());
        return m_lamps.back().get();
    }
    void AddRow(Lamp* lamp)
    {
        const long row = m_list->InsertItem(m_list->GetItemCount(),
                                            lamp ? lamp->name.GetValue() : wxString("-"));
        if (lamp)
            m_list->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(lamp));
    }

    void MarkRow(long row, bool selected)
    {
        m_list->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
    bool RowMarked(long row) const { return m_list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }

    // The list event, as the control sends it, handed to the control's handler.
    void SendListEvent(wxEventType type, long row, int column = -1)
    {
        wxListEvent event(type, m_list->GetId());
        event.SetEventObject(m_list);
        event.SetIndex(row);
        event.SetColumn(column);
        m_list->GetEventHandler()->ProcessEvent(event);
    }

    // The window that shows the rows and receives the mouse and keys; it hands their events
    // to the list control. In report view it lies below the header window.
    wxWindow* RowsWindow() const
    {
        wxWindow* rows = nullptr;
        for (wxWindow* child : m_list->GetChildren())
            if (!rows || child->GetPosition().y > rows->GetPosition().y)
                rows = child;
        EXPECT_EQ(m_list->GetChildren().size(), 2u);
        return rows ? rows : m_list;
    }

    // The first column's text of every row.
    std::vector<wxString> Names() const
    {
        std::vector<wxString> names;
        for (long row = 0; row < m_list->GetItemCount(); ++row)
            names.push_back(m_list->GetItemText(row));
        return names;
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_outer = nullptr;
    wxPanel* m_inner = nullptr;
    HookedList* m_list = nullptr;
    std::vector<std::unique_ptr<Lamp>> m_lamps;
};
} // namespace listTest
