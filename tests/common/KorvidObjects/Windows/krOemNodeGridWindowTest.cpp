// Which general node rows the OEM models show in a real property grid.
#include "TestSupport.h"

#include "KorvidObjects/NetworkItems/krOKVNode5.h"
#include "KorvidObjects/NetworkItems/krTarvelNode1.h"
#include "KorvidObjects/NetworkItems/krTarvelNode3.h"
#include "PropertyGridBaseClasses/gxPropertyGrid.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>
#include <vector>

namespace
{
// One expected row, found by its label among the rows of the model under test. A row expected to
// be hidden must still exist in the grid.
struct GridRow
{
    const char* label;
    bool shown;
    // The row's text when shown; nullptr for any.
    const char* text;
};

// Each entry is one pass of the test: the class to create, its expected rows and whether its first
// port offers Vision.net.
struct ModelRows
{
    wxClassInfo* model;
    std::vector<GridRow> rows;
    // "Port 1" offers the Vision.net type.
    bool visionNet;
};

// The choices of the child row "Type" of the port row.
wxArrayString TypeChoices(wxPGProperty* port)
{
    // Only direct children of the port row are searched. Without a "Type" row the test is marked
    // as failed and the list comes back empty, so the caller's comparison still runs.
    for (unsigned int k = 0; k < port->GetChildCount(); ++k)
        if (port->Item(k)->GetLabel() == "Type")
            return port->Item(k)->GetChoices().GetLabels();
    ADD_FAILURE() << "no Type row";
    return {};
}

class krOemNodeGridTest : public ::testing::Test
{
protected:
    // The grid is a child of the frame, so destroying the frame takes the grid with it and no test
    // deletes either.
    krOemNodeGridTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "node grid");
        grid = new gxPropertyGrid(frame);
        frame->Show();
    }
    ~krOemNodeGridTest() override
    {
        // Destroying a top-level window is deferred until events are processed. The pump lets it
        // happen before the next test opens its own frame.
        frame->Destroy();
        krTest::PumpEvents();
    }

    wxFrame* frame;
    gxPropertyGrid* grid;
};

TEST_F(krOemNodeGridTest, TheGridShowsTheRowsTheModelLeavesVisibleAndVisionNetOnTarvelPorts)
{
    // clang-format off
    const ModelRows models[] = {
        {wxCLASSINFO(krTarvelNode1),
         {{"Node Generation", false, nullptr}, {"Lock", false, nullptr},
          {"Backlight", false, nullptr}, {"ID", false, nullptr}},
         true},
        {wxCLASSINFO(krTarvelNode3),
         {{"Node Generation", false, nullptr}, {"Lock", true, nullptr},
          {"Backlight", true, "30 Seconds"}, {"ID", true, nullptr}},
         true},
        {wxCLASSINFO(krOKVNode5),
         {{"Node Generation", true, nullptr}, {"Lock", false, nullptr},
          {"Backlight", false, nullptr}, {"ID", false, nullptr}},
         false},
    };
    // clang-format on
    for (const ModelRows& model : models)
    {
        SCOPED_TRACE(model.model->GetClassName());
        // The object is created through its class info, so each class in the table must be
        // dynamically creatable. The pointer owns it until the end of this pass.
        std::unique_ptr<wxObject> node(model.model->CreateObject());
        auto* shown = dynamic_cast<gxObjectWithProperties*>(node.get());
        ASSERT_NE(shown, nullptr);
        grid->AddToPropertyGrid(shown);
        grid->DoUpdate();
        for (const GridRow& row : model.rows)
        {
            SCOPED_TRACE(row.label);
            wxPGProperty* gridRow = grid->GetPropertyByLabel(row.label);
            // Hiding differs from leaving out: the lookup has to succeed even for rows expected to
            // be invisible.
            ASSERT_NE(gridRow, nullptr);
            EXPECT_EQ(gridRow->IsVisible(), row.shown);
            if (row.text)
            {
                EXPECT_EQ(gridRow->GetValueAsString(), row.text);
            }
        }
        wxPGProperty* port = grid->GetPropertyByLabel("Port 1");
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(TypeChoices(port).Index("Vision.net") != wxNOT_FOUND, model.visionNet);
        // The node is taken out while it is still alive, since its owner deletes it at the end of
        // this pass. It also keeps the next label lookup from finding this model's rows.
        grid->RemoveFromPropertyGrid(shown, true);
        grid->DoUpdate();
    }
}
} // namespace
