// The colour scheme applied to a real window.
#include "../ColorSchemeTestSupport.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace
{
using Scheme = vuRorozer4AriveZavavu;
using krTest::Opaque;
using krTest::Rgba;

TEST(ColorSchemeTest, SetsWindowColours)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "scheme");
    Scheme::SetBackgroundColor(frame);
    Scheme::SetForegroundColor(frame);
    // A failed EXPECT does not end the test, so the frame still gets destroyed.
    EXPECT_EQ(Opaque(frame->GetBackgroundColour()), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(Opaque(frame->GetForegroundColour()), (Rgba{150, 150, 150, 255}));
    // Top-level windows go through Destroy rather than delete, so wxWidgets can free them after
    // their pending events.
    frame->Destroy();
}
} // namespace
