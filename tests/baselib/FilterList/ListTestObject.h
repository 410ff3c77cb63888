#pragma once

#include "../Object/PoolTestObject.h"

#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <wx/menu.h>

#include <memory>
#include <vector>

namespace krTest
{
// What list tests watch of an object: activations, moves, deletions and its menu command.
struct ListObjectLog
{
    int activations = 0;
    std::vector<bool> moves;
    int deletions = 0;
    std::vector<int> commands;
};

// A show object as lists show it: the columns "Name" (text) and "Number" (a number, so that 2
// sorts before 10), a "Description" that names its kind for filters, and its own menu item.
class ListTestObject : public PoolTestObject
{
public:
    static constexpr int kOwnCommand = 6100;

    ListTestObject(const wxString& kind, const wxString& name, int number,
                   ListObjectLog* log = nullptr, const wxString& objectName = wxString())
        : PoolTestObject({}, objectName.empty() ? kind : objectName), m_log(log)
    {
        AddText("Description", kind);
        m_name = AddText("Name", name, gxPROP_COLUMN);
        m_number.Init(this, "Number", wxPG_LABEL, gxPROP_COLUMN, number);
        AddProperty(&m_number);
    }
    ~ListTestObject() override
    {
        if (m_log)
            ++m_log->deletions;
    }

    void Rename(const wxString& name)
    {
        m_name->SetValue(name);
        Notify(gxEVT_OBJECT_CHANGED);
    }
    wxString Name() const { return m_name->GetValue(); }
    // A change whose notice comes later, or never.
    void SetNameQuietly(const wxString& name) { m_name->SetValue(name); }

    void Activate() override
    {
        if (m_log)
            ++m_log->activations;
    }
    void MoveItem(bool up) override
    {
        if (m_log)
            m_log->moves.push_back(up);
    }
    void AppendContextMenu(wxMenu* menu) override { menu->Append(kOwnCommand, "Own Item"); }
    void OnContextResult(wxCommandEvent& event, wxWindow*) override
    {
        if (m_log)
            m_log->commands.push_back(event.GetId());
    }

private:
    ListObjectLog* m_log;
    TextProperty* m_name;
    gxIntProperty m_number;
};
} // namespace krTest
