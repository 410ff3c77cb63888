// The tool object as the show file and the tool bar know it: its properties in their order, its
// ID, its element in the Tools section, the loader, and the legacy pictures of older shows.
#include "ToolTestSupport.h"

#include "CustomControls/gxSvgIcon.h"
#include "EventRecorder.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "Platform/krPlatform.h"
#include "KorvidObjects/krToolPictures.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

using namespace krTest;

namespace
{
// Works on a pool of its own that g_Pool points to, without fixtures or universes: these tests
// read, write and load tools but do not run them.
class ToolObjectTest : public testing::Test
{
protected:
    void SetUp() override { g_Pool = &pool; }
    void TearDown() override { pool.RemoveAll(false, true, false); }

    // Sets the ID before the tool enters the pool. The pool then holds the raw pointer, and the
    // tests take a tool out through the pool instead of deleting it.
    krToolObject& AddTool(unsigned int id)
    {
        auto* tool = new krToolObject;
        tool->IDProperty().SetValue(id);
        pool.PushBack(tool, false, false);
        return *tool;
    }

    // The tool read back from its own element.
    static std::unique_ptr<krToolObject> ReadBack(krToolObject& tool)
    {
        // The text has a Tools root with one Tool in it, so the root's first child is passed on.
        // Tests that parse a bare Tool element pass the root itself. The tool read is not put into
        // the pool.
        ToolsSection section(ToolsText({&tool}));
        auto read = std::make_unique<krToolObject>();
        read->LoadFromXml(section.Root()->GetChildren());
        return read;
    }

    gxPool pool{1000};
};

TEST_F(ToolObjectTest, PropertiesInTheirOrderWithNamesFlagsAndInitialValues)
{
    struct Row
    {
        const char* name;
        const char* label;
        int flags;
        const char* value;
    };
    // A name is the category followed by the label, except for the ID, whose name is
    // GenericToolID. The labels, odd spellings such as "Univeser Type" included, become the
    // attribute names of the show file, so correcting one would stop older shows from being read.
    // Rows with the same name and label are the categories.
    const Row rows[] = {
        {"Generic", "Generic", 0, ""},
        {"GenericToolID", "ID", gxPROP_UNIQUE, "1"},
        {"GenericName", "Name", 0, ""},
        {"GenericDescription", "Description", 0, "Tool"},
        {"GenericBitmap", "Bitmap", 0, "0"},
        {"GenericSVG Image Name", "SVG Image Name", 0, ""},
        {"GenericConfirmation", "Confirmation", 0, "no"},
        {"GenericButton Colour", "Button Colour", 0, "(150,150,150)"},
        {"GenericImage Colour", "Image Colour", 0, "(255,255,255)"},
        {"GenericTool Type", "Tool Type", 0, "0"},
        {"UniverseTool", "UniverseTool", 0, ""},
        {"UniverseToolUniverse Control String", "Universe Control String", 0, ""},
        {"UniverseToolUniverse ID", "Universe ID", 0, "0"},
        {"UniverseToolUniverse Action", "Universe Action", 0, "0"},
        {"UniverseToolUniveser Type", "Univeser Type", 0, "0"},
        {"FixtureTool", "FixtureTool", 0, ""},
        {"FixtureToolFixture Action", "Fixture Action", 0, "0"},
        {"FixtureToolSelect Type", "Select Type", 0, "0"},
        {"FixtureToolSelectNr", "SelectNr", 0, "0"},
        {"FixtureToolMacro", "Macro", 0, "Lamp On"},
        {"FixtureToolUse Fade", "Use Fade", 0, "no"},
        {"FixtureToolFade Intensity Type", "Fade Intensity Type", 0, "0"},
        {"SceneTool", "SceneTool", 0, ""},
        {"SceneToolScene Action", "Scene Action", 0, "0"},
        {"SceneToolScene ID", "Scene ID", 0, "0"},
        {"SceneToolFade Time", "Fade Time", 0, "0"},
        {"SwitchTool", "SwitchTool", 0, ""},
        {"SwitchToolPartial File", "Partial File", 0, ""},
    };
    krToolObject tool;
    const gxPropertyList& properties = *tool.GetPropertyList();
    // An assertion, because the loop takes its count from the properties and indexes the rows with
    // it.
    ASSERT_EQ(properties.size(), std::size(rows));
    for (size_t i = 0; i < properties.size(); ++i)
    {
        SCOPED_TRACE(rows[i].label);
        gxProperty& property = *properties[i];
        EXPECT_EQ(property.GetName(), rows[i].name);
        EXPECT_EQ(property.GetLabel(), rows[i].label);
        EXPECT_EQ(property.GetFlags(), rows[i].flags);
        // A category has no value of its own to compare; its empty entry in the table is just a
        // filler.
        if (!dynamic_cast<gxCategoryProperty*>(&property))
        {
            EXPECT_EQ(property.GetValueString(nullptr), rows[i].value);
        }
    }
    EXPECT_EQ(tool.GetObjectName(), "Tool");
    EXPECT_STREQ(tool.GetClassInfo()->GetClassName(), L"krToolObject");
    EXPECT_EQ(tool.GetUndoController(), g_UndoController);
    EXPECT_TRUE(tool.FixtureIDs().empty());
    EXPECT_FALSE(tool.GetLegacyPicture().IsOk());
    EXPECT_FALSE(tool.IsConfirmationPending());
}

// The show file stores the number of a choice, not its label: Fixture_Action="3" means "Macro". A
// new choice therefore belongs at the end; one put in between would change what stored tools do.
TEST_F(ToolObjectTest, EachChoiceInItsOrder)
{
    krToolObject tool;
    const std::pair<gxEnumProperty*, std::vector<wxString>> lists[] = {
        {&tool.ToolTypeProperty(),
         {"Fixture", "Universe", "Scene", "Group Select", "Switch Node Config"}},
        {&tool.UniverseActionProperty(), {"Release", "Control"}},
        {&tool.UniverseTypeProperty(), {"sACN", "Art-Net", "Shownet"}},
        {&tool.FixtureActionProperty(),
         {"Release", "Default", "Lock", "Macro", "Fade Out", "Release Fade Out"}},
        {&tool.SelectTypeProperty(),
         {"All", "Group", "Fixture", "Custom Selection", "Live Selection"}},
        {&tool.FadeIntensityTypeProperty(), {"No Fade", "Fade Out", "Fade In"}},
        {&tool.SceneActionProperty(), {"Release", "Play"}},
    };
    for (const auto& [property, labels] : lists)
    {
        SCOPED_TRACE(property->GetLabel());
        const wxPGChoices& choices = property->GetChoices();
        ASSERT_EQ(choices.GetCount(), labels.size());
        for (unsigned int i = 0; i < choices.GetCount(); ++i)
        {
            EXPECT_EQ(choices.GetLabel(i), labels[i]);
            // The value of a choice is its position, which is what lets the numbers of
            // krToolObject's enumerations be set directly.
            EXPECT_EQ(choices.GetValue(i), static_cast<int>(i));
        }
        // A new tool shows the first choice of each list, matching the initial value 0.
        EXPECT_EQ(property->GetColumnString(), labels[0]);
    }
}

TEST_F(ToolObjectTest, TheClassIsCreatedByItsName)
{
    // wxWidgets looks the class up by its registered name and gives null for an unknown one, in
    // which case the cast gives null too and the test fails.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("krToolObject"));
    EXPECT_NE(dynamic_cast<krToolObject*>(made.get()), nullptr);
}

// The ID stays within 1 .. 6000 (a value past an end wraps to the other) and is moved on, in
// the direction of the change, past the IDs of the pool's other tools; other kinds' IDs do not
// count.
TEST_F(ToolObjectTest, IDStaysWithinItsRangeAndUniqueAmongThePoolsTools)
{
    struct Case
    {
        unsigned int from;
        unsigned int to;
        unsigned int expected;
    };
    // 6000 is taken: a change to it moves on, wrapping to 1.
    const Case cases[] = {
        {1, 5999, 5999}, {1, 6000, 1}, {1, 6001, 1}, {10, 0, 5999},
        {10, 20, 22},    {30, 21, 19}, {10, 7, 7},
    };
    // With 20, 21 and 6000 taken, 10 to 20 goes up past 20 and 21 to 22, and 30 to 21 goes down
    // past 21 and 20 to 19. 10 to 0 wraps to 6000, which is taken, and goes on down to 5999. 1 to
    // 6001 wraps straight to 1, the tool's own ID, which does not count as taken.
    AddTool(20);
    AddTool(21);
    AddTool(6000);
    // A group with ID 7 in the same pool: the change from 10 to 7 must still give 7, since a group
    // does not block a tool's ID.
    auto* group = new krGroup("Front", wxArrayInt());
    group->IDProperty().SetValue(7);
    pool.PushBack(group, false, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%u to %u", c.from, c.to));
        krToolObject& tool = AddTool(c.from);
        tool.IDProperty().SetValue(c.to);
        EXPECT_EQ(tool.IDProperty().GetValue(), c.expected);
        // Removed so that the ID it ended on does not count as taken in the next case.
        pool.Remove(&tool, false, true, true);
    }
}

// The whole element of a tool, as every show file holds it: the categories last first, each
// attribute by its label, the custom selection after them.
TEST_F(ToolObjectTest, TheToolElementAsTheShowFileHoldsIt)
{
    krToolObject& tool = AddTool(12);
    // Ampersand and quotes have to be escaped in the attribute, as does the ">" of the control
    // string below.
    tool.NameProperty().SetValue("Haze & \"Fog\"");
    tool.DescriptionProperty().SetValue("Tool");
    tool.BitmapProperty().SetValue(7);
    // Given with a folder, but just the file name goes into the element.
    tool.SVGImageNameProperty().SetValue("/Users/someone/icons/smoke-line.svg");
    tool.ConfirmationProperty().SetValue(true);
    tool.ButtonColourProperty().SetValue(wxColour(10, 20, 30));
    tool.ImageColourProperty().SetValue(wxColour(40, 50, 60));
    // The type decides what a run does, not what is saved: the settings of the other tool types
    // are written as well and so survive a change of type.
    tool.ToolTypeProperty().SetValue(krToolObject::kFixtureTool);
    tool.UniverseControlStringProperty().SetValue("1 > 10 @ 50");
    tool.UniverseIDProperty().SetValue(3);
    tool.UniverseActionProperty().SetValue(krToolObject::kControlUniverse);
    tool.UniverseTypeProperty().SetValue(krUNIVERSE_ARTNET);
    tool.FixtureActionProperty().SetValue(krToolObject::kRunMacro);
    // Needed for the list of fixture IDs to be written at all; the other select types leave it
    // out.
    tool.SelectTypeProperty().SetValue(krToolObject::kSelectCustom);
    tool.SelectNrProperty().SetValue(4);
    tool.MacroProperty().SetValue("Lamp Off");
    tool.UseFadeProperty().SetValue(true);
    tool.FadeIntensityTypeProperty().SetValue(krToolObject::kFadeIntensityIn);
    tool.SceneActionProperty().SetValue(krToolObject::kPlayScene);
    tool.SceneIDProperty().SetValue(9);
    tool.FadeTimeProperty().SetValue(2500);
    tool.PartialFileProperty().SetValue("/shows/rig.krl");
    // The IDs keep the order they were given in. The largest, 4294967295, is written as -1, the
    // same 32 bits read as a signed number.
    tool.FixtureIDs() = {7, 4294967295u, 3};

    // Attributes use the labels with spaces turned into underscores, so GenericToolID appears as
    // ID. A switched-on flag is "True" here, unlike the "no" that the property shows as its text
    // when it is off. Any difference in this text is a change of the file format.
    EXPECT_EQ(ToolsText({&tool}),
              "<Tools><Tool>"
              "<SwitchTool Partial_File=\"/shows/rig.krl\"/>"
              "<SceneTool Scene_Action=\"1\" Scene_ID=\"9\" Fade_Time=\"2500\"/>"
              "<FixtureTool Fixture_Action=\"3\" Select_Type=\"3\" SelectNr=\"4\" "
              "Macro=\"Lamp Off\" Use_Fade=\"True\" Fade_Intensity_Type=\"2\"/>"
              "<UniverseTool Universe_Control_String=\"1 &gt; 10 @ 50\" Universe_ID=\"3\" "
              "Universe_Action=\"1\" Univeser_Type=\"1\"/>"
              "<Generic ID=\"12\" Name=\"Haze &amp; &quot;Fog&quot;\" Description=\"Tool\" "
              "Bitmap=\"7\" SVG_Image_Name=\"smoke-line.svg\" Confirmation=\"True\" "
              "Button_Colour=\"(10,20,30)\" Image_Colour=\"(40,50,60)\" Tool_Type=\"0\"/>"
              "<FixtureIDs><Fixture ID=\"7\"/><Fixture ID=\"-1\"/><Fixture ID=\"3\"/></FixtureIDs>"
              "</Tool></Tools>");
}

TEST_F(ToolObjectTest, EveryValueComesBackFromTheElement)
{
    // The icon name is left empty on purpose of the comparison below: a path would come back under
    // the resources folder and need not equal the one written.
    krToolObject tool;
    tool.IDProperty().SetValue(12);
    tool.NameProperty().SetValue("Blackout");
    tool.BitmapProperty().SetValue(4);
    tool.ConfirmationProperty().SetValue(true);
    tool.ButtonColourProperty().SetValue(wxColour(10, 20, 30));
    tool.ToolTypeProperty().SetValue(krToolObject::kSceneTool);
    tool.UniverseTypeProperty().SetValue(krUNIVERSE_SHOWNET);
    tool.SelectTypeProperty().SetValue(krToolObject::kSelectCustom);
    tool.FadeTimeProperty().SetValue(4000);
    tool.PartialFileProperty().SetValue("/shows/rig.krl");
    tool.FixtureIDs() = {7, 4294967295u, 3};

    const std::unique_ptr<krToolObject> read = ReadBack(tool);
    gxPropertyList& written = *tool.GetPropertyList();
    gxPropertyList& readList = *read->GetPropertyList();
    ASSERT_EQ(readList.size(), written.size());
    // Compared as text, property by property, which covers the ones left at their initial values
    // as well as those set above.
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(readList[i]->GetValueString(nullptr), written[i]->GetValueString(nullptr))
            << written[i]->GetName();
    // Compared apart, because the fixture IDs are not a property and so do not appear in the list.
    EXPECT_EQ(read->FixtureIDs(), (std::vector<uint32_t>{7, 4294967295u, 3}));
}

TEST_F(ToolObjectTest, TheFixtureListIsWrittenOnlyForACustomSelectionWithEntries)
{
    struct Case
    {
        int selectType;
        std::vector<uint32_t> ids;
        bool written;
    };
    const Case cases[] = {
        {krToolObject::kSelectCustom, {5}, true},   {krToolObject::kSelectCustom, {}, false},
        {krToolObject::kSelectAll, {5}, false},     {krToolObject::kSelectGroup, {5}, false},
        {krToolObject::kSelectFixture, {5}, false}, {krToolObject::kSelectLive, {5}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selectType);
        krToolObject tool;
        tool.SelectTypeProperty().SetValue(c.selectType);
        // The tool keeps its IDs in memory for any select type; the type matters when the element
        // is written. Saving and loading a tool set to "All" therefore loses the list.
        tool.FixtureIDs() = c.ids;
        EXPECT_EQ(ToolsText({&tool}).Contains("<FixtureIDs>"), c.written);
    }
}

// Entries are appended to the list held; an entry without a whole number of 32 bits is skipped,
// and only the first list is read.
TEST_F(ToolObjectTest, ReadingAppendsTheEntriesThatHoldANumber)
{
    // The element's name does not matter, so Other adds 6. "x", "2x", the empty text and the
    // missing attribute add nothing, nor do 4294967296 and -2147483649, each one past an end of
    // the 32-bit range. Both -1 and 4294967295 give 4294967295, which matches how the number is
    // written. The second list with 8 is left unread.
    ToolsSection section("<Tool><FixtureIDs>"
                         "<Fixture ID=\"5\"/><Fixture/><Fixture ID=\"x\"/><Fixture ID=\"2x\"/>"
                         "<Fixture ID=\"\"/><Other ID=\"6\"/><Fixture ID=\"-1\"/>"
                         "<Fixture ID=\"4294967296\"/><Fixture ID=\"-2147483649\"/>"
                         "<Fixture ID=\"4294967295\"/>"
                         "</FixtureIDs><FixtureIDs><Fixture ID=\"8\"/></FixtureIDs></Tool>");
    krToolObject tool;
    // An entry held before reading, to show that the list is extended and not replaced.
    tool.FixtureIDs() = {1};
    tool.LoadFromXml(section.Root());
    EXPECT_EQ(tool.FixtureIDs(), (std::vector<uint32_t>{1, 5, 6, 4294967295u, 4294967295u}));
}

TEST_F(ToolObjectTest, TheIconIsWrittenAsItsFileNameAndReadFromTheResourcesFolder)
{
    krToolObject tool;
    tool.SVGImageNameProperty().SetValue("/some/other/folder/lock-line.svg");
    EXPECT_TRUE(ToolsText({&tool}).Contains("SVG_Image_Name=\"lock-line.svg\""));
    // The folder the icon came from is lost: whatever was set, reading joins the file name to the
    // resources' SVG folder.
    EXPECT_EQ(ReadBack(tool)->SVGImageNameProperty().GetValue(),
              krToolObject::GetFullSVGPath("lock-line.svg"));
    EXPECT_EQ(krToolObject::GetFullSVGPath("x.svg"), krPlatform::GetResourcesDir() + "/SVG/x.svg");
}

// The icon name of a show used to be joined to the resources' SVG folder as it stood, so that
// "../../x.svg" reached any file of the disk; only its file name counts now.
TEST_F(ToolObjectTest, AnIconNameFromAShowCannotLeaveTheResourcesFolder)
{
    struct Case
    {
        const char* stored;
        wxString expected;
    };
    // The part after the last slash is what counts: "sub/folder/lamp.svg" gives lamp.svg in the
    // resources folder. Where that part is no file name, as in "..", "folder/" and the empty text,
    // the property must stay empty and not name the folder itself.
    const Case cases[] = {
        {"lock-line.svg", krToolObject::GetFullSVGPath("lock-line.svg")},
        {"../../secret.svg", krToolObject::GetFullSVGPath("secret.svg")},
        {"/etc/passwd", krToolObject::GetFullSVGPath("passwd")},
        {"sub/folder/lamp.svg", krToolObject::GetFullSVGPath("lamp.svg")},
        {"..", wxString()},
        {"folder/", wxString()},
        {"", wxString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // The name goes into the XML text unescaped, so a new case must not contain quotes, "&" or
        // "<".
        ToolsSection section(wxString("<Tool><Generic SVG_Image_Name=\"") + c.stored +
                             "\"/></Tool>");
        krToolObject tool;
        tool.LoadFromXml(section.Root());
        EXPECT_EQ(tool.SVGImageNameProperty().GetValue(), c.expected);
    }
}

// The Tools section: every "Tool" element in file order, into the pool without notice and onto
// the bar; an older show's picture number stands for an icon file.
TEST_F(ToolObjectTest, TheLoaderPoolsTheToolsAndPutsThemOnTheBar)
{
    // Lamps has just a picture number and gets the icon for 1. Locked has the number 6 and an icon
    // name, and the name wins, cut down to fog.svg. Plain has neither and stays without an icon.
    // The Layout element must be passed over.
    ToolsSection section("<Tools>"
                         "<Tool><Generic ID=\"4\" Name=\"Lamps\" Bitmap=\"1\"/></Tool>"
                         "<Layout Name=\"not a tool\"/>"
                         "<Tool><Generic ID=\"2\" Name=\"Locked\" Bitmap=\"6\" "
                         "SVG_Image_Name=\"mine/fog.svg\"/></Tool>"
                         "<Tool><Generic ID=\"9\" Name=\"Plain\"/></Tool>"
                         "</Tools>");
    EventRecorder poolEvents;
    // Attached before loading, so that any notice the pool gives while the tools go in would be
    // recorded.
    pool.AddReference(&poolEvents);
    RecordingToolBar bar;
    krToolObject::LoadTools(section.Root(), &bar);
    pool.RemoveReference(&poolEvents);

    ASSERT_EQ(pool.GetPool()->size(), 3u);
    EXPECT_TRUE(poolEvents.events.empty());
    // Compares the pointers in order: the bar gets the very objects the pool holds, in the order
    // of the file and not of their IDs 4, 2, 9.
    EXPECT_EQ(gxObjectWithPropertiesPool(bar.added.begin(), bar.added.end()), *pool.GetPool());
    const struct
    {
        const char* name;
        unsigned int id;
        wxString icon;
    } expected[] = {
        {"Lamps", 4, krToolObject::GetFullSVGPath("lightbulb-solid.svg")},
        {"Locked", 2, krToolObject::GetFullSVGPath("fog.svg")},
        {"Plain", 9, wxString()},
    };
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        krToolObject& tool = *bar.added[i];
        EXPECT_EQ(tool.NameProperty().GetValue(), expected[i].name);
        EXPECT_EQ(tool.IDProperty().GetValue(), expected[i].id);
        EXPECT_EQ(tool.SVGImageNameProperty().GetValue(), expected[i].icon);
        // Every loaded tool has a picture, even Plain: without a number it gets the empty one, 32
        // pixels wide, while the picture for 1 is 64 wide.
        EXPECT_TRUE(tool.GetLegacyPicture().IsOk());
    }
    EXPECT_EQ(bar.added[0]->GetLegacyPicture().GetSize(), wxSize(64, 64));
    EXPECT_EQ(bar.added[2]->GetLegacyPicture().GetSize(), wxSize(32, 32));
}

TEST_F(ToolObjectTest, WithoutABarTheToolsArePooledOnly)
{
    ToolsSection section("<Tools><Tool><Generic Name=\"A\"/></Tool></Tools>");
    // The bar may be null; the tools must still reach the pool.
    krToolObject::LoadTools(section.Root(), nullptr);
    EXPECT_EQ(pool.GetPool()->size(), 1u);
}

// Whether the two images hold the same pixels.
bool SamePicture(const wxImage& a, const wxImage& b)
{
    // The size is compared before the pixels, so both buffers are known to hold the same 3 bytes
    // per pixel when they are read. Of the mask, just its presence is compared, not its colour.
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData()) &&
           a.HasMask() == b.HasMask();
}

// Picture numbers 1 to 8 of older shows name icon files of the resources, which the program
// brings along; other numbers name none and keep the empty picture.
TEST_F(ToolObjectTest, LegacyPictureNumbersStandForIconFilesAndPictures)
{
    using namespace krToolPictures;
    // What a picture number stands for: the icon file, or null if it names none, and the built-in
    // picture with the length of its side in pixels.
    struct Case
    {
        unsigned int number;
        const char* icon;
        const char* const* picture;
        int side;
    };
    const Case cases[] = {
        {0, nullptr, Empty_xpm, 32},
        {1, "lightbulb-solid.svg", LampOn64_xpm, 64},
        {2, "lightbulb-line.svg", LampOff64_xpm, 64},
        {3, "refresh-line.svg", Reset64_xpm, 64},
        {4, "unlock-line.svg", Release_xpm, 32},
        {5, "lock-solid.svg", Default64_xpm, 64},
        {6, "lock-line.svg", Lock_xpm, 32},
        {7, "smoke-line.svg", SmokeOn_xpm, 32},
        {8, "smoke-off-line.svg", SmokeOff_xpm, 32},
        {9, nullptr, Empty_xpm, 32},
        {4294967295u, nullptr, Empty_xpm, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        krToolObject tool;
        // Shows what the conversion does to a name already there: a known number replaces it, an
        // unknown one leaves it. The conversion itself does not spare a stored icon name, although
        // a loaded tool has to keep its own.
        tool.SVGImageNameProperty().SetValue("kept.svg");
        tool.BitmapProperty().SetValue(c.number);
        tool.ConvertLegacyBMPToSVG();
        const wxString icon = c.icon ? krToolObject::GetFullSVGPath(c.icon) : "kept.svg";
        EXPECT_EQ(tool.SVGImageNameProperty().GetValue(), icon);
        if (c.icon)
        {
            // Opens the real file from the resources folder, so the test also fails if an icon is
            // missing there or cannot be parsed. The text is asserted first because it is
            // dereferenced next.
            const std::optional<std::string> text = gxSvgIcon::ReadFile(icon);
            ASSERT_TRUE(text.has_value());
            EXPECT_TRUE(gxSvgIcon(*text).IsOk());
        }
        // Takes the number as an argument and sets the picture, apart from the icon name that was
        // converted above. Numbers past 8, up to the largest, must give the empty picture.
        krToolObject::LoadBitmap(&tool, c.number);
        EXPECT_EQ(tool.GetLegacyPicture().GetSize(), wxSize(c.side, c.side));
        EXPECT_TRUE(SamePicture(tool.GetLegacyPicture(), wxImage(c.picture)));
    }
    // The nine pictures differ from each other.
    for (size_t a = 0; a < 9; ++a)
        for (size_t b = a + 1; b < 9; ++b)
            EXPECT_FALSE(SamePicture(wxImage(cases[a].picture), wxImage(cases[b].picture)))
                << a << " " << b;
    // A null tool must be accepted; the call passes by returning.
    krToolObject::LoadBitmap(nullptr, 1);
}

TEST_F(ToolObjectTest, TheImageLabelsInNumberOrder)
{
    // The position of a label is the picture number, from 0 for "No Image" to 8 for "Smoke Off",
    // so the order has to match the table of pictures above.
    const wxArrayString labels = krToolObject::GetImageLabels();
    EXPECT_EQ(std::vector<wxString>(labels.begin(), labels.end()),
              (std::vector<wxString>{"No Image", "Lamp On", "Lamp Off", "Reset", "Release",
                                     "Default", "Lock", "Smoke On", "Smoke Off"}));
}
} // namespace
