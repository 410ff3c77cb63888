// Which fixtures a patch puts on channels another fixture already uses: the texts of the
// warning that the grid and the fixture wizard show.
#include "TestSupport.h"

#include "KorvidObjects/krPatchOverlap.h"
#include "KorvidObjects/krUniverseHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A fixture as the check sees it: an ID and its parts.
class Patched : public krFixturePatch
{
public:
    // Taken by value and moved into the member, so the brace lists in the tests build the parts
    // without another copy of the vector.
    Patched(int id, std::vector<krFixturePatchPart> parts) : m_id(id), m_parts(std::move(parts)) {}

    int GetFixtureID() const override { return m_id; }
    std::vector<krFixturePatchPart> GetFixturePatchParts() const override { return m_parts; }

private:
    int m_id;
    std::vector<krFixturePatchPart> m_parts;
};

// A part covers the channels from address to address + align - 1: Part(1, 10) is 1 to 10, so
// Part(10, 4) meets it at channel 10 and Part(11, 4) does not. The defaults put parts into the
// same universe unless a case says otherwise.
krFixturePatchPart Part(int address, int align, int universe = 1, int type = krUNIVERSE_SACN)
{
    krFixturePatchPart part;
    part.address = address;
    part.align = align;
    part.universeIndex = universe;
    part.universeType = type;
    return part;
}

// Address and universe keep the values a new part starts with. The length is set, so a case using
// this shows that length alone occupies no channel.
krFixturePatchPart Unpatched(int align)
{
    krFixturePatchPart part;
    part.align = align;
    return part;
}

TEST(PatchOverlap, NamesEachPairOfFixturesSharingAChannelOnce)
{
    struct Case
    {
        const char* name;
        std::vector<krFixturePatchPart> placed;
        std::vector<krFixturePatchPart> other;
        std::vector<const char*> texts;
    };
    // The expected text names the placed fixture first, then the one it hits. In the last case
    // address + align exceeds the int range for both parts, so the comparison has to hold without
    // a wrapped int sum: both cover channel 2147483647.
    const Case cases[] = {
        {"the same channels",
         {Part(1, 10)},
         {Part(1, 10)},
         {"Fixture 2 is double patched with Fixture 1"}},
        {"the last channel of the other",
         {Part(10, 4)},
         {Part(1, 10)},
         {"Fixture 2 is double patched with Fixture 1"}},
        {"right after the other", {Part(11, 4)}, {Part(1, 10)}, {}},
        {"right before the other", {Part(1, 10)}, {Part(11, 4)}, {}},
        {"inside the other",
         {Part(5, 1)},
         {Part(1, 10)},
         {"Fixture 2 is double patched with Fixture 1"}},
        {"another universe", {Part(1, 10, 2)}, {Part(1, 10)}, {}},
        {"another universe type", {Part(1, 10, 1, krUNIVERSE_ARTNET)}, {Part(1, 10)}, {}},
        {"the other unpatched", {Part(1, 10)}, {Unpatched(10)}, {}},
        {"a second part overlaps",
         {Part(100, 2), Part(5, 2)},
         {Part(1, 10)},
         {"Fixture 2 is double patched with Fixture 1"}},
        {"two parts overlap",
         {Part(1, 2), Part(5, 2)},
         {Part(1, 10)},
         {"Fixture 2 is double patched with Fixture 1"}},
        {"at the end of the int range",
         {Part(2147483647, 2147483647)},
         {Part(2147483646, 5)},
         {"Fixture 2 is double patched with Fixture 1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Patched other(1, c.other);
        const Patched placed(2, c.placed);
        // The placed fixture is also in the second list, as it would be in a show, so it must not
        // be reported against itself.
        const wxArrayString texts = krPatchOverlapTexts({&placed}, {&other, &placed});
        EXPECT_EQ(std::vector<wxString>(texts.begin(), texts.end()),
                  std::vector<wxString>(c.texts.begin(), c.texts.end()));
    }
}

TEST(PatchOverlap, AFixturesOwnPartsAndAPairOfPlacedFixturesAreNamedOnce)
{
    // The fixture's own parts overlap each other; it overlaps the second placed fixture and the
    // fixture of the show.
    const Patched show(1, {Part(20, 5)});
    // The parts cover 1 to 10 and 5 to 24, sharing 5 to 10 within one fixture, which gives no
    // text. The second part reaches 20 to 24 of the show's fixture.
    const Patched first(2, {Part(1, 10), Part(5, 20)});
    const Patched second(3, {Part(8, 2)});
    const wxArrayString texts = krPatchOverlapTexts({&first, &second}, {&show, &first, &second});
    // Both placed fixtures are checked against the full list, so the pair 2 and 3 (channels 8 and
    // 9) comes up from either side. It is named once, by the fixture placed first, although three
    // of their parts are involved.
    EXPECT_EQ(std::vector<wxString>(texts.begin(), texts.end()),
              (std::vector<wxString>{"Fixture 2 is double patched with Fixture 1",
                                     "Fixture 2 is double patched with Fixture 3"}));
}
} // namespace
