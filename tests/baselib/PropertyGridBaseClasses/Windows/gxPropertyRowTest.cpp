// A property's question about a row of a real grid on a frame.
#include "TestProperties.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace
{
using krTest::TextProperty;

TEST(gxProperty, ConfirmationQuestion)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid");
    auto* grid = new wxPropertyGrid(frame);
    wxPGProperty* row = grid->Append(new wxStringProperty("Name", wxPG_LABEL, "New"));

    // The property still holds the old text while the row already has the new one, so the question
    // takes one from each.
    TextProperty p(nullptr, "Name", 0, "Old");
    EXPECT_EQ(p.GetConfirmationString(row),
              "Are you sure you want to change the Name from 'Old' to 'New'?");
    // A text set by the caller replaces the whole question, without the label or the values.
    p.SetConfirmationString("Really?");
    EXPECT_EQ(p.GetConfirmationString(row), "Really?");
    frame->Destroy();
    krTest::PumpEvents();
}
} // namespace
