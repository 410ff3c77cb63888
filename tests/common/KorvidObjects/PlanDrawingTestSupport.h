#pragma once

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krObjectWithPropertiesDV.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace planDrawing
{
// A plan-view object with a tree name and a status image.
class Spot : public krObjectWithPropertiesDV
{
public:
    wxString GetTreeName() override { return treeName; }
    int GetImageNrForColumn(int column) override { return column == 0 ? 1 : -1; }

    wxString treeName = "Spot 1";
};

// Keeps g_ContentScaleFactor as the test found it.
class ContentScale
{
public:
    explicit ContentScale(float scale) { g_ContentScaleFactor = scale; }
    ~ContentScale() { g_ContentScaleFactor = m_saved; }
    ContentScale(const ContentScale&) = delete;
    ContentScale& operator=(const ContentScale&) = delete;

private:
    float m_saved = g_ContentScaleFactor;
};

// What a drawing leaves on a black picture of the given size.
inline wxImage RenderOnBlack(int width, int height,
                             const std::function<void(wxGraphicsContext*)>& draw)
{
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
        draw(context.get());
    }
    return bitmap.ConvertToImage();
}

// How far a pixel is from a colour: the sum of the channels' differences.
inline int ColourDistance(const wxImage& image, int x, int y, const wxColour& colour)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) +
           std::abs(image.GetGreen(x, y) - colour.Green()) +
           std::abs(image.GetBlue(x, y) - colour.Blue());
}
} // namespace planDrawing
