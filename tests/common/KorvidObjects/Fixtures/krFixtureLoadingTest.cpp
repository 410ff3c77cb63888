/*
 * Checks that fixtures survive a trip through the show file's XML: what saving writes, what
 * loading rebuilds, and what happens to records whose type the library lacks. The tests build
 * fixtures in a pool, save them to an XML section or parse one from text, load that section and
 * compare properties or text. Saving and loading go through static krFixture calls, with global
 * settings, a log observer and a dialog runner around them. These outlive a single test, so
 * teardown resets them.
 */
#include "FixtureTestSupport.h"

#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krPickFixturesRunner.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

using namespace krTest;

namespace
{
// Answers the "Pick Fixtures" dialog with the picks it is given and keeps what it was asked.
class PickAnswers : public krPickFixturesRunner
{
public:
    // One answer per type offered, in the order of the dialog's rows. An empty string leaves that
    // type unmatched.
    explicit PickAnswers(std::vector<wxString> answers) : m_answers(std::move(answers)) {}

    wxArrayString Run(wxWindow* parent, const wxString& title, const wxArrayString& names,
                      const wxArrayString& picks) override
    {
        // Recorded before answering, so a test can check both how often the dialog came up and
        // what it showed.
        asked.push_back({title, names, parent});
        wxArrayString result = picks;
        // Stops at the shorter list. With two picks and one answer, the first pick is replaced and
        // the second stays as proposed; surplus answers are ignored.
        for (size_t i = 0; i < result.size() && i < m_answers.size(); ++i)
            result[i] = m_answers[i];
        return result;
    }

    struct Asked
    {
        wxString title;
        wxArrayString names;
        wxWindow* parent;
    };
    std::vector<Asked> asked;

private:
    std::vector<wxString> m_answers;
};

class krFixtureLoadingTest : public FixtureShow
{
protected:
    void SetUp() override
    {
        FixtureShow::SetUp();
        // The lambda captures this test object, so TearDown has to remove it before the object is
        // destroyed. Messages logged without the alert flag are dropped, which lets a test count
        // just what the user is told.
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool alert) {
            if (alert)
                alerts.push_back(text);
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        krSetPickFixturesRunner(nullptr);
        // Unmatched elements are held statically by krFixture and written back on save, so
        // leftovers would show up in the next test's section.
        krFixture::ClearUnmatchedElements();
        g_SaveRDMMatch = false;
        FixtureShow::TearDown();
    }

    // The Fixtures section as a file holds it.
    static std::unique_ptr<wxXmlNode> SaveSection()
    {
        auto section = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "Fixtures");
        krFixture::SaveFixtures(section.get());
        return section;
    }

    // Gives one element with its children as text, without its siblings, since copying a wxXmlNode
    // leaves those behind.
    static wxString Text(const wxXmlNode& element)
    {
        wxXmlDocument document;
        // The document owns and deletes its root, so it gets a copy and the caller's element stays
        // intact.
        document.SetRoot(new wxXmlNode(element));
        wxStringOutputStream out;
        document.Save(out, wxXML_NO_INDENTATION);
        // Cuts the XML declaration, which is the first line, so expected strings start at the
        // element itself.
        return out.GetString().AfterFirst('\n');
    }

    static std::unique_ptr<wxXmlNode> Parse(const wxString& text)
    {
        // Callers pass a bare element; the declaration that Text cuts off is put back here.
        wxStringInputStream in("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text);
        wxXmlDocument document(in);
        // A fatal ASSERT needs a function returning void, so bad XML is recorded as a failure and
        // the function still returns.
        EXPECT_TRUE(document.IsOk());
        // Detaching hands the root over to the caller; otherwise it would be deleted together with
        // the local document.
        return std::unique_ptr<wxXmlNode>(document.DetachRoot());
    }

    // Keeps the pool's order, which the tests rely on when they index the result. Other objects,
    // such as network nodes, are skipped by the cast.
    std::vector<krFixture*> Fixtures()
    {
        std::vector<krFixture*> fixtures;
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* fixture = dynamic_cast<krFixture*>(object))
                fixtures.push_back(fixture);
        return fixtures;
    }

    std::vector<wxString> alerts;
};

TEST_F(krFixtureLoadingTest, ATwoPartFixtureIsWrittenAsItsPropertiesAndItsPartsInReverse)
{
    for (const bool saved : {false, true})
    {
        SCOPED_TRACE(saved ? "RDM matches saved" : "RDM matches not saved");
        g_SaveRDMMatch = saved;
        // The dash leaves the second part unpatched. It is written first, as Gobo with Patch_Mode
        // -1, and the Intensity part at 1.10 follows with Universe 1 and Address 10.
        krFixture& fixture = AddFixture(4, "1.10,-", "Spot", "Two");
        fixture.SetRdmUidText("0102-03040506");
        fixture.ColorProperty().SetValue(wxColour(10, 20, 30));
        fixture.SetPosition(-500, -250, false);
        std::unique_ptr<wxXmlNode> section = SaveSection();
        const wxString rdm = saved ? " RDM_UID=\"0102-03040506\"" : "";
        EXPECT_EQ(Text(*section),
                  "<Fixtures><Fixture><Generic ID=\"4\" Name=\"New Fixture\" Location=\"\" "
                  "Note=\"\" Info=\"\" Description=\"Fixture\" Manufacturer=\"Test\" "
                  "Type=\"Spot\" Mode=\"Two\"" +
                      rdm +
                      " Partner=\"\" MVR_UID=\"\"/><Plan_view Color=\"(10,20,30)\"><Position "
                      "x=\"-500.00\" y=\"-250.00\"/></Plan_view><Patch_Information><Patch><Gobo "
                      "Patch_Mode=\"-1\"/><Intensity Patch_Mode=\"0\" Universe=\"1\" "
                      "Universe_Type=\"0\" Address=\"10\"/></Patch></Patch_Information>"
                      "</Fixture></Fixtures>\n");
        // Without this the second pass would save two fixtures and the text would not match.
        RemoveFixtures();
    }
}

TEST_F(krFixtureLoadingTest, FixturesComeBackWithTheirPatchParametersAndIndexes)
{
    AddFixture(3, "1.1", "Wash", "Basic");
    AddFixture(1, "2.1,3.B.1,2.20", "Bar", "Split");
    AddNode<krNetworkItem>(3, "Node");
    std::unique_ptr<wxXmlNode> section = SaveSection();
    // Copied as strings before the fixtures are removed, in the order they were added: saved[0]
    // belongs to ID 3 and saved[1] to ID 1.
    std::vector<wxString> saved;
    for (krFixture* fixture : Fixtures())
        saved.push_back(fixture->PatchInformation().GetValueString());
    RemoveFixtures();

    krFixture::LoadFixtures(section.get());
    const std::vector<krFixture*> loaded = Fixtures();
    ASSERT_EQ(loaded.size(), 2u);
    // Sorted by ID when written, read in file order.
    EXPECT_EQ(loaded[0]->GetFixtureID(), 1);
    EXPECT_EQ(loaded[1]->GetFixtureID(), 3);
    // The indexes cross over because loading follows the ID order of the file, not the order of
    // adding.
    EXPECT_EQ(loaded[0]->PatchInformation().GetValueString(), saved[1]);
    EXPECT_EQ(loaded[1]->PatchInformation().GetValueString(), saved[0]);
    EXPECT_EQ(loaded[0]->GetParameters().size(), 12u);
    EXPECT_EQ(loaded[1]->GetSpecialIndex(krFixture::kIntensity), 0);
    EXPECT_EQ(loaded[0]->IDProperty().GetFlags(), 0x840);
    EXPECT_EQ(loaded[1]->GetParameters()[4]->GetChannelIndex(), 4);
    EXPECT_EQ(loaded[0]->GetSubscribedUniverses().size(), 1u);
    // Saving what was just loaded has to give the same text, which also covers properties not
    // checked one by one above.
    EXPECT_EQ(Text(*SaveSection()), Text(*section));
}

// Fixtures of types the library lacks are offered once per type, in the order first met; the
// picked ones load after the known ones under the picked type. Fixtures of a type left
// unmatched were once dropped, and gone from the show at its next save: they are now kept as
// read and written back, and the user is told once.
TEST_F(krFixtureLoadingTest, MissingTypesArePickedOrKeptAsTheyAre)
{
    AddFixture(1, "1.1");
    AddFixture(2, "1.7");
    AddFixture(3, "1.13");
    AddFixture(4, "1.19");
    AddFixture(5, "1.25", "Spot", "Two");
    std::unique_ptr<wxXmlNode> section = SaveSection();
    wxXmlNode* element = section->GetChildren();
    // Elements 0 to 2 become type Gone and element 3 becomes Lost with an empty mode. The fifth, a
    // Spot, keeps a type the library knows.
    for (int i = 0; i < 4; ++i, element = element->GetNext())
    {
        wxXmlNode* generic = element->GetChildren();
        generic->DeleteAttribute("Type");
        generic->AddAttribute("Type", i < 3 ? "Gone" : "Lost");
        if (i == 3)
        {
            generic->DeleteAttribute("Mode");
            generic->AddAttribute("Mode", "");
        }
    }
    // Taken after the edits, because AddAttribute appends and so changes the attribute order that
    // has to be written back.
    const wxString keptText = Text(*section->GetChildren()->GetNext()->GetNext()->GetNext());
    RemoveFixtures();

    auto answers = std::make_unique<PickAnswers>(std::vector<wxString>{"Test?Wash?Basic", ""});
    // Ownership moves to krSetPickFixturesRunner on the next line, so this plain pointer is kept
    // to read the record afterwards.
    PickAnswers* runner = answers.get();
    krSetPickFixturesRunner(std::move(answers));
    krFixture::LoadFixtures(section.get());

    ASSERT_EQ(runner->asked.size(), 1u);
    EXPECT_EQ(runner->asked[0].title, "Pick Fixtures");
    EXPECT_EQ(runner->asked[0].parent, nullptr);
    ASSERT_EQ(runner->asked[0].names.size(), 2u);
    EXPECT_EQ(runner->asked[0].names[0], "Test Gone Basic");
    // An empty mode leaves no trailing space in the name shown.
    EXPECT_EQ(runner->asked[0].names[1], "Test Lost");

    const std::vector<krFixture*> loaded = Fixtures();
    ASSERT_EQ(loaded.size(), 4u);
    std::vector<int> ids;
    for (krFixture* fixture : loaded)
        ids.push_back(fixture->GetFixtureID());
    // Fixture 5 comes first as its type is known, then the three picked ones in file order.
    // Fixture 4 was left unmatched and is not in the pool.
    EXPECT_EQ(ids, (std::vector<int>{5, 1, 2, 3}));
    EXPECT_EQ(loaded[1]->TypeProperty().GetValue(), "Wash");
    EXPECT_EQ(loaded[1]->GetParameters().size(), 6u);
    EXPECT_EQ(loaded[3]->PatchInformation().GetValueString(), "1 sACN.13");

    ASSERT_EQ(alerts.size(), 1u);
    // The number in brackets matches the one fixture kept under that type.
    EXPECT_TRUE(alerts[0].Contains("Test Lost (1)")) << alerts[0];
    std::unique_ptr<wxXmlNode> resaved = SaveSection();
    wxXmlNode* last = resaved->GetChildren();
    // The kept record is written after the loaded ones, even though its ID 4 is lower than 5.
    while (last->GetNext())
        last = last->GetNext();
    EXPECT_EQ(Text(*last), keptText);
}

TEST_F(krFixtureLoadingTest, APartnerTextPairsWithTheNodeOfItsAddress)
{
    auto& node = AddNode<krNetworkItem>(3, "Node");
    // The address must be set before loading, since the pairing is expected as soon as
    // LoadFixtures returns.
    node.IPAddressProperty().SetValue("10.0.0.5");
    std::unique_ptr<wxXmlNode> section = Parse(
        "<Fixtures><Fixture><Generic ID=\"2\" Manufacturer=\"Test\" Type=\"Wash\" Mode=\"Basic\" "
        "Partner=\"IP: 10.0.0.5, Old name\"/></Fixture><Fixture><Generic ID=\"3\" "
        "Manufacturer=\"Test\" Type=\"Wash\" Mode=\"Basic\" Partner=\"IP: 10.0.0.6, "
        "Gone\"/></Fixture></Fixtures>");
    krFixture::LoadFixtures(section.get());
    const std::vector<krFixture*> loaded = Fixtures();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->GetHybridPartner(), &node);
    EXPECT_EQ(node.GetHybridPartner(), loaded[0]);
    EXPECT_EQ(loaded[0]->PartnerProperty().GetValue(), "IP: 10.0.0.5, Node");
    EXPECT_EQ(loaded[1]->GetHybridPartner(), nullptr);
    EXPECT_EQ(loaded[1]->PartnerProperty().GetValue(), "IP: 10.0.0.6, Gone");
}

TEST_F(krFixtureLoadingTest, RdmUidTextsAreReadAsNotPresentUntilTheirDeviceIsFound)
{
    g_SaveRDMMatch = true;
    // The asterisk is added once and not doubled if already there. The UID is found behind a
    // prefix such as "Pending", and text without one gives 0 but is still kept.
    const struct
    {
        const char* written;
        const char* read;
        unsigned long long uid;
    } cases[] = {
        {"0102-03040506", "0102-03040506*", 0x010203040506ULL},
        {"0102-03040506*", "0102-03040506*", 0x010203040506ULL},
        {"Pending 0A0B-0C0D0E0F", "Pending 0A0B-0C0D0E0F*", 0x0A0B0C0D0E0FULL},
        {"no uid", "no uid*", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        std::unique_ptr<wxXmlNode> section =
            Parse(wxString("<Fixtures><Fixture><Generic Manufacturer=\"Test\" Type=\"Wash\" "
                           "Mode=\"Basic\" RDM_UID=\"") +
                  c.written + "\"/></Fixture></Fixtures>");
        krFixture::LoadFixtures(section.get());
        ASSERT_EQ(Fixtures().size(), 1u);
        krFixture& fixture = *Fixtures()[0];
        EXPECT_EQ(fixture.RdmUidProperty().GetValue(), c.read);
        EXPECT_EQ(fixture.GetRdmUid(), c.uid);
        EXPECT_FALSE(fixture.RdmUidProperty().HasFlag(gxPROP_HIDDEN));
        // A record without a Description once left a fixture that no filter of fixtures found.
        EXPECT_EQ(fixture.GetPropertyStringByLabel("Description"), "Fixture");
        RemoveFixtures();
    }
}

// Parts of one name were once all read from the first element of that name; each now gets its
// own.
TEST_F(krFixtureLoadingTest, PartsOfOneNameKeepTheirOwnPatch)
{
    // Three different addresses, so reading every part from one element would show up as the same
    // address repeated.
    AddFixture(1, "1.1,1.20,2.5", "Cells", "Three");
    std::unique_ptr<wxXmlNode> section = SaveSection();
    RemoveFixtures();
    krFixture::LoadFixtures(section.get());
    ASSERT_EQ(Fixtures().size(), 1u);
    EXPECT_EQ(Fixtures()[0]->PatchInformation().GetValueString(),
              "1 sACN.1 | 1 sACN.20 | 2 sACN.5");
}
} // namespace
