/*
 * Walks the fixtures once and gathers the warnings about their patch in one report. Each part is
 * first measured against the channel range; only one that fits has its channels entered in a table
 * for its universe, where a second user of a channel shows up. The tables, the IDs met and the
 * report belong to a PatchCheck made for each call.
 */
#include "krPatchCheck.h"

#include "KorvidObjects/krFixturePatch.h"
#include "KorvidObjects/krUniverseHelper.h"

#include <array>
#include <map>
#include <set>
#include <vector>

namespace
{
constexpr int kChannels = 512;

class PatchCheck
{
public:
    explicit PatchCheck(const gxObjectWithPropertiesPool* universes) : m_universes(universes) {}

    void CheckFixture(const krFixturePatch& fixture)
    {
        const int id = fixture.GetFixtureID();
        // The insertion fails for an ID already met, so three fixtures with ID 7 give two
        // warnings.
        if (!m_seenIds.insert(id).second)
            m_report.Add(wxString::Format(_("Warning: Fixture ID %d is used multiple times!"), id));
        for (const krFixturePatchPart& part : fixture.GetFixturePatchParts())
            CheckPart(id, part);
    }

    const wxArrayString& GetReport() const { return m_report; }

private:
    // The fixture IDs that use each channel of one universe, in the order met.
    using ChannelUsers = std::array<std::vector<int>, kChannels>;

    void CheckPart(int id, const krFixturePatchPart& part)
    {
        // Address 505 with 8 channels makes 513 and just fits; 506 makes 514 and does not. The sum
        // is taken in long long so that large values cannot overflow an int.
        if (static_cast<long long>(part.address) + part.align > kChannels + 1)
            m_report.Add(wxString::Format(_("Fixture %d exceeds channel 512."), id));
        else if (part.address <= 0)
            m_report.Add(wxString::Format(_("Fixture %d is unpatched."), id));
        else if (part.align > 0)
            RecordChannels(id, part);
    }

    void RecordChannels(int id, const krFixturePatchPart& part)
    {
        const krUniverse* universe =
            krUniverseHelper::GetUniverse(m_universes, part.universeType, part.universeIndex);
        if (!universe)
            return;
        ChannelUsers& users = m_channelUsers[universe];
        // Addresses count from 1 and the table from 0: address 10 with 3 channels fills entries 9
        // to 11. CheckPart has made sure that they lie within the table.
        for (int channel = part.address - 1; channel < part.address - 1 + part.align; ++channel)
        {
            std::vector<int>& ids = users[static_cast<size_t>(channel)];
            ids.push_back(id);
            if (ids.size() >= 2)
                ReportDoublePatch(ids.front(), ids.back());
        }
    }

    void ReportDoublePatch(int firstId, int latestId)
    {
        const wxString text =
            wxString::Format(_("Fixture %d is double patched with Fixture %d"), firstId, latestId);
        // Two fixtures that overlap on ten channels give the same text ten times; only the first
        // is reported.
        if (m_doublePatches.insert(text).second)
            m_report.Add(text);
    }

    const gxObjectWithPropertiesPool* m_universes;
    std::set<int> m_seenIds;
    std::map<const krUniverse*, ChannelUsers> m_channelUsers;
    std::set<wxString> m_doublePatches;
    wxArrayString m_report;
};
} // namespace

wxArrayString krCheckPatch(const gxObjectWithPropertiesPool& objects,
                           const gxObjectWithPropertiesPool* universes)
{
    PatchCheck check(universes);
    for (const gxObjectWithProperties* object : objects)
        if (const auto* fixture = dynamic_cast<const krFixturePatch*>(object))
            check.CheckFixture(*fixture);
    return check.GetReport();
}
