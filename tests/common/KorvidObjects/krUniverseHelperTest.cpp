/*
 * Checks how universe texts, universe numbers and universe objects are turned into one another,
 * and which colour goes with a running number. The parsing and writing tests run tables of cases,
 * and each row first sets the global settings its result depends on. Both the static calls and a
 * helper object holding the same data must agree. The fixture adds two universes before each of
 * its tests, and these take part in parsing too, because a text that equals a universe's name wins
 * over the other rules.
 */
#include "TestSupport.h"
#include "UniverseTestSupport.h"

#include "KorvidObjects/krUniverseHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Put into the output variables before a call, so that a row can show which of them a failed parse
// leaves alone. No row expects it as a real type or index.
constexpr int kUnchanged = 4711;
// These two name the values of g_ArtNetHex. Hexadecimal Art-Net texts give the index itself,
// decimal ones count from one: "0A" and "11" both mean index 10.
constexpr bool kHex = true;
constexpr bool kDecimal = false;

// The show holds "Front" (sACN 3) and a universe named "5 sACN" that is really Art-Net 5.
class UniverseHelperTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the show's own set-up has to be called here by
        // hand.
        UniverseShow::SetUp();
        front = AddUniverse(3, krUNIVERSE_SACN, "Front");
        // The name contradicts the type on purpose: read by its keyword, "5 sACN" would be sACN 5,
        // so only a match by name can give Art-Net 5.
        misnamed = AddUniverse(5, krUNIVERSE_ARTNET, "5 sACN");
    }

    krUniverse* front = nullptr;
    krUniverse* misnamed = nullptr;
};

struct ParseCase
{
    const char* text;
    bool artNetHex;
    // The type for a text that names none. Rows such as "s12" set a different one here, so a
    // parser that falls back to the default too early is noticed.
    int standardType;
    // The expected return value. False does not mean that both outputs stay untouched: "sACN 12"
    // fails but still sets the type to sACN, and an empty text fails with both set to
    // krUNIVERSE_NONE.
    bool parsed;
    int type;
    int index;
};

TEST_F(UniverseHelperTest, ParsesUniverseTextsInRuleOrder)
{
    // Decimal Art-Net has no universe 0, so "a0" fails there but gives index 0 in hexadecimal.
    // "sACN 12" fails because "sACN", not a number, stands before its last blank, and "12sACN"
    // because it has no blank. "99999999999" does not fit a 32-bit int.
    const ParseCase cases[] = {
        // Exact universe names come first, case-sensitive, after trimming.
        {"Front", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SACN, 3},
        {"  Front ", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SACN, 3},
        {"5 sACN", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_ARTNET, 5},
        {"front", kHex, krUNIVERSE_SACN, false, krUNIVERSE_SACN, kUnchanged},
        // The case-sensitive keywords; the number stands before the last blank, after "(".
        {"12 sACN", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SACN, 12},
        {"  12 sACN  ", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SACN, 12},
        {"Stage left (12 sACN)", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SACN, 12},
        {"5 Shownet", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SHOWNET, 5},
        {"0A Art-Net", kHex, krUNIVERSE_SACN, true, krUNIVERSE_ARTNET, 10},
        {"11 Art-Net", kDecimal, krUNIVERSE_SACN, true, krUNIVERSE_ARTNET, 10},
        {"0 Art-Net", kDecimal, krUNIVERSE_SACN, false, krUNIVERSE_ARTNET, kUnchanged},
        {"sACN 12", kHex, krUNIVERSE_ARTNET, false, krUNIVERSE_SACN, kUnchanged},
        {"12sACN", kHex, krUNIVERSE_ARTNET, false, krUNIVERSE_SACN, kUnchanged},
        {"12 sACNx", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SACN, 12},
        // Other capitals are no keyword: the whole text is then a number of the default type.
        {"5 ShowNet", kHex, krUNIVERSE_SACN, false, krUNIVERSE_SACN, kUnchanged},
        {"12 SACN", kHex, krUNIVERSE_SHOWNET, false, krUNIVERSE_SHOWNET, kUnchanged},
        // First letters.
        {"s12", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SACN, 12},
        {"S12", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SACN, 12},
        {"n5", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SHOWNET, 5},
        {"N5", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_SHOWNET, 5},
        {"a0A", kHex, krUNIVERSE_SACN, true, krUNIVERSE_ARTNET, 10},
        {"A0a", kHex, krUNIVERSE_SACN, true, krUNIVERSE_ARTNET, 10},
        {"a11", kDecimal, krUNIVERSE_SACN, true, krUNIVERSE_ARTNET, 10},
        {"a0", kDecimal, krUNIVERSE_SACN, false, krUNIVERSE_ARTNET, kUnchanged},
        {"a0", kHex, krUNIVERSE_SACN, true, krUNIVERSE_ARTNET, 0},
        {"s", kHex, krUNIVERSE_ARTNET, false, krUNIVERSE_SACN, kUnchanged},
        {"s12x", kHex, krUNIVERSE_ARTNET, false, krUNIVERSE_SACN, kUnchanged},
        {"s-5", kHex, krUNIVERSE_ARTNET, false, krUNIVERSE_SACN, kUnchanged},
        {"ag", kHex, krUNIVERSE_SACN, false, krUNIVERSE_ARTNET, kUnchanged},
        // "-" is no universe.
        {"-", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_NONE, krUNIVERSE_NONE},
        {" - ", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_NONE, krUNIVERSE_NONE},
        // Empty texts.
        {"", kHex, krUNIVERSE_ARTNET, false, krUNIVERSE_NONE, krUNIVERSE_NONE},
        {"   ", kHex, krUNIVERSE_ARTNET, false, krUNIVERSE_NONE, krUNIVERSE_NONE},
        // A bare number is of the default type.
        {"12", kHex, krUNIVERSE_SACN, true, krUNIVERSE_SACN, 12},
        {"12", kHex, krUNIVERSE_SHOWNET, true, krUNIVERSE_SHOWNET, 12},
        {"0A", kHex, krUNIVERSE_ARTNET, true, krUNIVERSE_ARTNET, 10},
        {"11", kDecimal, krUNIVERSE_ARTNET, true, krUNIVERSE_ARTNET, 10},
        {"0", kDecimal, krUNIVERSE_ARTNET, false, krUNIVERSE_ARTNET, kUnchanged},
        {"99999999999", kHex, krUNIVERSE_SACN, false, krUNIVERSE_SACN, kUnchanged},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(wxString::Format("\"%s\" %s, default type %d", c.text,
                                      c.artNetHex ? "hex" : "decimal", c.standardType));
        // Both settings are global, so every row sets both and none depends on the row before it.
        g_ArtNetHex = c.artNetHex;
        g_StandardUniverseType = c.standardType;
        int type = kUnchanged;
        int index = kUnchanged;
        EXPECT_EQ(krUniverseHelper::ToTypeAndIndex(c.text, type, index), c.parsed);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(index, c.index);

        // Fresh variables, so that results left by the static call cannot pass for those of the
        // object.
        int heldType = kUnchanged;
        int heldIndex = kUnchanged;
        EXPECT_EQ(krUniverseHelper(wxString(c.text)).ToTypeAndIndex(heldType, heldIndex), c.parsed);
        EXPECT_EQ(heldType, c.type);
        EXPECT_EQ(heldIndex, c.index);
    }
}

struct TextCase
{
    int type;
    int index;
    bool artNetHex;
    const char* text;
    // The number alone, written even where the text is "-": the unknown type 7 with index 3 still
    // gives "3". Hexadecimal numbers have at least two digits, so 0 is "00" and 300 is "12C".
    const char* number;
};

TEST_F(UniverseHelperTest, WritesUniverseTextsThatReadBack)
{
    // Do not add sACN 5 here: its text "5 sACN" is the name of the fixture's Art-Net universe and
    // would read back as that one.
    const TextCase cases[] = {
        {krUNIVERSE_SACN, 12, kHex, "12 sACN", "12"},
        {krUNIVERSE_SHOWNET, 5, kHex, "5 Shownet", "5"},
        {krUNIVERSE_ARTNET, 10, kHex, "0A Art-Net", "0A"},
        {krUNIVERSE_ARTNET, 0, kHex, "00 Art-Net", "00"},
        {krUNIVERSE_ARTNET, 300, kHex, "12C Art-Net", "12C"},
        {krUNIVERSE_ARTNET, 10, kDecimal, "11 Art-Net", "11"},
        {krUNIVERSE_ARTNET, 0, kDecimal, "1 Art-Net", "1"},
        {krUNIVERSE_SACN, -1, kHex, "-", "-1"},
        {krUNIVERSE_NONE, krUNIVERSE_NONE, kHex, "-", "-1"},
        {7, 3, kHex, "-", "3"},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(wxString::Format("type %d index %d %s", c.type, c.index,
                                      c.artNetHex ? "hex" : "decimal"));
        g_ArtNetHex = c.artNetHex;
        EXPECT_EQ(krUniverseHelper::ToString(c.type, c.index), c.text);
        EXPECT_EQ(krUniverseHelper(c.type, c.index).ToString(), c.text);
        EXPECT_EQ(krUniverseHelper::GetUniverseID(c.type, c.index), c.number);
        // Several pairs share the text "-", such as sACN -1 and type 7 with index 3, so it cannot
        // lead back to the pair it came from.
        if (wxString(c.text) == "-")
            continue;
        int type = kUnchanged;
        int index = kUnchanged;
        EXPECT_TRUE(krUniverseHelper::ToTypeAndIndex(c.text, type, index));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(index, c.index);
    }
    EXPECT_EQ(krUniverseHelper().ToString(), "-");
}

TEST(UniverseHelperPalette, HoldsEighteenColoursAndWrapsAround)
{
    const std::vector<wxColour> palette = {
        {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {0, 255, 255},   {255, 0, 255},
        {255, 255, 0},   {255, 255, 127}, {255, 127, 255}, {127, 255, 255}, {0, 255, 127},
        {0, 127, 255},   {255, 0, 127},   {255, 127, 255}, {127, 0, 255},   {127, 255, 0},
        {255, 127, 127}, {127, 255, 127}, {127, 127, 255},
    };
    // Stops the test here if the sizes differ, as the loop below would otherwise read past the end
    // of the expected colours.
    ASSERT_EQ(palette.size(), static_cast<size_t>(krUniverseHelper::kPaletteSize));
    for (int n = 0; n < krUniverseHelper::kPaletteSize; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(krUniverseHelper::GetStdColor(n), palette[static_cast<size_t>(n)]);
        EXPECT_EQ(krUniverseHelper::GetStdColor(n + 18), palette[static_cast<size_t>(n)]);
        EXPECT_EQ(krUniverseHelper::GetStdColor(n).Alpha(), 255);
    }
    // The expected values match a C++ remainder, which keeps the sign: -1 and -17 stay negative
    // and give black, while -18 leaves 0 and gives the first colour.
    EXPECT_EQ(krUniverseHelper::GetStdColor(-1), wxColour(0, 0, 0));
    EXPECT_EQ(krUniverseHelper::GetStdColor(-17), wxColour(0, 0, 0));
    EXPECT_EQ(krUniverseHelper::GetStdColor(-18), wxColour(255, 0, 0));
}

TEST_F(UniverseHelperTest, FindsAndNamesUniversesOfAList)
{
    const gxObjectWithPropertiesPool* list = g_UniverseList->GetPool();

    EXPECT_EQ(krUniverseHelper::GetUniverse(list, krUNIVERSE_SACN, 3), front);
    // Type and index must both match: index 3 exists, but as sACN.
    EXPECT_EQ(krUniverseHelper::GetUniverse(list, krUNIVERSE_ARTNET, 3), nullptr);
    EXPECT_EQ(krUniverseHelper::GetUniverse(list, krUNIVERSE_NONE, 3), nullptr);
    EXPECT_EQ(krUniverseHelper::GetUniverse(list, krUNIVERSE_SACN, krUNIVERSE_NONE), nullptr);
    EXPECT_EQ(krUniverseHelper::GetUniverse(list, "Front"), front);
    EXPECT_EQ(krUniverseHelper::GetUniverse(list, "s3"), front);
    // The name decides here as well, so the Art-Net universe is found although the text reads like
    // sACN.
    EXPECT_EQ(krUniverseHelper::GetUniverse(list, "5 sACN"), misnamed);
    EXPECT_EQ(krUniverseHelper::GetUniverse(list, "-"), nullptr);
    EXPECT_EQ(krUniverseHelper::GetUniverse(list, "sACN 3"), nullptr);

    EXPECT_EQ(krUniverseHelper::GetUniverseName(list, krUNIVERSE_SACN, 3), "Front");
    // Without such a universe the name is the written text of type and index; a text that cannot
    // be parsed gives an empty name.
    EXPECT_EQ(krUniverseHelper::GetUniverseName(list, krUNIVERSE_SACN, 7), "7 sACN");
    EXPECT_EQ(krUniverseHelper::GetUniverseName(list, "3 sACN"), "Front");
    EXPECT_EQ(krUniverseHelper::GetUniverseName(list, "n7"), "7 Shownet");
    EXPECT_EQ(krUniverseHelper::GetUniverseName(list, "sACN 3"), "");

    // The number and type in brackets are added only to a universe found in the list, so a missing
    // one does not show its number twice.
    EXPECT_EQ(krUniverseHelper::GetExtendedUniverseName(list, krUNIVERSE_SACN, 3),
              "Front (3 sACN)");
    EXPECT_EQ(krUniverseHelper::GetExtendedUniverseName(list, krUNIVERSE_SACN, 7), "7 sACN");
}
} // namespace
