#pragma once

#include "EventRecorder.h"
#include "TestProperties.h"

#include "Object/gxEvents.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace krTest
{
// A text property that also reports a number, as the numeric property types do; it counts
// how often its value is read so tests can see how far a sorted insertion scanned.
class NumberTextProperty : public TextProperty
{
public:
    NumberTextProperty(wxObject* owner, const wxString& label, const wxString& value, int* reads)
        : TextProperty(owner, label, 0, value), m_reads(reads)
    {
    }

    wxString GetValueString(wxPGProperty* row = nullptr) override
    {
        Count();
        return TextProperty::GetValueString(row);
    }
    bool HasNumericalValue() override { return true; }
    double GetNumericalValue() override
    {
        Count();
        double number = 0;
        GetValue().ToCDouble(&number);
        return number;
    }

private:
    void Count()
    {
        if (m_reads)
            ++*m_reads;
    }

    int* m_reads;
};

// A show object with one "Generic" category of text rows, built from (label, value) pairs:
// {{"Name", "Dimmer 1"}} gives the property "GenericName".
class PoolTestObject : public gxObjectWithProperties
{
public:
    using Rows = std::initializer_list<std::pair<wxString, wxString>>;

    explicit PoolTestObject(Rows rows = {}, const wxString& objectName = "Fixture")
    {
        SetObjectName(objectName);
        Own(std::make_unique<gxCategoryProperty>(this, "Generic"));
        for (const auto& row : rows)
            AddText(row.first, row.second);
    }

    TextProperty* AddText(const wxString& label, const wxString& value, int flags = 0)
    {
        return static_cast<TextProperty*>(
            Own(std::make_unique<TextProperty>(this, label, flags, value)));
    }

    // A row that answers as a number; reads are counted in *reads when given.
    void AddNumber(const wxString& label, const wxString& value, int* reads = nullptr)
    {
        Own(std::make_unique<NumberTextProperty>(this, label, value, reads));
    }

    wxString Text(const wxString& name) { return GetPropertyStringByName(name); }

private:
    gxProperty* Own(std::unique_ptr<gxProperty> property)
    {
        AddProperty(property.get());
        m_rows.push_back(std::move(property));
        return m_rows.back().get();
    }

    std::vector<std::unique_ptr<gxProperty>> m_rows;
};

// The pool codes an observer received, in order.
inline std::vector<int> PoolCodes(const EventRecorder& recorder)
{
    std::vector<int> codes;
    for (const EventRecorder::Record& r : recorder.events)
        if (r.type == gxEVT_POOL_CHANGED)
            codes.push_back(r.value);
    return codes;
}
} // namespace krTest
