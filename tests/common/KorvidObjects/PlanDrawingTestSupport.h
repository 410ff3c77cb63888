#pragma once

#include "KorvidObjects/krGlobals.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <functional>
#include <memory>

namespace planDrawing
{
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
} // namespace planDrawing
