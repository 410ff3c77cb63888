/*
 * Checks choice, editable choice, colour and button rows in a real property grid on a frame.
 * AddPropertyToPropertyGrid builds a row from the property's value, the test edits the row as a
 * user would, and UpdatePropertyValue carries the edit back. InvalidateCheck then compares
 * property and row and makes the row unspecified when they differ. Button rows work the other way
 * round: they pass their button events to the property given at construction.
 */
#include "../ChoiceTestSupport.h"
#include "GridFrame.h"
#include "PropertyGridBaseClasses/gxButtonProperty.h"
#include "../ScalarTestSupport.h"
#include "TestProperties.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

#include <memory>
#include <vector>

namespace
{
using choiceTest::ChoiceOwner;
using choiceTest::MessageTexts;
using scalarTest::Row;

// Rows in a real grid on a frame.
using ChoiceGridRows = krTest::GridFrameTest;

TEST_F(ChoiceGridRows, EnumRowHoldsTheChoiceValue)
{
    ChoiceOwner owner;
    wxPGProperty* row = owner.m_backlight.AddPropertyToPropertyGrid(m_grid);
    EXPECT_EQ(owner.asked, std::vector<gxProperty*>{&owner.m_backlight});
    ASSERT_TRUE(row->IsKindOf(wxCLASSINFO(wxEnumProperty)));
    EXPECT_FALSE(row->IsKindOf(wxCLASSINFO(wxEditEnumProperty)));
    EXPECT_EQ(m_grid->GetPropertyByName("GenericBacklight"), row);
    EXPECT_EQ(row->GetLabel(), "Backlight");
    EXPECT_EQ(row->GetValue().GetLong(), 3);
    EXPECT_EQ(row->GetValueAsString(), "Normal");
    EXPECT_EQ(row->GetChoices().GetCount(), 3u);

    m_grid->SetPropertyValueString(row, "Full");
    EXPECT_FALSE(owner.m_backlight.UpdatePropertyValue(row, nullptr));
    EXPECT_EQ(owner.m_backlight.GetValue(), 5);
    EXPECT_EQ(owner.m_backlight.GetColumnString(), "Full");
    EXPECT_TRUE(owner.m_backlight.IsChanged());
    owner.m_backlight.InvalidateCheck(row);
    EXPECT_FALSE(row->IsValueUnspecified());

    // A fresh owner still holds 3 while the row holds 5, so the row loses its value. The mismatch
    // sticks even for the owner that matches, which lets several objects be checked against one
    // row in turn.
    ChoiceOwner other;
    other.m_backlight.InvalidateCheck(row);
    EXPECT_TRUE(row->IsValueUnspecified()) << "the other object holds Normal";
    owner.m_backlight.InvalidateCheck(row);
    EXPECT_TRUE(row->IsValueUnspecified()) << "an unspecified row stays so";
}

TEST_F(ChoiceGridRows, EnumRowTakesTheOwnersChoices)
{
    ChoiceOwner owner;
    owner.replacement.Add("Dim", 10);
    // Normal now stands second but keeps the value 3, so the row has to find its label by value
    // and not by position.
    owner.replacement.Add("Normal", 3);
    wxPGProperty* row = owner.m_backlight.AddPropertyToPropertyGrid(m_grid);
    EXPECT_EQ(row->GetChoices().GetLabels(), owner.replacement.GetLabels());
    EXPECT_EQ(row->GetValueAsString(), "Normal");

    Row detached(owner.m_backlight.AddPropertyToPropertyGrid(nullptr));
    EXPECT_EQ(m_grid->GetRoot()->GetChildCount(), 1u) << "appended only when a grid is given";
    // A row named "null" becomes unspecified although it still holds the owner's value 3.
    detached->SetName("null");
    owner.m_backlight.InvalidateCheck(detached.get());
    EXPECT_TRUE(detached->IsValueUnspecified());
}

TEST_F(ChoiceGridRows, EditEnumRowShowsTheLabelOrTheFreeText)
{
    ChoiceOwner owner;
    owner.m_display.SetValue(3);
    wxPGProperty* row = owner.m_display.AddPropertyToPropertyGrid(m_grid);
    EXPECT_EQ(owner.asked, std::vector<gxProperty*>{&owner.m_display});
    ASSERT_TRUE(row->IsKindOf(wxCLASSINFO(wxEditEnumProperty)));
    EXPECT_EQ(row->GetValueAsString(), "Normal");
    owner.m_display.InvalidateCheck(row);
    EXPECT_FALSE(row->IsValueUnspecified());

    // Clear deletes the grid's rows, so the old row pointer must not be used from here on.
    m_grid->Clear();
    // No choice has the value 4, so the new row shows the number itself.
    owner.m_display.SetValue(4);
    wxPGProperty* freeRow = owner.m_display.AddPropertyToPropertyGrid(m_grid);
    EXPECT_EQ(freeRow->GetValueAsString(), "4");
    owner.m_display.InvalidateCheck(freeRow);
    EXPECT_FALSE(freeRow->IsValueUnspecified());

    ChoiceOwner other;
    other.m_display.SetValue(3);
    other.m_display.InvalidateCheck(freeRow);
    EXPECT_TRUE(freeRow->IsValueUnspecified());
}

TEST_F(ChoiceGridRows, EditEnumRowTakesPickedLabelsAndTypedNumbers)
{
    ChoiceOwner owner;
    wxPGProperty* row = owner.m_display.AddPropertyToPropertyGrid(m_grid);

    m_grid->SetPropertyValueString(row, "Full");
    EXPECT_EQ(row->GetValue().GetType(), "long") << "a picked label gives its value";
    EXPECT_FALSE(owner.m_display.UpdatePropertyValue(row, nullptr));
    EXPECT_EQ(owner.m_display.GetNumber(), 5);
    // Full is the third choice, hence index 2 beside its value 5. The typed 4 below matches no
    // choice and gives index -1.
    EXPECT_EQ(owner.m_display.GetIndex(), 2);
    owner.m_display.InvalidateCheck(row);
    EXPECT_FALSE(row->IsValueUnspecified());

    m_grid->SetPropertyValueString(row, "4");
    owner.m_display.UpdatePropertyValue(row, nullptr);
    EXPECT_EQ(owner.m_display.GetValue(), "4");
    EXPECT_EQ(owner.m_display.GetIndex(), -1);

    // Typing stays with the user: an out-of-range number asks.
    MessageTexts messages;
    // The answer has to be queued before the edit, because a modal message would otherwise wait
    // for a user. As 9 lies outside 1 to 5, the property keeps 4.
    krTest::ModalAnswers::Push(wxID_OK);
    m_grid->SetPropertyValueString(row, "9");
    owner.m_display.UpdatePropertyValue(row, nullptr);
    EXPECT_EQ(owner.m_display.GetValue(), "4");
    EXPECT_EQ(messages.Seen(),
              std::vector<wxString>{"Message: Please fill in a number between 1 and 5"});
    owner.m_display.InvalidateCheck(row);
    EXPECT_TRUE(row->IsValueUnspecified()) << "the row still shows the refused 9";
}

TEST_F(ChoiceGridRows, ColourRowHasAlphaAndHandsBackItsColour)
{
    ChoiceOwner owner;
    wxPGProperty* row = owner.m_colour.AddPropertyToPropertyGrid(m_grid);
    ASSERT_TRUE(row->IsKindOf(wxCLASSINFO(wxColourProperty)));
    EXPECT_TRUE(row->GetAttribute("HasAlpha").GetBool());
    owner.m_colour.InvalidateCheck(row);
    EXPECT_FALSE(row->IsValueUnspecified());

    // A colour enters a wxVariant through operator<<. The alpha of 128 has to get from the row to
    // the property and must not make the two differ afterwards.
    wxVariant picked;
    picked << wxColour(10, 20, 30, 128);
    m_grid->SetPropertyValue(row, picked);
    EXPECT_FALSE(owner.m_colour.UpdatePropertyValue(row, nullptr));
    EXPECT_EQ(owner.m_colour.GetValueString(nullptr), "(10,20,30)Alpha: 128");
    owner.m_colour.InvalidateCheck(row);
    EXPECT_FALSE(row->IsValueUnspecified()) << "a translucent colour still matches its row";

    ChoiceOwner other;
    other.m_colour.InvalidateCheck(row);
    EXPECT_TRUE(row->IsValueUnspecified());
}

// A property that counts the events handed to it.
class ClickTarget : public krTest::TextProperty
{
public:
    // Reports the event as handled and keeps its type, so tests can check how many arrived, of
    // which kind and in what order.
    bool OnEvent(wxPropertyGrid* /*grid*/, wxWindow* /*window*/, wxEvent& event) override
    {
        types.push_back(event.GetEventType());
        return true;
    }
    std::vector<wxEventType> types;
};

TEST_F(ChoiceGridRows, ButtonRowsStartEmptyAndUseTheTextAndButtonEditor)
{
    ClickTarget target;
    // Created with new because Append hands ownership of the row to the grid.
    auto* text = new gxButtonProperty(&target, "Picture", "Picture");
    auto* choice = new gxButtonEnumProperty(&target, "Scene", "Scene");
    m_grid->Append(text);
    m_grid->Append(choice);
    EXPECT_EQ(text->GetClickProperty(), &target);
    EXPECT_EQ(text->GetEditorClass(), wxPGEditor_TextCtrlAndButton);
    EXPECT_EQ(choice->GetEditorClass(), wxPGEditor_TextCtrlAndButton);
    EXPECT_EQ(text->GetValueAsString(), "");
    EXPECT_EQ(choice->GetChoices().GetCount(), 0u);
    EXPECT_EQ(choice->GetValue().GetLong(), 0);

    // Creation by name goes through the wxWidgets run-time class table and needs a default
    // constructor in both classes.
    for (const char* name : {"gxButtonProperty", "gxButtonEnumProperty"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
        ASSERT_TRUE(made);
        EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxPGProperty)));
    }
    EXPECT_STREQ(wxClassInfo::FindClass("gxButtonProperty")->GetBaseClassName1(),
                 L"wxStringProperty");
    EXPECT_STREQ(wxClassInfo::FindClass("gxButtonEnumProperty")->GetBaseClassName1(),
                 L"wxEnumProperty");
}

TEST_F(ChoiceGridRows, ButtonRowsForwardOnlyButtonEventsAndHandleAll)
{
    ClickTarget target;
    // These rows are not appended, so they can live on the stack without the grid deleting them.
    // The unbound one has no target and must still report events as handled.
    gxButtonProperty text(&target);
    gxButtonEnumProperty choice(&target);
    gxButtonProperty unbound;
    wxCommandEvent button(wxEVT_BUTTON);
    wxCommandEvent typed(wxEVT_TEXT);
    for (wxPGProperty* row :
         {static_cast<wxPGProperty*>(&text), static_cast<wxPGProperty*>(&choice),
          static_cast<wxPGProperty*>(&unbound)})
    {
        EXPECT_TRUE(row->OnEvent(m_grid, nullptr, typed));
        EXPECT_TRUE(row->OnEvent(m_grid, nullptr, button));
    }
    // Six calls leave two entries: text events are not passed on, and the button event of the
    // unbound row has no target to reach.
    EXPECT_EQ(target.types, (std::vector<wxEventType>{wxEVT_BUTTON, wxEVT_BUTTON}));
}

TEST_F(ChoiceGridRows, ClickOnTheRowsButtonReachesTheProperty)
{
    ClickTarget target;
    auto* row = new gxButtonProperty(&target, "Picture", "Picture");
    m_grid->Append(row);
    // Selecting the row makes the grid create its editor controls; without that there is no
    // secondary control to fetch. Passing false leaves the keyboard focus alone.
    ASSERT_TRUE(m_grid->SelectProperty(row, false));
    krTest::PumpEvents();
    wxWindow* button = m_grid->GetEditorControlSecondary();
    ASSERT_TRUE(button);

    // The event carries the button's own id and object, as a real click does, and starts at the
    // button so that it reaches the row through the grid.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    krTest::PumpEvents();
    EXPECT_EQ(target.types, std::vector<wxEventType>{wxEVT_BUTTON});
}
} // namespace
