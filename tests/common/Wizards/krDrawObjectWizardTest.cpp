// The draw-object wizard walked page by page in real windows: through the plan view's own call
// (krCanvas::AddDrawObject with the program's runner installed), judged by what lands in the
// pool, and directly, judged by the object GetDrawObject hands out.
#include "../../baselib/Wizard/WizardTestSupport.h"
#include "DialogScript.h"
#include "TestSupport.h"

#include "Canvas/Canvas.h"
#include "Canvas/DrawObjectConnection.h"
#include "Canvas/DrawObjects/DrawObjectCircel.h"
#include "Canvas/DrawObjects/DrawObjectImage.h"
#include "Canvas/DrawObjects/DrawObjectLine.h"
#include "Canvas/DrawObjects/DrawObjectRectangle.h"
#include "Canvas/DrawObjects/DrawObjectText.h"
#include "Canvas/krDrawObjectWizardRunner.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "Wizards/krDrawObjectWizard.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

namespace
{
using namespace wizardTest;
using krTest::DialogScript;

// The colour behind entry 7 of the colour page, the one selected when that page first opens; a
// line finished without any change has to carry it.
const wxColour kGrey(150, 150, 150);
const wxColour kBlue(0, 0, 255);

// The cast is unchecked: it relies on each page of this wizard being a gxWizardPage. Ask again
// after each Press, because the current page changes with it.
gxWizardPage* Current(krDrawObjectWizard& wizard)
{
    return static_cast<gxWizardPage*>(wizard.GetCurrentPage());
}

// The labels come back in the order of the box, so a comparison also catches two entries that have
// changed places; the indices given to Pick depend on that order.
std::vector<wxString> Strings(const wxRadioBox& radio)
{
    std::vector<wxString> strings;
    for (unsigned i = 0; i < radio.GetCount(); ++i)
        strings.push_back(radio.GetString(i));
    return strings;
}

// Picks the entry of the radio box on the current page as a click does.
void Pick(krDrawObjectWizard& wizard, int index)
{
    // Looked up on the current page only, so a Pick on a page without a radio box fails here. The
    // ASSERT leaves Pick alone: the drive that called it carries on.
    auto* radio = FindChild<wxRadioBox>(Current(wizard));
    ASSERT_NE(radio, nullptr) << "page " << Current(wizard)->GetPageId();
    radio->SetSelection(index);
    // wxWidgets sends no event for SetSelection, so the page would not hear of the choice without
    // this command.
    SendCommand(radio, wxEVT_RADIOBOX, index);
}

// Found by the control's window ID, not by its type. The result is null when the current page has
// no such control or when it is not a text field, so a drive on the wrong page must not use it
// unchecked.
wxTextCtrl* NameField(krDrawObjectWizard& wizard)
{
    return dynamic_cast<wxTextCtrl*>(Current(wizard)->FindWindow(gxWIZARD_CONTROL_ID));
}

// The colour of the object's property of that label; an invalid colour when it has none.
wxColour ColorOf(gxObjectWithProperties& object, const wxString& label)
{
    // FindPropertyByLabel may find nothing; the dynamic_cast passes that null on and also turns a
    // property of another kind into null. Two invalid colours compare equal, which lets a table
    // expect "no such property" with a plain wxColour().
    auto* property = dynamic_cast<gxColorProperty*>(object.FindPropertyByLabel(label));
    return property ? property->GetValue() : wxColour();
}

// Gives each test its own pool, published through g_Pool, and the program's runner.
// AddThroughPlanView tests the whole path into the pool; RunDirectly tests the wizard alone and
// leaves the pool out of it.
class DrawObjectWizardTest : public testing::Test
{
protected:
    using Drive = std::function<void(krDrawObjectWizard&)>;

    void SetUp() override
    {
        g_Pool = &pool;
        krSetDrawObjectWizardRunner(krMakeDrawObjectWizardRunner());
    }

    // Undoes SetUp, and the order matters: queued events are dropped before the objects go, and
    // g_Pool is cleared last, because the pool it points to dies with this test object.
    void TearDown() override
    {
        krSetDrawObjectWizardRunner(nullptr);
        pool.DeletePendingEvents();
        pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }

    // "Add Draw Object" of a plan view at the plan point, the wizard it opens driven for real.
    void AddThroughPlanView(wxPoint at, const Drive& drive)
    {
        krTest::ModalAnswers::Push(wxID_NONE);
        int shown = 0;
        DialogScript<krDrawObjectWizard> wizards([&](krDrawObjectWizard& wizard) {
            ++shown;
            // The script is called before the wizard's modal loop runs, so the drive is queued and
            // only starts once that loop handles events. The queued call holds its own copy of the
            // drive.
            wizard.CallAfter([&wizard, drive] {
                drive(wizard);
                // An ASSERT that fails inside the drive returns early and leaves the wizard open.
                // Ending it here turns what would be a test hanging in the modal loop into a
                // reported failure.
                if (wizard.IsModal())
                {
                    ADD_FAILURE() << "the wizard was left running";
                    wizard.EndModal(wxID_CANCEL);
                }
            });
            // wxID_NONE gives no answer in the dialog's place, so the wizard goes on into its own
            // modal loop, where the queued drive is waiting.
            return wxID_NONE;
        });
        krCanvas::AddDrawObject(nullptr, at, &pool);
        // No event loop runs in the test after the wizard has closed, so one idle pass is made by
        // hand.
        wxTheApp->ProcessIdle();
        // Without this count a test that expects an empty pool would also pass when no wizard had
        // opened at all.
        EXPECT_EQ(shown, 1);
    }

    // The object a wizard at the position hands out after the drive.
    std::unique_ptr<gxDrawObject> RunDirectly(wxRealPoint at, const Drive& drive,
                                              int* returnCode = nullptr)
    {
        // Made on the heap and ended through DestroyWizard. The return code and the object are
        // both fetched before that call; the object then belongs to the unique_ptr and outlives
        // its wizard.
        auto* wizard = new krDrawObjectWizard(nullptr, at);
        RunDriven(wizard, [&] { drive(*wizard); });
        if (returnCode)
            *returnCode = wizard->GetReturnCode();
        std::unique_ptr<gxDrawObject> object = wizard->GetDrawObject();
        DestroyWizard(wizard);
        return object;
    }

    // Picks the draw objects out of whatever the pool holds. It uses EXPECT because ASSERT needs a
    // void function: with several objects the failure is recorded and the first is still returned,
    // with none the result is null and the caller has to check it.
    gxDrawObject* OnlyDrawObject()
    {
        std::vector<gxDrawObject*> objects;
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* drawn = dynamic_cast<gxDrawObject*>(object))
                objects.push_back(drawn);
        EXPECT_EQ(objects.size(), 1u);
        return objects.empty() ? nullptr : objects.front();
    }

    gxPool pool{1000};
};

// The shortest way through the wizard: three presses and no answer changed, so each value checked
// at the end is a default of a page or the point that was clicked.
TEST_F(DrawObjectWizardTest, FinishWithoutChangesAddsAGreyLineAtTheClickedPoint)
{
    AddThroughPlanView(wxPoint(120, -40), [](krDrawObjectWizard& wizard) {
        EXPECT_EQ(wizard.GetTitle(), "Add Draw Object");
        EXPECT_TRUE(wizard.GetBitmap().IsOk());
        ASSERT_EQ(Current(wizard)->GetPageId(), 6001);
        auto* types = FindChild<wxRadioBox>(Current(wizard));
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(Strings(*types),
                  (std::vector<wxString>{"Line", "Rectangle", "Rounded Rectangle", "Circle", "Text",
                                         "Image", "Connection"}));
        // Entry 0 is selected from the start, which is why the walk ends with a line.
        EXPECT_EQ(types->GetSelection(), 0);

        Press(&wizard, wxID_FORWARD);
        ASSERT_EQ(Current(wizard)->GetPageId(), 6002);
        auto* colours = FindChild<wxRadioBox>(Current(wizard));
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(Strings(*colours),
                  (std::vector<wxString>{"Red", "Orange", "Yellow", "Green", "Blue", "Purple",
                                         "Black", "Grey", "White"}));
        // Counted from 0, entry 7 is "Grey", the colour the line is checked for below.
        EXPECT_EQ(colours->GetSelection(), 7);

        Press(&wizard, wxID_FORWARD);
        ASSERT_EQ(Current(wizard)->GetPageId(), 6003);
        EXPECT_EQ(Current(wizard)->GetNext(), nullptr) << "the name page is the last";
        ASSERT_NE(NameField(wizard), nullptr);
        EXPECT_EQ(NameField(wizard)->GetValue(), "New Line");
        // wxWizard keeps one button for Next and Finish, so wxID_FORWARD on the last page finishes
        // the run.
        Press(&wizard, wxID_FORWARD);
    });
    auto* line = dynamic_cast<gxDrawObjectLine*>(OnlyDrawObject());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ColorProperty().GetValue(), kGrey);
    EXPECT_EQ(line->GetPosition(), wxRealPoint(120, -40));
    EXPECT_EQ(line->NameProperty().GetValue(), "New Line");
    // The new object arrives in the pool already selected.
    EXPECT_TRUE(line->IsSelected());
}

TEST_F(DrawObjectWizardTest, EachKindGetsTheChosenColourWhereItHasOne)
{
    // One row for each run. Type and colour are indices into the radio boxes of the first two
    // pages. The rows use each colour but 7, the default, which the test above covers; image and
    // connection have tests of their own.
    const struct
    {
        int type;
        int colour;
        wxColour line;
        wxColour fill; // invalid: the kind has no "Fill Color"
        int radius;    // -1: the kind has no "Rounding Radius"
    } cases[] = {
        {0, 0, wxColour(255, 0, 0), wxColour(), -1},
        {1, 1, wxColour(255, 127, 0), wxColour(255, 127, 0), 0},
        {2, 4, kBlue, kBlue, 10},
        {3, 5, wxColour(127, 0, 127), wxColour(127, 0, 127), -1},
        {4, 8, wxColour(255, 255, 255), wxColour(), -1},
        {4, 6, wxColour(0, 0, 0), wxColour(), -1},
        {0, 2, wxColour(255, 255, 0), wxColour(), -1},
        {3, 3, wxColour(0, 255, 0), wxColour(0, 255, 0), -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", colour " << c.colour);
        // Each round starts with an empty pool, since OnlyDrawObject accepts exactly one draw
        // object.
        pool.RemoveAll(false, true, false);
        AddThroughPlanView(wxPoint(5, 6), [&](krDrawObjectWizard& wizard) {
            Pick(wizard, c.type);
            Press(&wizard, wxID_FORWARD);
            Pick(wizard, c.colour);
            Press(&wizard, wxID_FORWARD);
            Press(&wizard, wxID_FORWARD);
        });
        gxDrawObject* object = OnlyDrawObject();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(ColorOf(*object, "Color"), c.line);
        EXPECT_EQ(ColorOf(*object, "Fill Color"), c.fill);
        auto* rectangle = dynamic_cast<gxDrawObjectRectangle*>(object);
        // Rectangle and rounded rectangle share one class and differ only in this radius, 0
        // against 10. The -1 stands for any object that is not a rectangle.
        EXPECT_EQ(rectangle ? static_cast<int>(rectangle->RoundingRadiusProperty().GetValue()) : -1,
                  c.radius);
        // Types 1 and 2 both fall through to the rectangle check; the radius compared above tells
        // them apart.
        const bool rightKind = c.type == 0   ? dynamic_cast<gxDrawObjectLine*>(object) != nullptr
                               : c.type == 3 ? dynamic_cast<gxDrawObjectCircel*>(object) != nullptr
                               : c.type == 4 ? dynamic_cast<gxDrawObjectText*>(object) != nullptr
                                             : rectangle != nullptr;
        EXPECT_TRUE(rightKind);
        EXPECT_EQ(object->GetPosition(), wxRealPoint(5, 6));
    }
}

TEST_F(DrawObjectWizardTest, ImageAsksForABmpFileInPlaceOfAColour)
{
    krTest::TempDir folder;
    const wxString picture = folder.File("plan.bmp");
    // Two bytes are enough, because the test judges the path that reaches the object and not a
    // picture.
    krTest::WriteBytes(picture, "BM");
    // A start value that is no path, so the comparison with the picture fails if the file dialog
    // never opens.
    wxString reported = "not asked";
    DialogScript<wxFileDialog> files([&](wxFileDialog& dialog) {
        EXPECT_EQ(dialog.GetMessage(), "BMP File");
        EXPECT_EQ(dialog.GetWildcard(), "BMP File(*.bmp)|*.bmp");
        // The GTK chooser takes a path set on it only after it has read the folder, which it
        // does from the event loop.
        dialog.SetPath(picture);
        krTest::PumpEventsUntil([&] { return !dialog.GetPath().empty(); });
        reported = dialog.GetPath();
        // This answer is given in place of showing the dialog, so the page reads the path set
        // above as if the user had confirmed it.
        return wxID_OK;
    });
    AddThroughPlanView(wxPoint(0, 0), [](krDrawObjectWizard& wizard) {
        Pick(wizard, 5);
        Press(&wizard, wxID_FORWARD);
        ASSERT_EQ(Current(wizard)->GetPageId(), 6004);
        EXPECT_EQ(FindChild<wxRadioBox>(Current(wizard)), nullptr) << "no colour page";
        // Here 6001 is the window ID of a button; the same number is also the page ID of the type
        // page, and the two do not clash.
        auto* browse = dynamic_cast<wxButton*>(Current(wizard)->FindWindow(6001));
        ASSERT_NE(browse, nullptr);
        SendCommand(browse, wxEVT_BUTTON);
        Press(&wizard, wxID_FORWARD);
        ASSERT_EQ(Current(wizard)->GetPageId(), 6003);
        EXPECT_EQ(NameField(wizard)->GetValue(), "New Image");
        Press(&wizard, wxID_FORWARD);
    });
    EXPECT_EQ(files.calls, 1);
    auto* image = dynamic_cast<gxDrawObjectImage*>(OnlyDrawObject());
    ASSERT_NE(image, nullptr);
    // Checked apart from the object: if the chooser did not take the path, this line fails, while
    // the next one compares the object only with what the chooser really reported.
    EXPECT_EQ(reported, picture);
    EXPECT_EQ(image->FileProperty().GetValue(), reported);
    EXPECT_EQ(image->FindPropertyByLabel("Color"), nullptr);
}

// The file page can be left without pressing its button, and the run still ends with an image
// object.
TEST_F(DrawObjectWizardTest, AnImageWithoutAFileIsMadeWithAnEmptyFile)
{
    std::unique_ptr<gxDrawObject> object = RunDirectly({3, 4}, [](krDrawObjectWizard& wizard) {
        Pick(wizard, 5);
        Press(&wizard, wxID_FORWARD);
        ASSERT_EQ(Current(wizard)->GetPageId(), 6004);
        Press(&wizard, wxID_FORWARD);
        ASSERT_EQ(Current(wizard)->GetPageId(), 6003);
        Press(&wizard, wxID_FORWARD);
    });
    auto* image = dynamic_cast<gxDrawObjectImage*>(object.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->FileProperty().GetValue(), "");
    EXPECT_EQ(image->GetPosition(), wxRealPoint(3, 4));
}

TEST_F(DrawObjectWizardTest, AConnectionJoinsTheTwoSelectedObjects)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid");
    auto* grid = new krPropertyGridWithPool(frame, &pool);
    g_PropertyGrid = grid;
    // Three fixtures go into the pool but only 7 and 11 into the property grid. Leaving out the
    // middle one shows that the connection follows the selection and not simply the first two
    // objects of the pool.
    for (unsigned int id : {7u, 9u, 11u})
    {
        auto* fixture = new krFixture;
        fixture->IDProperty().SetValue(id);
        fixture->SetPosition(static_cast<float>(id * 10), 0, false);
        pool.PushBack(fixture, true, false);
        if (id != 9)
            grid->AddToPropertyGrid(fixture);
    }

    AddThroughPlanView(wxPoint(300, 300), [](krDrawObjectWizard& wizard) {
        Pick(wizard, 6);
        Press(&wizard, wxID_FORWARD);
        Pick(wizard, 4);
        Press(&wizard, wxID_FORWARD);
        Press(&wizard, wxID_FORWARD);
    });
    // Searched by its own class, since the pool also holds the three fixtures.
    std::vector<gxDrawObjectConnection*> connections;
    for (gxObjectWithProperties* object : *pool.GetPool())
        if (auto* connection = dynamic_cast<gxDrawObjectConnection*>(object))
            connections.push_back(connection);
    ASSERT_EQ(connections.size(), 1u);
    const wxArrayString& codes = connections[0]->GetItemCodes();
    EXPECT_EQ(std::vector<wxString>(codes.begin(), codes.end()),
              (std::vector<wxString>{"F7", "F11"}));
    EXPECT_EQ(connections[0]->ColorProperty().GetValue(), kBlue);

    // The global pointer goes first and the pool is emptied while the grid still exists; deleting
    // the frame then takes the grid, its child window, with it.
    g_PropertyGrid = nullptr;
    pool.RemoveAll(false, true, false);
    delete frame;
}

// The wizard is given doubles, but the position property holds floats. Neither number fits a float
// exactly: -1234.56789, for example, becomes -1234.56787109375.
TEST_F(DrawObjectWizardTest, ThePositionIsKeptToSinglePrecision)
{
    const wxRealPoint at(0.1, -1234.56789);
    std::unique_ptr<gxDrawObject> object = RunDirectly(at, [](krDrawObjectWizard& wizard) {
        Press(&wizard, wxID_FORWARD);
        Press(&wizard, wxID_FORWARD);
        Press(&wizard, wxID_FORWARD);
    });
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetPositionProperty()->GetValue(0), 0.1f);
    EXPECT_EQ(object->GetPositionProperty()->GetValue(1), -1234.56789f);
    // 0.1f widened back to double is about 0.1000000015, so it differs from the 0.1 that was
    // passed in.
    EXPECT_NE(object->GetPosition().x, 0.1) << "not the double given";
}

// A typed name names the object; a new colour afterwards starts a fresh object with its
// class's name, and a new type one of the new kind.
TEST_F(DrawObjectWizardTest, ANewAnswerBeforeTheNamePageStartsAFreshObject)
{
    std::unique_ptr<gxDrawObject> typed = RunDirectly({1, 2}, [](krDrawObjectWizard& wizard) {
        Press(&wizard, wxID_FORWARD);
        Press(&wizard, wxID_FORWARD);
        // SetValue on a wxTextCtrl sends a text event, as typing does; ChangeValue would stay
        // silent.
        NameField(wizard)->SetValue("Stage edge");
        Press(&wizard, wxID_FORWARD);
    });
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->NameProperty().GetValue(), "Stage edge");

    // Starts as a circle and gets a typed name, then goes back one page to pick Red and another to
    // pick Text. The typed name is dropped on the way while the colour Red is kept, so the run
    // ends with a red "New Text".
    std::unique_ptr<gxDrawObject> recoloured = RunDirectly({1, 2}, [](krDrawObjectWizard& wizard) {
        Pick(wizard, 3);
        Press(&wizard, wxID_FORWARD);
        Press(&wizard, wxID_FORWARD);
        NameField(wizard)->SetValue("Follow spot");
        Press(&wizard, wxID_BACKWARD);
        Pick(wizard, 0);
        Press(&wizard, wxID_BACKWARD);
        Pick(wizard, 4);
        Press(&wizard, wxID_FORWARD);
        EXPECT_EQ(FindChild<wxRadioBox>(Current(wizard))->GetSelection(), 0)
            << "the colour stays while the type changes";
        Press(&wizard, wxID_FORWARD);
        EXPECT_EQ(NameField(wizard)->GetValue(), "New Text");
        Press(&wizard, wxID_FORWARD);
    });
    auto* text = dynamic_cast<gxDrawObjectText*>(recoloured.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->NameProperty().GetValue(), "New Text");
    EXPECT_EQ(text->ColorProperty().GetValue(), wxColour(255, 0, 0));
}

// A cancelled run adds nothing; the plan view deletes the object it is handed, which
// AddressSanitizer would report as a leak otherwise.
TEST_F(DrawObjectWizardTest, CancelOnAnyPageAddsNothing)
{
    // The number of forward presses before Cancel: 0 cancels on the type page, 1 on the colour
    // page and 2 on the name page.
    for (int pages : {0, 1, 2})
    {
        SCOPED_TRACE(pages);
        AddThroughPlanView(wxPoint(1, 1), [pages](krDrawObjectWizard& wizard) {
            Pick(wizard, 2);
            for (int i = 0; i < pages; ++i)
                Press(&wizard, wxID_FORWARD);
            Press(&wizard, wxID_CANCEL);
        });
        EXPECT_TRUE(pool.GetPool()->empty());
    }
    int returnCode = 0;
    std::unique_ptr<gxDrawObject> object = RunDirectly(
        {0, 0}, [](krDrawObjectWizard& wizard) { Press(&wizard, wxID_CANCEL); }, &returnCode);
    EXPECT_NE(returnCode, wxID_OK);
    EXPECT_NE(object, nullptr) << "the object goes to the caller also after Cancel";
}
} // namespace
