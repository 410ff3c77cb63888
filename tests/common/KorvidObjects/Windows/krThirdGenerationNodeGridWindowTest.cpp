// Which intensity rows the third-generation models show in a real property grid.
#include "TestSupport.h"

#include "KorvidObjects/NetworkItems/krZYRCuevoultQN.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRNodeWV24.h"
#include "PropertyGridBaseClasses/gxPropertyGrid.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>

namespace
{
// One frame and one grid serve all the models, so each node is added, checked and removed before
// the next one comes.
TEST(krThirdGenerationNodeGrid, OnlyTheNodeQN8ShowsItsLedsIntensity)
{
    struct Row
    {
        wxClassInfo* model;
        bool ledsIntensityShown;
    };
    const Row rows[] = {{wxCLASSINFO(krZYRNode8q), true},
                        {wxCLASSINFO(krZYRCuevoultQN), false},
                        {wxCLASSINFO(krZYRNodeWV24), false}};
    auto* frame = new wxFrame(nullptr, wxID_ANY, "node grid");
    auto* grid = new gxPropertyGrid(frame);
    frame->Show();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.model->GetClassName());
        std::unique_ptr<wxObject> node(row.model->CreateObject());
        auto* shown = dynamic_cast<gxObjectWithProperties*>(node.get());
        ASSERT_NE(shown, nullptr);
        grid->AddToPropertyGrid(shown);
        grid->DoUpdate();
        wxPGProperty* backlight = grid->GetPropertyByLabel("Backlight Intensity");
        // The backlight row must exist and be visible for every model, which also proves that the
        // grid was filled.
        ASSERT_NE(backlight, nullptr);
        EXPECT_TRUE(backlight->IsVisible());
        wxPGProperty* leds = grid->GetPropertyByLabel("LEDs Intensity");
        // A missing "LEDs Intensity" row and a hidden one both count as not shown.
        EXPECT_EQ(leds && leds->IsVisible(), row.ledsIntensityShown);
        // Removal comes before the end of the pass, where the node is deleted, so the grid is not
        // left holding it.
        grid->RemoveFromPropertyGrid(shown, true);
        grid->DoUpdate();
    }
    frame->Destroy();
    krTest::PumpEvents();
}
} // namespace
