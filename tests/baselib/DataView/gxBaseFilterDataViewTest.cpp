/*
 * Drives a gxBaseFilterDataView, the panel that shows the objects of a pool which pass a filter as
 * rows of a data view, in a real GTK window. A test usually fills the pool, builds the panel with
 * MakeView and then changes the pool, an object or the panel itself. A change travels from the
 * pool or the object to the panel, from there to its model and on to the control, where
 * NoticeCounter sits beside it. The checks read the native rows, the notice counts and the log
 * that the pool's objects share. Tests that rely on changes of single objects call
 * UpdateFilteredPool first, because that makes the panel observe them.
 */
#include "ContextMenuWatch.h"
#include "DataViewTestObject.h"
#include "DataViewWindow.h"
#include "PrintPreviews.h"
#include "TestSupport.h"

#include "DataView/gxBaseDataViewPropertyGrid.h"
#include "DataView/gxBaseFilterDataView.h"
#include "DataView/gxObjectWithPropertiesDVModel.h"
#include "Filter/gxFilterComboCtrl.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/html/winpars.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using krTest::NativeDataView;
using krTest::RowObject;
using krTest::RowObjectLog;

using krTest::Ints;
using krTest::Strings;

namespace
{
// Counts the notices the model sends its control.
class NoticeCounter : public wxDataViewModelNotifier
{
public:
    // The count after the increment is the return value, so it is above zero and reads as true.
    // The model takes false from a notifier as a failed notice.
    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return ++added; }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return ++deleted; }
    bool ItemChanged(const wxDataViewItem&) override { return ++changed; }
    // The base class would pass each item on to ItemChanged. Overriding it keeps a batch as one
    // entry, so a batch of three rows adds a 3 here and leaves `changed` alone.
    bool ItemsChanged(const wxDataViewItemArray& items) override
    {
        itemsChanged.push_back(items.size());
        return true;
    }
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return true; }
    bool Cleared() override { return ++cleared; }
    void Resort() override {}

    int added = 0;
    int deleted = 0;
    int changed = 0;
    int cleared = 0;
    // The number of rows of each ItemsChanged.
    std::vector<size_t> itemsChanged;
};

// While it lives, every HTML page laid out (print previews included) hands the texts of its
// <h4> headings, where the printed page names its subtitle, to `headings`.
class HeadingWatch
{
public:
    // The module list is global to wxHtmlWinParser and is read when a parser is created. A watch
    // therefore has to exist before the preview whose headings it should catch.
    HeadingWatch() { wxHtmlWinParser::AddModule(&m_module); }
    // The global list holds a plain pointer to the member, so it must be taken out before the
    // member dies or the next parser would call into a dead module.
    ~HeadingWatch() { wxHtmlWinParser::RemoveModule(&m_module); }
    // A copy would hold a module that was not registered and whose reference still points at the
    // first watch's headings.
    HeadingWatch(const HeadingWatch&) = delete;
    HeadingWatch& operator=(const HeadingWatch&) = delete;

    // Declared ahead of m_module, which keeps a reference to it, so the list is built before the
    // module and destroyed after it.
    std::vector<wxString> headings;

private:
    class Handler : public wxHtmlWinTagHandler
    {
    public:
        explicit Handler(std::vector<wxString>& headings) : m_headings(headings) {}
        // The parser looks handlers up by the tag's name in capitals, so "h4" in the page arrives
        // here as "H4".
        wxString GetSupportedTags() override { return "H4"; }
        bool HandleTag(const wxHtmlTag& tag) override
        {
            // Takes the source between the opening and closing tag. Returning false tells the
            // parser that the inside has not been parsed yet, so the heading's text is still laid
            // out.
            m_headings.push_back(m_WParser->GetInnerSource(tag));
            return false;
        }

    private:
        std::vector<wxString>& m_headings;
    };

    class Module : public wxHtmlTagsModule
    {
    public:
        explicit Module(std::vector<wxString>& headings) : m_headings(headings) {}
        void FillHandlersTable(wxHtmlWinParser* parser) override
        {
            // The parser owns the handler and deletes it. Each parser needs one of its own, since
            // a handler is tied to a single parser through m_WParser.
            parser->AddTagHandler(new Handler(m_headings));
        }

    private:
        std::vector<wxString>& m_headings;
    };

    Module m_module{headings};
};

// A pool that can also announce codes no change of its own sends.
struct Pool : gxPool
{
    using gxPool::gxPool;
    using gxPool::NotifyPool;
};

// Holds the frame, the pool and the log for one test. The panels are children of the frame and the
// objects belong to the pool, so the order in TearDown decides who goes first.
class FilterDataViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "data view", wxPoint(0, 0), wxSize(700, 500));
        m_frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    }

    void TearDown() override
    {
        // Destroy only marks a top-level window for deletion. Pumping the events carries it out,
        // so the panels are gone before the pool deletes the objects their rows point to.
        m_frame->Destroy();
        krTest::PumpEvents();
        // The second argument has the pool delete its objects. The first one is false because no
        // panel is left to hear of it.
        m_pool.RemoveAll(false, true, false);
    }

    // Creates an object that reports to m_log and hands it to the pool. The returned pointer is
    // good until the pool deletes the object. With `notify` false the pool takes it without an
    // announcement, which lets a test send the notice itself.
    RowObject* Add(const wxString& kind, const wxString& name, int number, bool notify = true)
    {
        auto* object = new RowObject(kind, name, number, &m_log);
        m_pool.PushBack(object, notify, false);
        return object;
    }

    // The panel over the pool's objects of that kind, shown, with a notice counter on its
    // model.
    gxBaseFilterDataView* MakeView(const wxString& kind, wxImageList* images = nullptr)
    {
        // For the kind "Fixture" the filter reads "GenericDescription==Fixture", so an object of
        // kind "Universe" in the same pool gets no row.
        const wxString filter = kind.empty() ? wxString() : "GenericDescription==" + kind;
        auto* view =
            new gxBaseFilterDataView(m_frame, 42, &m_pool, filter, wxDV_MULTIPLE, "Data", false);
        view->InitWithModelAndImageList(&m_prototype, images);
        m_counter = new NoticeCounter;
        // The model deletes its notifiers, so m_counter is valid as long as the latest panel's
        // model. Adding it after the initialisation keeps the notices of that step out of the
        // counts.
        view->GetModel()->AddNotifier(m_counter);
        m_frame->GetSizer()->Add(view, 1, wxEXPAND);
        m_frame->Show();
        m_frame->Layout();
        // Lets GTK show and lay out the window, so that the native rows exist before a test clicks
        // on them.
        krTest::PumpEvents();
        return view;
    }

    // Reads the rows from the native control and not from the model or the filter result, so a row
    // the control failed to drop or to add shows up. Each row's object is dereferenced and must
    // still be alive.
    static std::vector<wxString> RowNames(gxBaseFilterDataView* view)
    {
        std::vector<wxString> names;
        for (void* object : NativeDataView(*view->GetDataView()).TopLevelObjects())
            names.push_back(static_cast<RowObject*>(object)->Name());
        return names;
    }

    // Sends the command straight to the panel as a menu would. ProcessEvent returns after the
    // handlers have run, so the result can be checked on the next line.
    static void Command(gxBaseFilterDataView* view, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->GetEventHandler()->ProcessEvent(event);
    }

    // Looks for the observer in the object's own list of references. The object must still be
    // alive, which is why some tests have the pool remove it without deleting it.
    static bool Observes(gxObjectWithProperties* object, wxEvtHandler* observer)
    {
        const gxEventHandlerList& observers = object->GetReferences();
        return std::find(observers.begin(), observers.end(), observer) != observers.end();
    }

    // Measures with a real control, so the expected widths follow the font in use and not a fixed
    // number. The control leaves the frame again when the pointer goes out of scope.
    int TextWidth(const wxString& text)
    {
        auto measure = std::make_unique<wxStaticText>(m_frame, wxID_ANY, text);
        return measure->GetTextExtent(text).GetWidth();
    }

    // Declared ahead of m_pool because the pool's objects keep its address, and members are
    // destroyed in reverse order.
    RowObjectLog m_log;
    // Supplies the columns and is not a row itself. The panel is given its address, so it has to
    // outlive the frame's children.
    RowObject m_prototype{"Fixture", "", 0};
    wxFrame* m_frame = nullptr;
    Pool m_pool{100000};
    // Owned by the model.
    NoticeCounter* m_counter = nullptr;
};

// Four column properties give four labels and names, but the control has five columns, because an
// untitled filler follows them. The sizes count the filler too: five sizes stand against four
// labels.
TEST_F(FilterDataViewTest, ColumnsComeFromThePrototypeWithAFillerColumn)
{
    Add("Fixture", "Spot", 1);
    Add("Universe", "Universe 1", 2);
    Add("Fixture", "Wash", 3);
    wxImageList images(16, 16, true);
    images.Add(wxBitmap(16, 16));
    gxBaseFilterDataView* view = MakeView("Fixture", &images);
    gxBaseDataViewPropertyGrid* control = view->GetDataView();

    const wxArrayString labels = Strings({"Name", "Number", "ID", "Kind"});
    const wxArrayString names =
        Strings({"GenericName", "GenericNumber", "GenericID", "GenericKind"});
    EXPECT_EQ(view->GetAllColumnLabels(), labels);
    EXPECT_EQ(view->GetAllColumnNames(), names);
    EXPECT_EQ(view->GetShownColumnLabels(), labels);
    EXPECT_EQ(view->GetShownColumnNames(), names);
    ASSERT_EQ(control->GetColumnCount(), 5u);
    // With an image list the first column draws an icon beside its text, and the others stay plain
    // text.
    EXPECT_EQ(control->GetColumn(0)->GetRenderer()->GetVariantType(), "wxDataViewIconText");
    for (unsigned int i = 1; i < 5; ++i)
    {
        EXPECT_EQ(control->GetColumn(i)->GetRenderer()->GetVariantType(), "string") << i;
        EXPECT_EQ(control->GetColumn(i)->GetModelColumn(), i);
    }
    EXPECT_EQ(control->GetColumn(4)->GetTitle(), "");
    // A column is as wide as its label plus 70 pixels, so a label 40 pixels wide gives 110.
    EXPECT_EQ(view->GetShownColumnSizes()[0], TextWidth("Name") + 70);
    EXPECT_EQ(view->GetShownColumnSizes().size(), 5u);
    EXPECT_EQ(RowNames(view), (std::vector<wxString>{"Spot", "Wash"}));

    // The labels filter as their properties.
    view->GetFilterBar()->SetValue("Name==Wash");
    EXPECT_EQ(RowNames(view), std::vector<wxString>{"Wash"});
}

// The icon renderer depends on the image list: without one, column 0 falls back to plain text.
TEST_F(FilterDataViewTest, WithoutImagesEveryColumnIsText)
{
    gxBaseFilterDataView* view = MakeView("Fixture");
    EXPECT_EQ(view->GetDataView()->GetColumn(0)->GetRenderer()->GetVariantType(), "string");
}

// Covers how saved labels and widths are matched to the prototype's columns, what becomes of
// unknown labels and how the model's column translation follows the new order.
TEST_F(FilterDataViewTest, SetShownColumnsShowsTheSavedColumnsThatExist)
{
    Add("Fixture", "Spot", 7);
    wxImageList images(16, 16, true);
    images.Add(wxBitmap(16, 16));
    gxBaseFilterDataView* view = MakeView("Fixture", &images);
    gxBaseDataViewPropertyGrid* control = view->GetDataView();

    // Three labels come with two widths. The labels are all known, yet lists of unequal length
    // change nothing: the five columns stay and no translation is set.
    view->SetShownColumns(Strings({"Name", "ID", "Kind"}), Ints({50, 60}));
    EXPECT_EQ(control->GetColumnCount(), 5u);
    EXPECT_TRUE(view->GetModel()->GetTranslatedColumnNumbers().empty());

    view->SetBackgroundColour(wxColour(10, 20, 30));
    // "Unknown" is dropped together with its width of 50. Kind is column property 3 and Name is 0,
    // so the translation becomes [3, 0]. The filler column is not added again, which leaves two
    // columns.
    view->SetShownColumns(Strings({"Kind", "Unknown", "Name"}), Ints({120, 50, 80}));
    ASSERT_EQ(control->GetColumnCount(), 2u);
    EXPECT_EQ(control->GetColumn(0)->GetTitle(), "Kind");
    EXPECT_EQ(control->GetColumn(1)->GetTitle(), "Name");
    EXPECT_EQ(view->GetModel()->GetTranslatedColumnNumbers(), Ints({3, 0}));
    EXPECT_EQ(view->GetShownColumnLabels(), Strings({"Kind", "Name"}));
    EXPECT_EQ(view->GetShownColumnNames(), Strings({"GenericKind", "GenericName"}));
    // The column that shows column property 0 takes the model's icons, wherever it stands.
    EXPECT_EQ(control->GetColumn(0)->GetRenderer()->GetVariantType(), "string");
    EXPECT_EQ(control->GetColumn(1)->GetRenderer()->GetVariantType(), "wxDataViewIconText");
    // The control takes the panel's colour with blue raised by one, here 30 to 31.
    EXPECT_EQ(control->GetBackgroundColour(), wxColour(10, 20, 31, 255));

    view->SetBackgroundColour(wxColour(1, 2, 255));
    view->SetShownColumns(Strings({"Name", "Unknown", "ID"}), Ints({120, 50, 80}));
    EXPECT_EQ(view->GetModel()->GetTranslatedColumnNumbers(), Ints({0, 2}));
    // Blue is one byte, so 255 raised by one wraps to 0. The panel's own colour stays as it was
    // set.
    EXPECT_EQ(control->GetBackgroundColour(), wxColour(1, 2, 0, 255));
    EXPECT_EQ(view->GetBackgroundColour(), wxColour(1, 2, 255));
    wxVariant value;
    // Column 1 of the control is column property 2 under the translation [0, 2]. That is the ID,
    // which reads "700" for the object with number 7.
    view->GetModel()->GetValue(value, wxDataViewItem(m_pool.GetPool()->front()), 1);
    EXPECT_EQ(value.GetString(), "700");
}

// Removing column 3 takes "Kind" and leaves the filler in its place. The added column goes behind
// the filler, so it is number 4 in the control but the fourth entry, index 3, in the shown labels.
TEST_F(FilterDataViewTest, AddedColumnsMeasureTheirLabel)
{
    gxBaseFilterDataView* view = MakeView("Fixture");
    view->RemoveColumn(3);
    view->AddColumn("Wide Label", -1, "", 0);
    EXPECT_EQ(view->GetShownColumnLabels(), Strings({"Name", "Number", "ID", "Wide Label"}));
    EXPECT_EQ(view->GetShownColumnNames().Last(), "Wide Label");
    EXPECT_EQ(view->GetDataView()->GetColumn(4)->GetTitle(), "Wide Label");
    // The last column may stretch over the rest of the control: its own width is the fixed one.
    auto* added = GTK_TREE_VIEW_COLUMN(view->GetDataView()->GetColumn(4)->GetGtkHandle());
    EXPECT_EQ(gtk_tree_view_column_get_fixed_width(added), TextWidth("Wide Label") + 70);
}

// Sorting compares the objects' properties of the shown column names by their type: 2 before
// 10, where their texts would sort the other way.
TEST_F(FilterDataViewTest, TheModelComparesThroughTheShownColumnNames)
{
    RowObject* two = Add("Fixture", "Spot", 2);
    RowObject* ten = Add("Fixture", "Wash", 10);
    // Stands for an object that lacks the compared property. It is not in the pool and is handed
    // to Compare directly.
    krTest::NameOnlyObject plain("Plain");
    gxBaseFilterDataView* view = MakeView("Fixture");
    const gxObjectWithPropertiesDVModel* model = view->GetModel();
    const wxDataViewItem a(two);
    const wxDataViewItem b(ten);

    // The last argument flips the sign: 2 against 10 gives a result above zero with true and below
    // zero with false.
    EXPECT_GT(model->Compare(a, b, 1, true), 0);
    EXPECT_LT(model->Compare(a, b, 1, false), 0);
    EXPECT_LT(model->Compare(b, a, 0, true), 0);
    // Without two values to compare the result is 0. Here the second object has no number, then
    // column 4 is the filler without a property, then the first item is empty.
    EXPECT_EQ(model->Compare(a, wxDataViewItem(&plain), 1, true), 0);
    EXPECT_EQ(model->Compare(a, b, 4, true), 0);
    EXPECT_EQ(model->Compare(wxDataViewItem(), b, 1, true), 0);
    // Number is now the first shown column, so column index 0 compares what index 1 compared
    // before.
    view->SetShownColumns(Strings({"Number"}), Ints({50}));
    EXPECT_GT(model->Compare(a, b, 0, true), 0);
}

// Twelve fixtures pass the filter and the universe does not, so the first entry counts 12 and not
// 13. That entry is a disabled caption.
TEST_F(FilterDataViewTest, TheContextMenuCountsAndOffersRemoveOnlyWithASelection)
{
    for (int i = 0; i < 12; ++i)
        Add("Fixture", wxString::Format("Fixture %d", i), i);
    Add("Universe", "Universe 1", 99);
    gxBaseFilterDataView* view = MakeView("Fixture");
    // The caller owns the menu. Its texts are fixed when it is created, so a changed selection
    // needs a new one.
    std::unique_ptr<wxMenu> menu(view->CreateContextMenu());
    EXPECT_EQ(krTest::MenuTexts(*menu), (std::vector<wxString>{"12 Items, 0 Selected", "Print"}));
    EXPECT_FALSE(menu->IsEnabled(gxBaseFilterDataView::kCountId));

    const NativeDataView native(*view->GetDataView());
    // The click selects one row and drops what was selected before, and the two calls below add to
    // it, which makes three.
    native.Click(4);
    native.AddToSelection(2);
    native.AddToSelection(7);
    menu.reset(view->CreateContextMenu());
    EXPECT_EQ(krTest::MenuTexts(*menu), (std::vector<wxString>{"12 Items, 3 Selected", "Print",
                                                               "Remove", "Duplicate", "Own Item"}));
    EXPECT_FALSE(menu->IsEnabled(gxBaseFilterDataView::kCountId));
}

TEST_F(FilterDataViewTest, DuplicateFromThePoppedUpMenuReachesTheFirstSelectedObject)
{
    Add("Fixture", "Spot", 1);
    RowObject* wash = Add("Fixture", "Wash", 2);
    gxBaseFilterDataView* view = MakeView("Fixture");
    NativeDataView(*view->GetDataView()).Click(1);
    {
        // Must be in place before the event is sent, because a popped-up menu holds the call until
        // it is closed.
        krTest::MenuItemPick pick("Duplicate");
        wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, view->GetDataView(), nullptr,
                              wxDataViewItem(wash));
        view->GetDataView()->GetEventHandler()->ProcessEvent(event);
        krTest::PumpEvents();
        EXPECT_TRUE(pick.picked);
    }
    // The command lands in the object's log: the panel passes it on to the selected object.
    EXPECT_EQ(m_log.commands, std::vector<int>{gxBaseFilterDataView::kDuplicateId});
    // A command of the object's own takes the same path, even when it is sent without a menu.
    Command(view, RowObject::kOwnCommand);
    EXPECT_EQ(m_log.commands,
              (std::vector<int>{gxBaseFilterDataView::kDuplicateId, RowObject::kOwnCommand}));
}

TEST_F(FilterDataViewTest, PrintPreviewsTheFilteredObjectsUnsortedWithThePrototypesColumns)
{
    Add("Fixture", "Spot", 1);
    Add("Universe", "Universe 1", 2);
    gxBaseFilterDataView* view = MakeView("Fixture");
    // Building and drawing the panel has already read values. Clearing the log leaves just the
    // reads made by printing.
    m_log.valueReads.clear();
    HeadingWatch watch;
    Command(view, gxBaseFilterDataView::kPrintId);
    // The objects are not asked how to sort. One object passes the filter, so there is one read
    // for each printed column: name and kind, but neither number nor ID.
    EXPECT_EQ(m_log.printSortAsks, 0);
    EXPECT_EQ(m_log.valueReads, (std::vector<wxString>{"GenericName", "GenericKind"}));
    // The preview lays its page out when it is first drawn.
    krTest::PumpEvents();
    EXPECT_EQ(krTest::ClosePrintPreviews().size(), 1u);
    // Stops the test here when no heading was caught, since front() on an empty list is undefined.
    ASSERT_FALSE(watch.headings.empty());
    EXPECT_TRUE(watch.headings.front().StartsWith("Print List, Printed On "))
        << watch.headings.front();
}

// Five objects make three top rows, because Spot and Wash hang under Truss. Selecting the child
// Spot and the top row Dimmer checks that a selected child stands for its whole parent.
TEST_F(FilterDataViewTest, RemoveDeletesTheSelectedObjectsAndAChildTakesItsParent)
{
    RowObject* truss = Add("Fixture", "Truss", 1);
    RowObject* spot = Add("Fixture", "Spot", 2);
    RowObject* wash = Add("Fixture", "Wash", 3);
    Add("Fixture", "Beam", 4);
    RowObject* dimmer = Add("Fixture", "Dimmer", 5);
    truss->AddChildObject(spot);
    truss->AddChildObject(wash);
    gxBaseFilterDataView* view = MakeView("Fixture");
    EXPECT_EQ(RowNames(view), (std::vector<wxString>{"Truss", "Beam", "Dimmer"}));

    // The selection is made on the objects. UpdateDataView then carries it over to the control,
    // which shows two selected rows.
    spot->Select(true, true, 0);
    dimmer->Select(true, true, 0);
    view->UpdateDataView();
    EXPECT_EQ(view->GetDataView()->GetSelectedItemsCount(), 2);
    krTest::StdoutCapture console;
    Command(view, gxBaseFilterDataView::kRemoveId);
    // Spot leads to its parent Truss, and Dimmer stands for itself, which makes two items to
    // delete. Truss takes Spot and Wash with it, so four objects are deleted in total.
    EXPECT_EQ(console.Text(), "Item to delete: 2\n");
    EXPECT_EQ(m_log.deletions, 4);
    EXPECT_EQ(RowNames(view), std::vector<wxString>{"Beam"});
    // The rows of the deleted objects are not deselected afterwards: their objects are gone.
    NativeDataView(*view->GetDataView()).Click(0);
    krTest::PumpEvents();
    EXPECT_EQ(RowNames(view), std::vector<wxString>{"Beam"});
}

// The pool announces a removal after the object left it and deletes the object right after:
// a fresh filter result never held it, so its row used to stay and the control read a deleted
// object when it drew the row.
TEST_F(FilterDataViewTest, ARemovedObjectLosesItsRowAtOnceAndIsNoLongerObserved)
{
    RowObject* spot = Add("Fixture", "Spot", 1);
    RowObject* wash = Add("Fixture", "Wash", 2);
    Add("Fixture", "Beam", 3);
    gxBaseFilterDataView* view = MakeView("Fixture");
    // Makes the panel observe the objects that pass. Without it the check below that Wash is no
    // longer observed would prove nothing.
    view->UpdateFilteredPool();
    NativeDataView(*view->GetDataView()).Click(0);
    ASSERT_TRUE(Observes(wash, view));

    // The last argument keeps the object alive, so its list of observers can still be read. The
    // test then has to delete it.
    m_pool.Remove(wash, true, true, false);
    EXPECT_EQ(RowNames(view), (std::vector<wxString>{"Spot", "Beam"}));
    EXPECT_FALSE(Observes(wash, view));
    delete wash;

    // Spot is the row clicked above, so this removes and deletes an object while its row is
    // selected.
    m_pool.Remove(spot, true, true, true);
    EXPECT_EQ(RowNames(view), std::vector<wxString>{"Beam"});
    // Forces the control to draw, which would touch the deleted objects if one of their rows were
    // still there.
    view->GetDataView()->Refresh();
    view->GetDataView()->Update();
    krTest::PumpEvents();
    NativeDataView(*view->GetDataView()).Click(0);
    EXPECT_EQ(m_log.deletions, 2);
}

// Emptying the pool without deleting its objects used to leave them observed by the panel, so
// a change of one after the panel had gone reached freed memory.
TEST_F(FilterDataViewTest, ObjectsTheEmptiedPoolKeepsAliveAreLetGo)
{
    RowObject* spot = Add("Fixture", "Spot", 1);
    gxBaseFilterDataView* view = MakeView("Fixture");
    view->UpdateFilteredPool();
    ASSERT_TRUE(Observes(spot, view));

    // The removal is announced but the objects are not deleted, so from here on the test owns
    // Spot.
    m_pool.RemoveAll(true, false, false);
    EXPECT_FALSE(Observes(spot, view));
    EXPECT_TRUE(RowNames(view).empty());
    view->Destroy();
    krTest::PumpEvents();
    // A change is sent to the object's observers. The panel is gone by now and must not be among
    // them.
    spot->Rename("Profile");
    delete spot;
}

// A child that leaves the pool leaves under a parent whose row the control has built: the
// parent's row goes with it and comes back once the child is gone.
TEST_F(FilterDataViewTest, AChildLeavingThePoolTakesItsParentsRowAlongUntilItIsGone)
{
    RowObject* truss = Add("Fixture", "Truss", 1);
    RowObject* spot = Add("Fixture", "Spot", 2);
    RowObject* wash = Add("Fixture", "Wash", 3);
    Add("Fixture", "Beam", 4);
    truss->AddChildObject(spot);
    truss->AddChildObject(wash);
    gxBaseFilterDataView* view = MakeView("Fixture");
    // Makes the control build the child rows. The case under test needs a parent whose children
    // the control already knows.
    view->GetDataView()->Expand(wxDataViewItem(truss));
    const NativeDataView native(*view->GetDataView());
    ASSERT_EQ(native.ChildRows(0), 2);

    m_pool.Remove(spot, true, true, true);
    // Right after the removal Truss has no row. Pumping the events brings it back with one child,
    // Wash.
    EXPECT_EQ(RowNames(view), std::vector<wxString>{"Beam"});
    krTest::PumpEvents();
    EXPECT_EQ(RowNames(view), (std::vector<wxString>{"Truss", "Beam"}));
    EXPECT_EQ(native.ChildRows(0), 1);
    EXPECT_EQ(m_log.deletions, 1);
}

// The parent's row comes back after the event loop has run: a panel that goes before then must
// not be reached by it.
TEST_F(FilterDataViewTest, APanelThatGoesBeforeTheParentsRowComesBackIsNotReached)
{
    RowObject* truss = Add("Fixture", "Truss", 1);
    RowObject* spot = Add("Fixture", "Spot", 2);
    truss->AddChildObject(spot);
    gxBaseFilterDataView* view = MakeView("Fixture");
    view->GetDataView()->Expand(wxDataViewItem(truss));
    m_pool.Remove(spot, true, true, true);
    // Destroying a child window deletes it at once, so the pending work of the removal meets a
    // panel that no longer exists when the events run.
    view->Destroy();
    krTest::PumpEvents();
    EXPECT_EQ(m_log.deletions, 1);
}

// The control loses its five columns, the filler included, while the four shown labels remain. The
// model tells the control once, through Cleared.
TEST_F(FilterDataViewTest, ClearColumnsTakesEveryColumnAndKeepsTheShownLists)
{
    Add("Fixture", "Spot", 1);
    gxBaseFilterDataView* view = MakeView("Fixture");
    view->ClearColumns();
    EXPECT_EQ(view->GetDataView()->GetColumnCount(), 0u);
    EXPECT_EQ(view->GetShownColumnLabels().size(), 4u);
    EXPECT_EQ(m_counter->cleared, 1);
}

// One row per code of the pool's notice, with what the rows and the notices to the control
// are afterwards.
TEST_F(FilterDataViewTest, PoolNotices)
{
    // `change` runs on a fresh panel with deferred refresh. `rows` are the top rows afterwards,
    // the three counts are the notices of the model, and `pending` is the number of rows still
    // waiting for the timer.
    struct Case
    {
        const char* name;
        std::function<void(Pool&)> change;
        std::vector<wxString> rows;
        int added;
        int deleted;
        int cleared;
        size_t pending;
    };
    const std::vector<wxString> before{"Spot", "Wash"};
    const Case cases[] = {
        {"6002 added",
         [this](Pool&) {
             // Both objects are announced, but the universe fails the filter, so one row is added
             // and not two.
             Add("Fixture", "Beam", 3);
             Add("Universe", "Universe 2", 4);
         },
         {"Spot", "Wash", "Beam"},
         1,
         0,
         0,
         0},
        {"6003 removed",
         [](Pool& pool) { pool.Remove(pool.GetPool()->at(1), true, true, true); },
         {"Spot"},
         0,
         1,
         0,
         0},
        {"6004 changed", [](Pool& pool) { pool.ObjectChanged(pool.GetPool()->at(0)); }, before, 0,
         0, 0, 1},
        {"6005 all removed", [](Pool& pool) { pool.RemoveAll(true, true, true); }, {}, 0, 0, 1, 0},
        {"6006 bulk change begins", [](Pool& pool) { pool.GeneratePoolMultiChangeEvent(); }, before,
         0, 0, 1, 0},
        {"6007 bulk change ends",
         [this](Pool& pool) {
             // Added without a notice, so the row appears through the end of the bulk change. The
             // control is told by one Cleared and not by ItemAdded.
             Add("Fixture", "Beam", 3, false);
             pool.GeneratePoolMultiChangeEndEvent(false);
         },
         {"Spot", "Wash", "Beam"},
         0,
         0,
         1,
         0},
        {"6009 added silently",
         [this](Pool& pool) {
             // The object enters the pool unannounced and the code is sent by hand. It has the
             // effect of a normal addition.
             RowObject* beam = Add("Fixture", "Beam", 3, false);
             pool.NotifyPool(gxPOOL_ADDED_SILENTLY, beam);
         },
         {"Spot", "Wash", "Beam"},
         1,
         0,
         0,
         0},
        {"other",
         [this](Pool& pool) {
             // A code without handling of its own sends one Cleared, but the filter is not run
             // again: Beam is in the pool and still has no row.
             Add("Fixture", "Beam", 3, false);
             pool.NotifyPool(gxPOOL_SORTED_INSERTION, nullptr);
         },
         before, 0, 0, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Add("Fixture", "Spot", 1);
        Add("Fixture", "Wash", 2);
        Add("Universe", "Universe 1", 9);
        gxBaseFilterDataView* view = MakeView("Fixture");
        // Keeps a changed object in the pending rows, where the 6004 case can count it, and does
        // not announce it at once.
        view->SetDeferredRefresh(true);
        c.change(m_pool);
        EXPECT_EQ(RowNames(view), c.rows);
        EXPECT_EQ(m_counter->added, c.added);
        EXPECT_EQ(m_counter->deleted, c.deleted);
        EXPECT_EQ(m_counter->cleared, c.cleared);
        EXPECT_EQ(view->GetPendingRows().size(), c.pending);
        // The panel goes before the pool deletes the objects, so none of its rows outlives its
        // object. The next case then starts with an empty pool and a new counter.
        view->Destroy();
        m_pool.RemoveAll(false, true, false);
    }
}

TEST_F(FilterDataViewTest, DeferredRefreshGathersFiftyChangesOfOneObjectIntoOneTimerRun)
{
    RowObject* spot = Add("Fixture", "Spot", 1);
    Add("Fixture", "Wash", 2);
    gxBaseFilterDataView* view = MakeView("Fixture");
    // The renames reach the panel because it observes the object from here on.
    view->UpdateFilteredPool();
    view->SetDeferredRefresh(true);
    for (int i = 0; i < 50; ++i)
        spot->Rename(wxString::Format("Spot %d", i));
    // A pending object is held once, however often it changes: fifty renames leave one row and one
    // running timer, and the control has heard nothing yet.
    EXPECT_EQ(view->GetPendingRows().size(), 1u);
    EXPECT_TRUE(view->IsTimerRunning());
    EXPECT_TRUE(m_counter->itemsChanged.empty());

    EXPECT_TRUE(krTest::PumpEventsUntil([&] { return !view->IsTimerRunning(); }));
    // The timer run sends a single ItemsChanged with one row. No ItemChanged goes out beside it.
    EXPECT_EQ(m_counter->itemsChanged, std::vector<size_t>{1});
    EXPECT_TRUE(view->GetPendingRows().empty());
    EXPECT_EQ(m_counter->changed, 0);
}

// Two renames give two ItemChanged notices, and the timer does not start.
TEST_F(FilterDataViewTest, WithoutDeferredRefreshEachChangeIsAnnouncedAtOnce)
{
    RowObject* spot = Add("Fixture", "Spot", 1);
    gxBaseFilterDataView* view = MakeView("Fixture");
    view->UpdateFilteredPool();
    spot->Rename("Spot 1");
    spot->Rename("Spot 2");
    EXPECT_EQ(m_counter->changed, 2);
    EXPECT_FALSE(view->IsTimerRunning());
}

// Shows that the filter result and the control's rows may differ for a while: the object leaves
// the result at once, and its row goes at the next UpdateDataView.
TEST_F(FilterDataViewTest, AnObjectThatStopsPassingLosesItsSelectionButKeepsItsRow)
{
    Add("Fixture", "Spot", 1);
    RowObject* wash = Add("Fixture", "Wash", 2);
    gxBaseFilterDataView* view = MakeView("Fixture");
    view->UpdateFilteredPool();
    NativeDataView(*view->GetDataView()).Click(1);
    ASSERT_TRUE(wash->IsSelected());

    // Changes the property the filter tests, so Wash no longer passes.
    wash->Describe("Universe");
    EXPECT_FALSE(view->GetDataView()->IsSelected(wxDataViewItem(wash)));
    EXPECT_FALSE(Observes(wash, view));
    // One object is left in the result while the control still has two rows.
    EXPECT_EQ(view->GetFilteredObjects().size(), 1u);
    EXPECT_EQ(RowNames(view), (std::vector<wxString>{"Spot", "Wash"}));
    view->UpdateDataView();
    EXPECT_EQ(RowNames(view), std::vector<wxString>{"Spot"});
}

// Selection runs both ways: selecting an object selects its row, and SelectAll on the panel also
// marks the objects.
TEST_F(FilterDataViewTest, ObjectsSelectedElsewhereSelectTheirRows)
{
    RowObject* spot = Add("Fixture", "Spot", 1);
    RowObject* wash = Add("Fixture", "Wash", 2);
    gxBaseFilterDataView* view = MakeView("Fixture");
    view->UpdateFilteredPool();
    wash->Select(true, true, 0);
    EXPECT_TRUE(view->GetDataView()->IsSelected(wxDataViewItem(wash)));
    wash->Select(false, true, 0);
    EXPECT_FALSE(view->GetDataView()->IsSelected(wxDataViewItem(wash)));

    view->SelectAll();
    EXPECT_TRUE(spot->IsSelected() && wash->IsSelected());
    EXPECT_EQ(view->GetDataView()->GetSelectedItemsCount(), 2);
    view->DeSelectAll();
    EXPECT_FALSE(spot->IsSelected() || wash->IsSelected());
    EXPECT_EQ(view->GetDataView()->GetSelectedItemsCount(), 0);
}

// Saving ignores the filter: Universe 1 has no row in the panel and is written between the two
// fixtures.
TEST_F(FilterDataViewTest, SaveToXmlWritesEveryObjectOfThePoolInPoolOrder)
{
    Add("Fixture", "Spot", 1);
    Add("Universe", "Universe 1", 2);
    Add("Fixture", "Wash", 3);
    gxBaseFilterDataView* view = MakeView("Fixture");
    wxXmlNode root(wxXML_ELEMENT_NODE, "Objects");
    view->SaveToXml(&root);
    std::vector<wxString> names;
    // Each child of the root wraps one object, and the name is an attribute of the first node
    // inside it.
    for (wxXmlNode* child = root.GetChildren(); child; child = child->GetNext())
        names.push_back(child->GetChildren()->GetAttribute("Name"));
    EXPECT_EQ(names, (std::vector<wxString>{"Spot", "Universe 1", "Wash"}));
}

// The tool bar goes in as the second of three sizer items. The data view keeps proportion 1, so it
// takes the height the two bars leave.
TEST_F(FilterDataViewTest, AToolBarGoesBetweenFilterBarAndDataView)
{
    gxBaseFilterDataView* view = MakeView("Fixture");
    auto* tools = new wxToolBar(view, wxID_ANY);
    view->SetToolbar(tools);
    const wxSizerItemList& items = view->GetSizer()->GetChildren();
    // The lines below index into the list, so a wrong size must end the test here.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->GetWindow(), view->GetFilterBar());
    EXPECT_EQ(items[1]->GetWindow(), tools);
    EXPECT_EQ(items[2]->GetWindow(), view->GetDataView());
    EXPECT_EQ(items[2]->GetProportion(), 1);
}

TEST_F(FilterDataViewTest, APanelThePoolDidNotKnowSaysSoWhenItGoes)
{
    gxBaseFilterDataView* view = MakeView("Fixture");
    // The id given to the constructor is kept for GetGivenId and is not used as the window's id.
    EXPECT_EQ(view->GetGivenId(), 42);
    EXPECT_NE(view->GetId(), 42);
    // Takes the panel out of the pool's references, so its own attempt to do so on destruction
    // finds nothing and reports it.
    m_pool.RemoveReference(view);
    // The message is printed while the panel is being destroyed, so the capture has to start
    // before that.
    krTest::StdoutCapture console;
    view->Destroy();
    EXPECT_EQ(console.Text(), "Remove Ref m_ObjectPool failed\n");
}
} // namespace
