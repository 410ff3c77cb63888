#pragma once

#include "PatchTestSupport.h"

#include "CustomProperties/krMultiPatchProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace krTest
{
inline PatchFields FieldsOf(const krPatchProperty& part)
{
    return {part.GetPatchMode(), part.GetUniverse(), part.GetUniverseType(),
            part.GetNodeId(),    part.GetPort(),     part.GetAddress()};
}

inline std::vector<int> Ints(const wxArrayInt& values)
{
    return std::vector<int>(values.begin(), values.end());
}

// A fixture of the pool whose Patch Information sits under its own category, as a fixture's
// does.
class MultiPatchOwner : public gxObjectWithProperties, public krUniverseFixture
{
public:
    MultiPatchOwner(const wxArrayString& names, const wxArrayInt& aligns)
    {
        AddProperty(&m_category);
        patch.Init(this, names, aligns, 0);
        AddProperty(&patch);
        AddProperty(&m_generic);
        AddProperty(&m_description);
    }

    ~MultiPatchOwner() override
    {
        for (krUniverse* universe : Universes())
            universe->UnSubscribe(this, false);
    }

    krPatchProperty& PatchPart(int n) { return *patch.GetPatchPropertyForPatchPart(n); }

    void SubscribedUniverseDeleted(krUniverse*) override {}

    std::vector<krPatchSpan> GetPatchSpansInUniverse(const krUniverse* universe) const override
    {
        std::vector<krPatchSpan> spans;
        for (const int n : patch.GetPatchPartsUsingUniverse(universe))
            spans.push_back({patch.GetAddress(n), patch.GetPatchPart(n).GetDefaultAlign(), n});
        return spans;
    }

    // The universes of g_UniverseList whose subscribers hold the owner.
    std::set<krUniverse*> Universes() const { return UniversesHolding(this); }

    // The universes of g_UniverseList that a part names.
    std::set<krUniverse*> NamedUniverses() const
    {
        std::set<krUniverse*> named;
        for (size_t i = 0; i < patch.GetPatchPartCount(); ++i)
        {
            const krPatchProperty& part = patch.GetPatchPart(i);
            if (krUniverse* universe =
                    krUniverse::FindUniverse(part.GetUniverse(), part.GetUniverseType()))
                named.insert(universe);
        }
        return named;
    }

    krMultiPatchProperty patch;

private:
    gxCategoryProperty m_category{this, "Patch Information"};
    gxCategoryProperty m_generic{this, "Generic"};
    gxStringProperty m_description{this, "Description", wxPG_LABEL, 0, "Fixture"};
};

// A show of patch owners whose fixtures hold the Patch Information.
class MultiPatchShow : public PatchShow
{
protected:
    MultiPatchOwner& AddFixture(const std::vector<PatchPartInfo>& parts)
    {
        wxArrayString names;
        wxArrayInt aligns;
        for (const PatchPartInfo& part : parts)
        {
            names.Add(part.first);
            aligns.Add(part.second);
        }
        auto* owner = new MultiPatchOwner(names, aligns);
        pool.PushBack(owner, true, false);
        return *owner;
    }

    // Every part takes its text; the texts are the test's own and must be accepted.
    static void PatchParts(MultiPatchOwner& owner, const std::vector<const char*>& texts)
    {
        for (size_t i = 0; i < texts.size(); ++i)
            ASSERT_TRUE(
                owner.PatchPart(static_cast<int>(i)).SetPatchFromString(texts[i], nullptr, nullptr))
                << texts[i];
    }
};
} // namespace krTest
