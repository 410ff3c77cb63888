#pragma once

#include "TestProperties.h"

#include "Object/gxEvents.h"
#include "Object/gxObjectWithPropertiesDV.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"

#include <wx/menu.h>

#include <memory>
#include <vector>

namespace krTest
{
// What data-view tests watch of an object.
struct RowObjectLog
{
    int activations = 0;
    int deletions = 0;
    std::vector<int> commands;
    // The names of the properties whose values were read as texts (printing reads them so).
    std::vector<wxString> valueReads;
    int printSortAsks = 0;
};

// A text property that reports its value reads to the log.
class LoggedTextProperty : public TextProperty
{
public:
    LoggedTextProperty(wxObject* owner, const wxString& label, int flags, const wxString& value,
                       RowObjectLog* log)
        : TextProperty(owner, label, flags, value), m_log(log)
    {
    }

    wxString GetValueString(wxPGProperty* row = nullptr) override
    {
        if (m_log)
            m_log->valueReads.push_back(GetName());
        return TextProperty::GetValueString(row);
    }

private:
    RowObjectLog* m_log;
};

// A show object as data views show it. Its list columns, in order: "Name" (text), "Number" (a
// number, so that 2 sorts before 10), "ID" (a number) and "Kind" (text); "Description" is no
// column and names the object's kind for filters. Its icon is image number `image`.
class RowObject : public gxObjectWithPropertiesDV
{
public:
    static constexpr int kOwnCommand = 6100;

    RowObject(const wxString& kind, const wxString& name, int number, RowObjectLog* log = nullptr)
        : m_log(log)
    {
        SetObjectName("Row");
        Own(std::make_unique<gxCategoryProperty>(this, "Generic"));
        m_description = static_cast<TextProperty*>(
            Own(std::make_unique<LoggedTextProperty>(this, "Description", 0, kind, log)));
        m_name = static_cast<TextProperty*>(
            Own(std::make_unique<LoggedTextProperty>(this, "Name", gxPROP_COLUMN, name, log)));
        m_number.Init(this, "Number", wxPG_LABEL, gxPROP_COLUMN, number);
        AddProperty(&m_number);
        m_id.Init(this, "ID", wxPG_LABEL, gxPROP_COLUMN, number * 100);
        AddProperty(&m_id);
        Own(std::make_unique<LoggedTextProperty>(this, "Kind", gxPROP_COLUMN, kind, log));
    }
    ~RowObject() override
    {
        if (m_log)
            ++m_log->deletions;
    }

    // Change the name, or the kind that filters read, and tell the observers.
    void Rename(const wxString& name)
    {
        m_name->SetValue(name);
        Notify(gxEVT_OBJECT_CHANGED);
    }
    void Describe(const wxString& kind)
    {
        m_description->SetValue(kind);
        Notify(gxEVT_OBJECT_CHANGED);
    }
    wxString Name() const { return m_name->GetValue(); }

    int image = -1;
    // Set: the cells of every column get this text colour.
    wxColour cellColour;
    // The columns whose attributes were asked for.
    std::vector<int> attrColumns;

    int GetImageNrForColumn(int column) override { return column == 0 ? image : -1; }
    bool GetItemAttributeForColumn(int column, wxDataViewItemAttr& attr) override
    {
        attrColumns.push_back(column);
        if (!cellColour.IsOk())
            return false;
        attr.SetColour(cellColour);
        return true;
    }
    void Activate() override
    {
        if (m_log)
            ++m_log->activations;
    }
    void AppendContextMenu(wxMenu* menu) override { menu->Append(kOwnCommand, "Own Item"); }
    void OnContextResult(wxCommandEvent& event, wxWindow*) override
    {
        if (m_log)
            m_log->commands.push_back(event.GetId());
    }
    wxArrayString GetPrintSortProperties() override
    {
        if (m_log)
            ++m_log->printSortAsks;
        return wxArrayString();
    }

private:
    gxProperty* Own(std::unique_ptr<gxProperty> property)
    {
        AddProperty(property.get());
        m_rows.push_back(std::move(property));
        return m_rows.back().get();
    }

    RowObjectLog* m_log;
    std::vector<std::unique_ptr<gxProperty>> m_rows;
    TextProperty* m_name = nullptr;
    TextProperty* m_description = nullptr;
    gxIntProperty m_number;
    gxIntProperty m_id;
};

// An object with a "Name" column only.
class NameOnlyObject : public gxObjectWithPropertiesDV
{
public:
    explicit NameOnlyObject(const wxString& name)
    {
        m_category = std::make_unique<gxCategoryProperty>(this, "Generic");
        AddProperty(m_category.get());
        m_name = std::make_unique<TextProperty>(this, "Name", gxPROP_COLUMN, name);
        AddProperty(m_name.get());
    }

private:
    std::unique_ptr<gxCategoryProperty> m_category;
    std::unique_ptr<TextProperty> m_name;
};
} // namespace krTest
