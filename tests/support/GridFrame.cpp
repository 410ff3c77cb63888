/*
 * Gives each test a shown frame with a property grid and destroys the frame, its child grid
 * included, afterwards.
 */
#include "GridFrame.h"

#include "TestSupport.h"

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>

namespace krTest
{
void GridFrameTest::SetUp()
{
    m_frame = new wxFrame(nullptr, wxID_ANY, "Rows");
    m_grid = new wxPropertyGrid(m_frame, wxID_ANY);
    m_frame->Show();
    PumpEvents();
}

void GridFrameTest::TearDown()
{
    m_frame->Destroy();
    PumpEvents();
}
} // namespace krTest
