/*
 * Checks, on a real wxListCtrl in a shown frame, how Fit widens a column for a text and how often
 * it measures to do so. The fixture builds frame, list and fitter before a test and destroys the
 * frame afterwards. The tests compare GetMeasureCount before and after a Fit, so a remembered text
 * shows up as an unchanged count.
 */
#include "TestSupport.h"

#include "List/gxColumnFit.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/listctrl.h>

#include <memory>

namespace
{
class ColumnFitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "fit", wxPoint(0, 0), wxSize(600, 300));
        list = new wxListCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        list->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 20);
        m_fit = std::make_unique<gxColumnFit>(*list);
        m_fit->AddColumn(true);
        m_frame->Show();
        krTest::PumpEvents();
    }
    void TearDown() override
    {
        // Destroy also deletes the list, a child of the frame; pumping events lets the pending
        // deletion run.
        m_frame->Destroy();
        krTest::PumpEvents();
    }

    wxFrame* m_frame = nullptr;
    wxListCtrl* list = nullptr;
    std::unique_ptr<gxColumnFit> m_fit;
    gxColumnFit& fit() { return *m_fit; }
};

// Refreshed rows bring the same texts again and again: each used to be measured every time.
TEST_F(ColumnFitTest, ATextIsMeasuredOncePerFont)
{
    const wxFont font = *wxNORMAL_FONT;
    const wxString text = "Universe 17, Stage Left";
    fit().Fit(0, text, font);
    const int measured = fit().GetMeasureCount();
    const int width = list->GetColumnWidth(0);
    EXPECT_GT(width, 20);

    // Back at 20, the column has to be widened again, so the width check below shows that the
    // remembered measure was applied.
    list->SetColumnWidth(0, 20);
    fit().Fit(0, text, font);
    EXPECT_EQ(fit().GetMeasureCount(), measured);
    EXPECT_EQ(list->GetColumnWidth(0), width);

    const wxFont larger = font.Scaled(2.0f);
    fit().Fit(0, text, larger);
    EXPECT_GT(fit().GetMeasureCount(), measured);
    EXPECT_GT(list->GetColumnWidth(0), width);
}

TEST_F(ColumnFitTest, TheRememberedTextsAreBounded)
{
    const wxFont font = *wxNORMAL_FONT;
    fit().Fit(0, "Text 0 of the first lot", font);
    // Together with text 0 this makes kRememberedTexts + 1 different texts, one more than the
    // limit.
    for (size_t i = 1; i <= gxColumnFit::kRememberedTexts; ++i)
        fit().Fit(0, wxString::Format("Text %zu of the first lot", i), font);
    const int measured = fit().GetMeasureCount();
    // The memory was full and started afresh: the first text is measured again.
    list->SetColumnWidth(0, 20);
    fit().Fit(0, "Text 0 of the first lot", font);
    EXPECT_EQ(fit().GetMeasureCount(), measured + 1);
}
} // namespace
