#include "krTextPictures.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Room around a text for ink beyond its advance and its line, in pixels.
constexpr int kMargin = 2;
constexpr double kFractionSteps = 64;

cairo_t* CairoOf(wxGraphicsContext* gc)
{
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

// The factors from the context's user space to its surface's pixels.
void PixelScale(cairo_t* cairo, double& x, double& y)
{
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    double deviceX = 1;
    double deviceY = 1;
    cairo_surface_get_device_scale(cairo_get_target(cairo), &deviceX, &deviceY);
    x = matrix.xx * deviceX;
    y = matrix.yy * deviceY;
}

// Each of the four components of the pixel times a / 255, rounded as the drawing library rounds:
// two components at a time, 16 bits apart.
inline uint32_t MultiplyComponents(uint32_t pixel, uint32_t a)
{
    constexpr uint32_t kPair = 0x00FF00FF;
    constexpr uint32_t kHalf = 0x00800080;
    uint32_t even = (pixel & kPair) * a + kHalf;
    even = ((even + (even >> 8 & kPair)) >> 8) & kPair;
    uint32_t odd = (pixel >> 8 & kPair) * a + kHalf;
    odd = (odd + (odd >> 8 & kPair)) & ~kPair;
    return even | odd;
}

// The picture over the image with its top-left corner on the image's pixel (left, top), as the
// drawing library's OVER makes it: both hold premultiplied 32-bit pixels, so each component
// becomes the picture's plus the image's times what the picture leaves through, which never
// passes 255.
void BlendOver(cairo_surface_t* picture, cairo_surface_t* image, int left, int top)
{
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int x0 = std::max(0, -left);
    const int y0 = std::max(0, -top);
    const int x1 = std::min(width, cairo_image_surface_get_width(image) - left);
    const int y1 = std::min(height, cairo_image_surface_get_height(image) - top);
    const unsigned char* from = cairo_image_surface_get_data(picture);
    unsigned char* to = cairo_image_surface_get_data(image);
    const int fromStride = cairo_image_surface_get_stride(picture);
    const int toStride = cairo_image_surface_get_stride(image);
    for (int y = y0; y < y1; ++y)
    {
        const auto* source = reinterpret_cast<const uint32_t*>(from + y * fromStride);
        auto* target = reinterpret_cast<uint32_t*>(to + (top + y) * toStride) + left;
        for (int x = x0; x < x1; ++x)
        {
            // Most of a text's picture is clear, and much of the rest covers its pixel whole.
            const uint32_t s = source[x];
            const uint32_t through = 255 - (s >> 24);
            if (through == 0)
                target[x] = s;
            else if (s != 0)
                target[x] = s + MultiplyComponents(target[x], through);
        }
    }
}
} // namespace

void krTextPictures::SetFont(const wxFont& font)
{
    if (m_font.IsOk() && m_font == font)
        return;
    m_font = font;
    Clear();
}

void krTextPictures::Clear()
{
    if (m_pictures.empty() && m_widths.empty())
        return;
    m_pictures.clear();
    m_widths.clear();
    ++m_clears;
}

void krTextPictures::Prepare(wxGraphicsContext* gc)
{
    cairo_t* cairo = CairoOf(gc);
    double scaleX = 1;
    double scaleY = 1;
    PixelScale(cairo, scaleX, scaleY);
    // What the context's text drawing takes: the surface's font options with the context's own
    // on top.
    std::unique_ptr<cairo_font_options_t, OptionsEnd> options(cairo_font_options_create());
    cairo_surface_get_font_options(cairo_get_target(cairo), options.get());
    const std::unique_ptr<cairo_font_options_t, OptionsEnd> own(cairo_font_options_create());
    cairo_get_font_options(cairo, own.get());
    cairo_font_options_merge(options.get(), own.get());
    const bool same = scaleX == m_scaleX && scaleY == m_scaleY && m_options &&
                      cairo_font_options_equal(options.get(), m_options.get());
    if (same)
        return;
    Clear();
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_options = std::move(options);
}

double krTextPictures::GetWidth(wxGraphicsContext* gc, const wxString& text)
{
    auto width = m_widths.find(text);
    if (width == m_widths.end())
    {
        gc->SetFont(m_font, *wxWHITE);
        double w = 0;
        double h = 0;
        gc->GetTextExtent(text, &w, &h);
        width = m_widths.emplace(text, w).first;
    }
    return width->second;
}

void krTextPictures::Draw(wxGraphicsContext* gc, const wxString& text, const wxColour& colour,
                          double x, double y)
{
    if (!m_options)
        Prepare(gc);
    cairo_t* cairo = CairoOf(gc);
    double deviceX = 1;
    double deviceY = 1;
    cairo_surface_get_device_scale(cairo_get_target(cairo), &deviceX, &deviceY);
    double pixelX = x;
    double pixelY = y;
    cairo_user_to_device(cairo, &pixelX, &pixelY);
    int left = 0;
    int top = 0;
    cairo_surface_t* surface =
        PictureAt(gc, text, colour, pixelX * deviceX, pixelY * deviceY, left, top);
    if (!surface)
        return;
    // On whole pixels, so that the picture is copied onto the surface without resampling or
    // a mask of its own.
    cairo_save(cairo);
    cairo_identity_matrix(cairo);
    cairo_scale(cairo, 1 / deviceX, 1 / deviceY);
    cairo_set_source_surface(cairo, surface, left, top);
    cairo_rectangle(cairo, left, top, cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface));
    cairo_fill(cairo);
    cairo_restore(cairo);
}

void krTextPictures::DrawIntoPixels(wxGraphicsContext* gc, cairo_surface_t* image,
                                    const wxString& text, const wxColour& colour, double x,
                                    double y)
{
    if (!m_options)
        Prepare(gc);
    int left = 0;
    int top = 0;
    if (cairo_surface_t* picture = PictureAt(gc, text, colour, x, y, left, top))
        BlendOver(picture, image, left, top);
}

cairo_surface_t* krTextPictures::PictureAt(wxGraphicsContext* gc, const wxString& text,
                                           const wxColour& colour, double x, double y, int& left,
                                           int& top)
{
    // Where the text starts on the surface's pixels: a whole pixel and the fraction of one.
    const double wholeX = std::floor(x);
    const double wholeY = std::floor(y);
    const int fractionX = static_cast<int>(std::lround((x - wholeX) * kFractionSteps));
    const int fractionY = static_cast<int>(std::lround((y - wholeY) * kFractionSteps));
    const Key key(text, colour.GetRGBA(), fractionX, fractionY);
    auto picture = m_pictures.find(key);
    if (picture == m_pictures.end())
        picture = m_pictures
                      .emplace(key, MakePicture(gc, text, colour, fractionX / kFractionSteps,
                                                fractionY / kFractionSteps))
                      .first;
    left = static_cast<int>(wholeX) - kMargin;
    top = static_cast<int>(wholeY) - kMargin;
    return picture->second.get();
}

krTextPictures::Surface krTextPictures::MakePicture(wxGraphicsContext* gc, const wxString& text,
                                                    const wxColour& colour, double left, double top)
{
    gc->SetFont(m_font, *wxWHITE);
    double width = 0;
    double height = 0;
    gc->GetTextExtent(text, &width, &height);
    const int pixelsWide = static_cast<int>(std::ceil(width * m_scaleX)) + 2 * kMargin + 1;
    const int pixelsHigh = static_cast<int>(std::ceil(height * m_scaleY)) + 2 * kMargin + 1;
    Surface picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh));
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_t* cairo = cairo_create(picture.get());
    cairo_set_font_options(cairo, m_options.get());
    cairo_translate(cairo, kMargin + left, kMargin + top);
    cairo_scale(cairo, m_scaleX, m_scaleY);
    {
        // The text goes through the same drawing as the context's own texts.
        const std::unique_ptr<wxGraphicsContext> textContext(
            gc->GetRenderer()->CreateContextFromNativeContext(cairo));
        textContext->SetFont(m_font, colour);
        textContext->DrawText(text, 0, 0);
    }
    cairo_destroy(cairo);
    cairo_surface_flush(picture.get());
    return picture;
}
