#include "krTextPictures.h"

#include <wx/graphics.h>

#include <cmath>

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
    // Where the text starts on the surface's pixels: a whole pixel and the fraction of one.
    double deviceX = 1;
    double deviceY = 1;
    cairo_surface_get_device_scale(cairo_get_target(cairo), &deviceX, &deviceY);
    double pixelX = x;
    double pixelY = y;
    cairo_user_to_device(cairo, &pixelX, &pixelY);
    pixelX *= deviceX;
    pixelY *= deviceY;
    const double left = std::floor(pixelX);
    const double top = std::floor(pixelY);
    const int fractionX = static_cast<int>(std::lround((pixelX - left) * kFractionSteps));
    const int fractionY = static_cast<int>(std::lround((pixelY - top) * kFractionSteps));
    const Key key(text, colour.GetRGBA(), fractionX, fractionY);
    auto picture = m_pictures.find(key);
    if (picture == m_pictures.end())
        picture = m_pictures
                      .emplace(key, MakePicture(gc, text, colour, fractionX / kFractionSteps,
                                                fractionY / kFractionSteps))
                      .first;
    cairo_surface_t* surface = picture->second.get();
    if (!surface)
        return;
    // On whole pixels, so that the picture is copied onto the surface without resampling or
    // a mask of its own.
    const double pictureX = left - kMargin;
    const double pictureY = top - kMargin;
    cairo_save(cairo);
    cairo_identity_matrix(cairo);
    cairo_scale(cairo, 1 / deviceX, 1 / deviceY);
    cairo_set_source_surface(cairo, surface, pictureX, pictureY);
    cairo_rectangle(cairo, pictureX, pictureY, cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface));
    cairo_fill(cairo);
    cairo_restore(cairo);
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
