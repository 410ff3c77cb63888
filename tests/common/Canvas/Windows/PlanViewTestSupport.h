#pragma once

#include "../../../baselib/Canvas/PlanObject.h"
#include "../../KorvidObjects/UniverseTestSupport.h"
#include "TestSupport.h"

#include "CanvasPixel.h"

#include "Canvas/Canvas.h"
#include "Canvas/gxDrawObject.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cstdlib>
#include <memory>

namespace planView
{
const wxSize kClient(400, 300);
// The plan background the tests set, told apart from the black of a picture left empty.
const wxColour kPlanBackground(10, 20, 30);
const wxColour kPaper(255, 0, 255);

// A plan object that fills its inner box with its colour and, as its details, a 10 x 10
// square in the middle.
class Box : public PlanObject
{
public:
    Box(float x, float y, const wxColour& body, const wxColour& detail)
        : PlanObject(x, y), m_body(body), m_detail(detail)
    {
    }

    void DrawObject(wxGraphicsContext* gc, float /*scale*/) override
    {
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(m_body));
        const wxRealPoint size = GetObjectSize();
        gc->DrawRectangle(0, 0, size.x, size.y);
    }
    void DrawObjectDetails(wxGraphicsContext* gc, float /*scale*/, int /*details*/) override
    {
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(m_detail));
        const wxRealPoint size = GetObjectSize();
        gc->DrawRectangle(size.x / 2 - 5, size.y / 2 - 5, 10, 10);
    }

private:
    wxColour m_body;
    wxColour m_detail;
};

// A draw object that fills its inner box with its colour.
class Sheet : public gxDrawObject
{
public:
    Sheet(float x, float y, const wxColour& colour, bool onTop) : m_colour(colour)
    {
        SetPosition(x, y, false);
        DrawOnTopProperty().SetValue(onTop);
    }

    void DrawObject(wxGraphicsContext* gc, float /*scale*/) override
    {
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(m_colour));
        const wxRealPoint size = GetObjectSize();
        gc->DrawRectangle(0, 0, size.x, size.y);
    }

private:
    wxColour m_colour;
};

// The sum of the channel differences between a pixel and a colour.
inline int Distance(const wxImage& image, int x, int y, const wxColour& colour)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) +
           std::abs(image.GetGreen(x, y) - colour.Green()) +
           std::abs(image.GetBlue(x, y) - colour.Blue());
}

inline bool IsNear(const wxImage& image, int x, int y, const wxColour& colour)
{
    return Distance(image, x, y, colour) < 30;
}

// A plan view of kClient in a shown frame over the universe show's pool (g_Pool), with the
// plan colours set; the view goes before the show's objects.
class PlanViewTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        g_PlanBackgroundColor = "(10,20,30)";
        g_PlanGridColor = "(60,60,60)";
        frame = new wxFrame(nullptr, wxID_ANY, "Plan", wxPoint(40, 40), wxDefaultSize);
        view = new krCanvas(frame, 6000, "Plan View");
        frame->SetClientSize(kClient);
        frame->Show();
        ASSERT_TRUE(
            krTest::PumpEventsUntil([this] { return view->GetClientSize() == kClient; }, 10000));
    }

    void TearDown() override
    {
        delete frame;
        frame = nullptr;
        UniverseShow::TearDown();
    }

    // Into the pool without notice; the pool deletes it.
    template <typename Object>
    Object* Add(std::unique_ptr<Object> object)
    {
        Object* added = object.get();
        pool.PushBack(object.release(), false, false);
        return added;
    }
    void ShowAll() { view->UpdatePool(pool.GetPool()); }
    void Show(gxObjectWithPropertiesPool objects) { view->UpdatePool(&objects); }

    // The view's pixel of a plan point.
    wxPoint Pixel(wxRealPoint plan) const { return krTest::CanvasPixel(*view, plan); }

    // A mouse event at the pixel, as the display delivers it.
    void Mouse(wxEventType type, wxPoint pixel, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(pixel);
        event.SetLeftDown(leftDown);
        event.SetEventObject(view);
        event.SetId(view->GetId());
        view->GetEventHandler()->ProcessEvent(event);
    }

    // The background picture drawn afresh.
    wxImage Background()
    {
        view->MarkBackgroundStale();
        view->UpdateBackgroundBitmap();
        return view->GetBackgroundBitmap().ConvertToImage();
    }

    // A frame as the paint handler draws it, on a picture of the client size filled with
    // kPaper.
    wxImage Frame()
    {
        wxBitmap bitmap(view->GetClientSize(), 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(kPaper));
            dc.Clear();
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            view->DrawForeground(gc.get(), view->GetScale());
        }
        return bitmap.ConvertToImage();
    }

    // Switches an option and has the background drawn anew at the next frame.
    void SetOption(int option, bool on)
    {
        const int options = view->GetOptions();
        view->SetOptions(on ? options | option : options & ~option);
        view->MarkBackgroundStale();
    }

    wxFrame* frame = nullptr;
    krCanvas* view = nullptr;
};
} // namespace planView
