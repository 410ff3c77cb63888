/*
 * Checks that gxSharedText holders of equal texts refer to one stored copy, that changing one
 * holder leaves the others alone, and that this holds while several threads take and drop the same
 * texts. Sharing is detected by comparing the addresses of the strings that Get returns.
 */
#include "Object/gxSharedText.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{
TEST(gxSharedText, EqualTextsShareOneCopyAndOthersDoNot)
{
    struct Case
    {
        const char* name;
        wxString first;
        wxString second;
        bool shared;
    };
    const Case cases[] = {
        {"equal", "GenericUniverse Type", "GenericUniverse Type", true},
        {"equal, made apart", wxString("Universe_") + "Logging", "Universe_Logging", true},
        {"differing in case", "Name", "name", false},
        {"one a prefix of the other", "Color", "Color ", false},
        {"beyond the basic plane", wxString::FromUTF8("F\xC3\xBC\xF0\x9F\x92\xA1"),
         wxString::FromUTF8("F\xC3\xBC\xF0\x9F\x92\xA1"), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const gxSharedText first(c.first);
        const gxSharedText second(c.second);
        EXPECT_EQ(first.Get(), c.first);
        EXPECT_EQ(second.Get(), c.second);
        // Equal content is not enough here: the addresses must match for equal texts and differ
        // for all others.
        EXPECT_EQ(&first.Get() == &second.Get(), c.shared);
    }
}

TEST(gxSharedText, TheEmptyTextHoldsNothing)
{
    const gxSharedText none;
    const gxSharedText empty{wxString()};
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(none.Get().empty());
    // A default holder and one made from an empty string return the very same string object.
    EXPECT_EQ(&none.Get(), &empty.Get());
}

// A holder given another text lets its old one go; the others keep theirs unchanged.
TEST(gxSharedText, ANewTextForOneHolderLeavesTheOthersAlone)
{
    gxSharedText a(wxString("Enable Logging"));
    gxSharedText b = a;
    const gxSharedText c(wxString("Enable Logging"));
    // Only a moves to the new text. b was copied from a and c was made separately, yet both still
    // share the old copy.
    a = wxString("Minimum Log Time");
    EXPECT_EQ(a.Get(), "Minimum Log Time");
    EXPECT_EQ(b.Get(), "Enable Logging");
    EXPECT_EQ(&b.Get(), &c.Get());
    b = wxString();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(c.Get(), "Enable Logging");
}

// Texts let go by their last holder on one thread while others share the same texts: every
// holder always reads its own text.
TEST(gxSharedText, ThreadsShareAndLetGoOfTheSameTexts)
{
    const std::vector<wxString> texts = {"Generic", "Plan view", "Universe Logging", "Info"};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&texts, t] {
            for (int round = 0; round < 5000; ++round)
            {
                // The offset by t makes the threads start on different texts: in round 0 they take
                // entries 0, 1, 2 and 3. As they drift apart they meet on the same ones.
                const wxString& text = texts[static_cast<size_t>(round + t) % texts.size()];
                auto held = std::make_unique<gxSharedText>(text);
                ASSERT_EQ(held->Get(), text);
                // Dropping the holder in every round lets a text lose its last holder often, just
                // as another thread may be asking for it.
                held.reset();
            }
        });
    }
    // The threads refer to the local texts, so they must finish before the function returns.
    for (std::thread& thread : threads)
        thread.join();
    // A text can be taken again after every earlier holder has let it go.
    const gxSharedText after(texts[0]);
    EXPECT_EQ(after.Get(), texts[0]);
}
} // namespace
