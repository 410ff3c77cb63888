#pragma once

#include "KorvidObjects/krFixturePatch.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <array>
#include <utility>
#include <vector>

namespace krTest
{
// A fixture of the show until fixtures are part of the program: "Description" "Fixture", an
// "ID", the texts the reports read and the patch parts it is given.
class FixtureStandIn : public gxObjectWithProperties, public krFixturePatch
{
public:
    static constexpr std::array<const char*, 7> kTextLabels = {
        "Name", "Manufacturer", "Type", "Mode", "Location", "Note", "Info"};

    explicit FixtureStandIn(unsigned int id, std::vector<krFixturePatchPart> parts = {})
        : m_parts(std::move(parts))
    {
        SetObjectName("Fixture");
        m_generic.Init(this, "Generic");
        AddProperty(&m_generic);
        m_id.Init(this, "ID", wxPG_LABEL, 0, id);
        AddProperty(&m_id);
        m_description.Init(this, "Description", wxPG_LABEL, 0, "Fixture");
        AddProperty(&m_description);
        for (size_t i = 0; i < kTextLabels.size(); ++i)
        {
            m_texts[i].Init(this, kTextLabels[i], wxPG_LABEL, 0, wxEmptyString);
            AddProperty(&m_texts[i]);
        }
    }

    // The text property of the label ("Name", "Manufacturer", ...).
    void SetText(const wxString& label, const wxString& value)
    {
        for (size_t i = 0; i < kTextLabels.size(); ++i)
            if (label == kTextLabels[i])
                m_texts[i].SetValue(value);
    }

    int GetFixtureID() const override { return static_cast<int>(m_id.GetValue()); }
    std::vector<krFixturePatchPart> GetFixturePatchParts() const override { return m_parts; }

    // A part of the name and channel count patched to the universe from the address.
    static krFixturePatchPart Part(const wxString& name, int type, int index, int address,
                                   int align)
    {
        krFixturePatchPart part;
        part.name = name;
        part.universeType = type;
        part.universeIndex = index;
        part.address = address;
        part.align = align;
        return part;
    }

private:
    gxCategoryProperty m_generic;
    gxUIntProperty m_id;
    gxStringProperty m_description;
    std::array<gxStringProperty, kTextLabels.size()> m_texts;
    std::vector<krFixturePatchPart> m_parts;
};
} // namespace krTest
