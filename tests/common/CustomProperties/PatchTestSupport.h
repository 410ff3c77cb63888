#pragma once

#include "../KorvidObjects/UniverseTestSupport.h"
#include "CustomProperties/krPatchPartList.h"
#include "CustomProperties/krPatchProperty.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseFixture.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace krTest
{
// A part's label and channel count.
using PatchPartInfo = std::pair<wxString, int>;

// The fields of a part, in the order the tables of the patch tests give them.
struct PatchFields
{
    int mode;
    int universe;
    int type;
    int node;
    int port;
    int address;
};

inline void ExpectPatchFields(const krPatchProperty& part, const PatchFields& f)
{
    EXPECT_EQ(part.GetPatchMode(), f.mode);
    EXPECT_EQ(part.GetUniverse(), f.universe);
    EXPECT_EQ(part.GetUniverseType(), f.type);
    EXPECT_EQ(part.GetNodeId(), f.node);
    EXPECT_EQ(part.GetPort(), f.port);
    EXPECT_EQ(part.GetAddress(), f.address);
}

// The patch parts of a test owner, standing in for a fixture's patch information: one row
// named like it with each part's rows below, edits, comparisons, XML, copies and undo routed
// to the parts.
class PatchParts : public gxMultiProperty, public krPatchPartList
{
public:
    void Init(gxObjectWithProperties* owner, const std::vector<PatchPartInfo>& infos)
    {
        Set(owner, "Patch", wxPG_LABEL, 0);
        for (const PatchPartInfo& info : infos)
        {
            m_parts.push_back(std::make_unique<krPatchProperty>(owner, info.first, info.second, 0));
            m_parts.back()->SetPartIndex(static_cast<int>(m_parts.size() - 1));
        }
    }

    size_t GetPatchPartCount() const override { return m_parts.size(); }
    const krPatchProperty& GetPatchPart(size_t n) const override { return *m_parts.at(n); }
    krPatchProperty& PatchPart(size_t n) { return *m_parts.at(n); }

    bool HasLabel(const wxString& text) override { return text.StartsWith(GetName() + "."); }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override
    {
        auto* row = new wxStringProperty(GetLabel(), GetName(), GetValueString());
        if (grid)
            grid->Append(row);
        for (const auto& part : m_parts)
            part->GetProperty(row);
        return row;
    }

    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override
    {
        for (const auto& part : m_parts)
            if (part->GetPartRow(row))
                part->UpdatePropertyValue(row, previous);
        return false;
    }

    void InvalidateCheck(wxPGProperty* row) override
    {
        for (const auto& part : m_parts)
            if (wxPGProperty* partRow = row->GetPropertyByName(part->GetName()))
                part->InvalidateCheck(partRow);
    }

    void SaveToXml(wxXmlNode* parent) override
    {
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, GetXmlName());
        parent->AddChild(element);
        for (const auto& part : m_parts)
            part->SaveToXml(element);
    }

    bool HandleXmlNode(wxXmlNode* element) override
    {
        wxXmlNode* own = GetChildElement(element, GetXmlName());
        for (const auto& part : m_parts)
            part->HandleXmlNode(part->FindXmlElement(own));
        return true;
    }

    void SetValueFromVariant(wxVariant, int) override {}
    wxString GetValueString(wxPGProperty* = nullptr) override
    {
        wxString text;
        for (const auto& part : m_parts)
            text += (text.empty() ? "" : " | ") + part->GetValueString();
        return text;
    }
    int CompareWith(gxProperty*) override { return 0; }
    wxVariant GetValueAsVariant() override { return wxVariant(); }

    void CopyPropertyFrom(gxMultiProperty* source) override
    {
        auto* other = dynamic_cast<PatchParts*>(source);
        for (size_t i = 0; other && i < m_parts.size() && i < other->m_parts.size(); ++i)
            m_parts[i]->CopyPropertyFrom(other->m_parts[i].get());
    }

    void* GetPropertyUndoStruct() override
    {
        std::vector<S_UndoPatch> records;
        for (const auto& part : m_parts)
            records.push_back(*part->GetUndoPatchStruct());
        return MakeUndoSnapshot(std::move(records));
    }

    void UndoProperty(void* snapshot) override
    {
        const auto* records = UndoSnapshotValue<std::vector<S_UndoPatch>>(snapshot);
        for (size_t i = 0; records && i < records->size() && i < m_parts.size(); ++i)
            m_parts[i]->SetFromUndoStruct((*records)[i]);
    }

private:
    std::vector<std::unique_ptr<krPatchProperty>> m_parts;
};

// The owner's Patch Information saved under a "Fixture" element, as the show file holds it.
template <class Owner>
wxString SavedPatchText(Owner& owner)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Fixture"));
    owner.patch.SaveToXml(document.GetRoot());
    wxStringOutputStream out;
    document.Save(out);
    return out.GetString();
}

// The universes of g_UniverseList whose subscribers hold the object.
inline std::set<krUniverse*> UniversesHolding(const gxObjectWithProperties* object)
{
    std::set<krUniverse*> held;
    if (!g_UniverseList)
        return held;
    for (gxObjectWithProperties* item : *g_UniverseList->GetPool())
    {
        auto* universe = dynamic_cast<krUniverse*>(item);
        if (!universe || !universe->GetSubscribers())
            continue;
        const gxObjectWithPropertiesPool& subscribers = *universe->GetSubscribers()->GetPool();
        if (std::find(subscribers.begin(), subscribers.end(), object) != subscribers.end())
            held.insert(universe);
    }
    return held;
}

// A fixture of the pool ("GenericDescription" "Fixture") with patch parts, and parameters that
// point at the universes its universe-patched parts use, as a fixture's parameters do.
class PatchOwner : public gxObjectWithProperties, public krUniverseFixture
{
public:
    explicit PatchOwner(const std::vector<PatchPartInfo>& infos = {{"All", 6}})
    {
        patch.Init(this, infos);
        AddProperty(&patch);
        AddProperty(&m_generic);
        AddProperty(&m_description);
    }

    ~PatchOwner() override
    {
        for (krUniverse* universe : Universes())
            universe->UnSubscribe(this, false);
    }

    krPatchProperty& PatchPart(size_t n = 0) { return patch.PatchPart(n); }

    // The parameters take the universes of the universe-patched parts.
    void PointParameters()
    {
        parameters.clear();
        for (size_t i = 0; i < patch.GetPatchPartCount(); ++i)
        {
            const krPatchProperty& part = patch.GetPatchPart(i);
            if (part.GetPatchMode() != krPATCH_UNIVERSE)
                continue;
            if (krUniverse* universe =
                    krUniverse::FindUniverse(part.GetUniverse(), part.GetUniverseType()))
                parameters.push_back(universe);
        }
    }

    // Reads every universe a parameter points at.
    int ReadParameters() const
    {
        int sum = 0;
        for (const krUniverse* universe : parameters)
            sum += universe->GetIndex();
        return sum;
    }

    void SubscribedUniverseDeleted(krUniverse* universe) override
    {
        parameters.erase(std::remove(parameters.begin(), parameters.end(), universe),
                         parameters.end());
    }

    std::vector<krPatchSpan> GetPatchSpansInUniverse(const krUniverse* universe) const override
    {
        std::vector<krPatchSpan> spans;
        for (size_t i = 0; i < patch.GetPatchPartCount(); ++i)
        {
            const krPatchProperty& part = patch.GetPatchPart(i);
            if (part.GetPatchMode() == krPATCH_UNIVERSE && part.GetAddress() != -1 &&
                part.NamesUniverse(universe->GetIndex(), universe->GetType()))
                spans.push_back({part.GetAddress(), part.GetDefaultAlign(), static_cast<int>(i)});
        }
        return spans;
    }

    // The universes of g_UniverseList whose subscribers hold the owner.
    std::set<krUniverse*> Universes() const { return UniversesHolding(this); }

    // The universes of g_UniverseList that a part names.
    std::set<krUniverse*> NamedUniverses() const
    {
        std::set<krUniverse*> named;
        if (!g_UniverseList)
            return named;
        for (gxObjectWithProperties* object : *g_UniverseList->GetPool())
        {
            auto* universe = dynamic_cast<krUniverse*>(object);
            for (size_t i = 0; universe && i < patch.GetPatchPartCount(); ++i)
                if (patch.GetPatchPart(i).NamesUniverse(universe->GetIndex(), universe->GetType()))
                    named.insert(universe);
        }
        return named;
    }

    PatchParts patch;
    std::vector<krUniverse*> parameters;

private:
    gxCategoryProperty m_generic{this, "Generic"};
    gxStringProperty m_description{this, "Description", wxPG_LABEL, 0, "Fixture"};
};

// A show of universes and network items with patch owners in its pool: sACN is the default
// universe type, Art-Net numbers are decimal and any patch is allowed, unless a test says
// otherwise. The pool deletes what is put into it.
class PatchShow : public TakeOverShow
{
protected:
    void SetUp() override
    {
        TakeOverShow::SetUp();
        g_ArtNetHex = false;
        g_StandardUniverseType = krUNIVERSE_SACN;
        g_OnlyAllowValidPatch = false;
    }

    void TearDown() override
    {
        g_OnlyAllowValidPatch = false;
        TakeOverShow::TearDown();
    }

    PatchOwner& AddOwner(const std::vector<PatchPartInfo>& infos = {{"All", 6}})
    {
        auto* owner = new PatchOwner(infos);
        pool.PushBack(owner, true, false);
        return *owner;
    }

    // A node or switch of the model in the pool, with its ID and name.
    template <typename Node>
    Node& AddNode(unsigned int id, const wxString& name)
    {
        auto* node = new Node;
        node->IDProperty().SetValue(id);
        node->NameProperty().SetValue(name);
        pool.PushBack(node, true, false);
        return *node;
    }
};
} // namespace krTest
