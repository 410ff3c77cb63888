/*
 * Finds fixtures that are patched to the same channels and shows them in one warning box. Parts
 * are compared as channel ranges, each placed fixture is checked against a list of fixtures, and
 * an overlapping pair becomes one text. The warning takes the pooled fixtures as that list and
 * changes no patch.
 */
#include "krPatchOverlap.h"

#include "krFixture.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <set>
#include <utility>

namespace
{
// More lines would make a box taller than the screen.
constexpr size_t kMaxShownTexts = 10;

bool Overlap(const krFixturePatchPart& a, const krFixturePatchPart& b)
{
    // Parts on no universe or on different ones, and parts without a positive address and align,
    // count as sharing no channel.
    if (!a.HasUniverse() || a.universeType != b.universeType ||
        a.universeIndex != b.universeIndex || a.address <= 0 || b.address <= 0 || a.align <= 0 ||
        b.align <= 0)
        return false;
    // Wide: a show file may hold any address.
    const long long aEnd = static_cast<long long>(a.address) + a.align;
    const long long bEnd = static_cast<long long>(b.address) + b.align;
    // The ranges are half-open: address 1 with align 10 ends at 11, so a part at 11 does not
    // overlap, while one at 10 does.
    return a.address < bEnd && b.address < aEnd;
}

bool Overlap(const std::vector<krFixturePatchPart>& a, const std::vector<krFixturePatchPart>& b)
{
    for (const krFixturePatchPart& part : a)
        for (const krFixturePatchPart& other : b)
            if (Overlap(part, other))
                return true;
    return false;
}
} // namespace

wxArrayString krPatchOverlapTexts(const std::vector<const krFixturePatch*>& placed,
                                  const std::vector<const krFixturePatch*>& fixtures)
{
    wxArrayString texts;
    std::set<std::pair<const krFixturePatch*, const krFixturePatch*>> named;
    for (const krFixturePatch* fixture : placed)
    {
        const std::vector<krFixturePatchPart> parts = fixture->GetFixturePatchParts();
        for (const krFixturePatch* other : fixtures)
        {
            // When both fixtures are placed, the pair comes up again in reverse order; looking up
            // {other, fixture} skips it.
            if (other == fixture || named.count({other, fixture}) != 0 ||
                !Overlap(parts, other->GetFixturePatchParts()))
                continue;
            named.insert({fixture, other});
            texts.Add(wxString::Format(_("Fixture %d is double patched with Fixture %d"),
                                       fixture->GetFixtureID(), other->GetFixtureID()));
        }
    }
    return texts;
}

void krWarnOfPatchOverlaps(wxWindow* parent, const std::vector<const krFixturePatch*>& placed)
{
    const std::vector<krFixture*> pooled = krFixture::PooledFixtures();
    const wxArrayString texts = krPatchOverlapTexts(
        placed, std::vector<const krFixturePatch*>(pooled.begin(), pooled.end()));
    if (texts.empty())
        return;
    wxString message;
    for (size_t i = 0; i < std::min(texts.size(), kMaxShownTexts); ++i)
        message += (i == 0 ? "" : "\n") + texts[i];
    // With 13 texts, 10 are listed and the last line says that there are 3 more.
    if (texts.size() > kMaxShownTexts)
        message += "\n" + wxString::Format(_("and %d more"),
                                           static_cast<int>(texts.size() - kMaxShownTexts));
    wxMessageBox(message, _("Warning"), wxOK | wxICON_WARNING | wxCENTRE, parent);
}
