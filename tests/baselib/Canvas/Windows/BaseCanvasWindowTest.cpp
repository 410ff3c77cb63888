#include "Canvas/gxBaseCanvas.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace
{
TEST(gxBaseCanvasWindow, IsABorderlessPanelWhoseBackgroundIsBuiltAtTheFirstPaint)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Plan", wxDefaultPosition, wxSize(400, 300));
    auto* canvas = new gxBaseCanvas(frame, 6000, "plan");
    EXPECT_EQ(canvas->GetId(), 6000);
    EXPECT_EQ(canvas->GetParent(), frame);
    EXPECT_TRUE(canvas->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_TRUE(canvas->HasFlag(wxNO_BORDER));
    EXPECT_TRUE(canvas->IsBackgroundStale());
    canvas->MarkBackgroundStale();
    EXPECT_TRUE(canvas->IsBackgroundStale());
    frame->Destroy();
}
} // namespace
