#pragma once

#include "TestCanvas.h"
#include "TestSupport.h"

#include "Canvas/gxDrawObject.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace drawObjectTest
{
// Paints into a white 200 x 200 picture, plan units as pixels.
inline wxImage Paint(const std::function<void(wxGraphicsContext*)>& draw)
{
    wxBitmap bitmap(200, 200, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
        draw(context.get());
    }
    return bitmap.ConvertToImage();
}

// The object as the canvas draws it: moved to its place first.
inline wxImage Paint(gxCanvasObjectWithProperties& object)
{
    return Paint([&object](wxGraphicsContext* gc) {
        gc->PushState();
        object.Draw(gc, 1, true);
        gc->PopState();
    });
}

inline int ColourDistance(const wxImage& image, int x, int y, const wxColour& colour)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) +
           std::abs(image.GetGreen(x, y) - colour.Green()) +
           std::abs(image.GetBlue(x, y) - colour.Blue());
}

inline ::testing::AssertionResult Looks(const wxImage& image, int x, int y, const wxColour& colour)
{
    // Smoothing blends edges a little.
    if (ColourDistance(image, x, y, colour) <= 40)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(image.GetRed(x, y)) << ", "
           << int(image.GetGreen(x, y)) << ", " << int(image.GetBlue(x, y)) << ")";
}

// The canvas, 400 x 300 pixels at scale 1 around (0, 0), so world points lie 200 and 150
// pixels from the window's corner; it does not snap, so the pointer's points arrive as sent.
class DrawObjectsOnCanvas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_UndoController = &undo;
        frame = new wxFrame(nullptr, wxID_ANY, "Plan", wxPoint(40, 40), wxDefaultSize);
        canvas = new TestCanvas(frame);
        canvas->SetSnapToGrid(false);
        frame->SetClientSize(400, 300);
        frame->Show();
        ASSERT_TRUE(krTest::PumpEventsUntil(
            [this] { return canvas->GetClientSize() == wxSize(400, 300); }, 10000));
        Send(wxEVT_ENTER_WINDOW, {0, 0});
    }
    // The mouse leaves first, so that nothing is being dragged when the objects go.
    void TearDown() override
    {
        Send(wxEVT_LEAVE_WINDOW, {0, 0});
        for (auto& object : objects)
            object->RemoveReference(canvas);
        canvas->GetObjects().clear();
        canvas->MarkBackgroundStale();
        frame->Destroy();
        objects.clear();
        g_UndoController = nullptr;
    }

    // A new object on the canvas, built after the undo controller as the program's are.
    template <typename Kind>
    Kind& Show(bool selected = true)
    {
        auto object = std::make_unique<Kind>();
        Kind& shown = *object;
        objects.push_back(std::move(object));
        shown.AddReference(canvas);
        canvas->GetObjects().push_back(&shown);
        shown.Select(selected, false);
        return shown;
    }

    void Send(wxEventType type, wxRealPoint world)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(static_cast<int>(std::lround(world.x + 200)),
                                  static_cast<int>(std::lround(world.y + 150))));
        event.SetLeftDown(type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION);
        event.SetEventObject(canvas);
        event.SetId(canvas->GetId());
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    // Press, the motions through the points, and the release at the last.
    void Drag(wxRealPoint from, const std::vector<wxRealPoint>& through)
    {
        Send(wxEVT_LEFT_DOWN, from);
        for (const wxRealPoint& p : through)
            Send(wxEVT_MOTION, p);
        Send(wxEVT_LEFT_UP, through.back());
    }

    gxUndoController undo;
    wxFrame* frame = nullptr;
    TestCanvas* canvas = nullptr;
    std::vector<std::unique_ptr<gxDrawObject>> objects;
};
} // namespace drawObjectTest
