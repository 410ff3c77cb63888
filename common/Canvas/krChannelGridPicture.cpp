/*
 * Keeps a cairo picture of a cell grid between paints and redraws only the cells whose look number
 * changed. StartFixedLayer makes a transparent layer and an opaque picture of equal size, and
 * FinishFixedLayer lays the first over the background in the second. Update then patches changed
 * cells into the picture, taking the clean ground for each from the fixed layer, and Show copies
 * the result to the paint's context. The looks remembered by cell index tie the calls together, so
 * cells must come in the same order until the layers are started anew.
 */
#include "krChannelGridPicture.h"

#include "krTextPictures.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace
{
// No cell draws with this look, so every cell of a new picture is drawn.
constexpr uint64_t kNotDrawn = ~uint64_t{0};

// Valid only while gc comes from wxWidgets' cairo renderer, since the native context arrives as an
// untyped pointer.
cairo_t* CairoOf(wxGraphicsContext* gc)
{
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

void AddRectangle(cairo_t* cairo, const wxRect2DDouble& rect)
{
    cairo_rectangle(cairo, rect.m_x, rect.m_y, rect.m_width, rect.m_height);
}
} // namespace

bool krChannelGridPicture::Key::operator==(const Key& other) const
{
    // Scales are compared exactly, so even a tiny change of scale makes the keys differ.
    return std::tie(width, height, pixelScaleX, pixelScaleY, scroll, contentScale, generation) ==
           std::tie(other.width, other.height, other.pixelScaleX, other.pixelScaleY, other.scroll,
                    other.contentScale, other.generation);
}

std::unique_ptr<wxGraphicsContext> krChannelGridPicture::StartFixedLayer(wxGraphicsContext* gc,
                                                                         const Key& key)
{
    Forget();
    // Stored after Forget, which resets the key.
    m_key = key;
    // Rounded up so a partly covered last pixel fits: 801 units at scale 1.25 are 1001.25, giving
    // 1002 pixels. An empty grid still gets one pixel.
    const int pixelsWide = std::max(1, static_cast<int>(std::ceil(key.width * key.pixelScaleX)));
    const int pixelsHigh = std::max(1, static_cast<int>(std::ceil(key.height * key.pixelScaleY)));
    m_fixed.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh));
    m_picture.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelsWide, pixelsHigh));
    for (cairo_surface_t* surface : {m_fixed.get(), m_picture.get()})
        cairo_surface_set_device_scale(surface, key.pixelScaleX, key.pixelScaleY);
    // The fixed parts go through the same drawing as the paint's own.
    m_fixedDrawing.reset(cairo_create(m_fixed.get()));
    return std::unique_ptr<wxGraphicsContext>(
        gc->GetRenderer()->CreateContextFromNativeContext(m_fixedDrawing.get()));
}

void krChannelGridPicture::FinishFixedLayer(const wxColour& background)
{
    m_background = background;
    m_fixedDrawing.reset();
    cairo_surface_flush(m_fixed.get());
    Cairo cairo(cairo_create(m_picture.get()));
    cairo_set_source_rgb(cairo.get(), background.Red() / 255.0, background.Green() / 255.0,
                         background.Blue() / 255.0);
    cairo_paint(cairo.get());
    cairo_set_source_surface(cairo.get(), m_fixed.get(), 0, 0);
    cairo_paint(cairo.get());
    // With no looks left, the next Update fills the list with kNotDrawn and so considers every
    // cell changed.
    m_looks.clear();
}

void krChannelGridPicture::Update(wxGraphicsContext* gc, krTextPictures& pictures,
                                  const std::vector<Cell>& cells, const wxRegion* region)
{
    if (!m_picture)
        return;
    m_looks.resize(cells.size(), kNotDrawn);
    std::vector<const Cell*> drawn;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const Cell& cell = cells[i];
        if (cell.look == m_looks[i])
            continue;
        const wxRect2DDouble& a = cell.area;
        // The extra 1 makes up for cutting off the position's fraction: x 10.6 and width 20.5 give
        // 10 and 22, reaching 32, past the true end at 31.1.
        const wxRect area(static_cast<int>(a.m_x), static_cast<int>(a.m_y),
                          static_cast<int>(std::ceil(a.m_width)) + 1,
                          static_cast<int>(std::ceil(a.m_height)) + 1);
        // The old look stays, so the cell is still due when a later region reaches it.
        if (region && region->Contains(area) == wxOutRegion)
            continue;
        drawn.push_back(&cell);
        m_looks[i] = cell.look;
    }
    if (drawn.empty())
        return;
    {
        Cairo cairo(cairo_create(m_picture.get()));
        // All cells are restored before any bar is drawn; otherwise restoring one could wipe a
        // neighbour's new bar where their pixel-rounded areas overlap.
        Restore(cairo.get(), drawn);
        DrawBars(cairo.get(), drawn);
        CoverBars(cairo.get(), drawn);
    }
    cairo_surface_t* picture = m_picture.get();
    // Texts are written straight into the pixels, so cairo must finish its pending drawing first
    // and be told of the change afterwards.
    cairo_surface_flush(picture);
    for (const Cell* cell : drawn)
        for (int t = 0; t < cell->textCount; ++t)
        {
            const Text& text = cell->texts[static_cast<size_t>(t)];
            pictures.DrawIntoPixels(gc, picture, text.text, text.colour, text.x * m_key.pixelScaleX,
                                    text.y * m_key.pixelScaleY);
        }
    cairo_surface_mark_dirty(picture);
}

wxRect2DDouble krChannelGridPicture::OnPixels(const wxRect2DDouble& rect) const
{
    const double sx = m_key.pixelScaleX;
    const double sy = m_key.pixelScaleY;
    // Whole-pixel edges avoid antialiasing that would leave traces of the old content. At scale
    // 1.5, x 10.3 becomes pixel 15.45, then 15, which is 10 in user space.
    const double left = std::floor(rect.m_x * sx) / sx;
    const double top = std::floor(rect.m_y * sy) / sy;
    const double right = std::ceil(rect.GetRight() * sx) / sx;
    const double bottom = std::ceil(rect.GetBottom() * sy) / sy;
    return wxRect2DDouble(left, top, right - left, bottom - top);
}

void krChannelGridPicture::Restore(cairo_t* cairo, const std::vector<const Cell*>& cells) const
{
    for (const Cell* cell : cells)
        AddRectangle(cairo, OnPixels(cell->area));
    cairo_set_source_rgb(cairo, m_background.Red() / 255.0, m_background.Green() / 255.0,
                         m_background.Blue() / 255.0);
    // Keeps the path for the second fill, which lays the fixed layer over the same areas.
    cairo_fill_preserve(cairo);
    cairo_set_source_surface(cairo, m_fixed.get(), 0, 0);
    cairo_fill(cairo);
}

void krChannelGridPicture::DrawBars(cairo_t* cairo, std::vector<const Cell*> cells)
{
    // One fill for all bars of a colour.
    const auto end = std::remove_if(cells.begin(), cells.end(),
                                    [](const Cell* cell) { return !cell->barColour.IsOk(); });
    cells.erase(end, cells.end());
    // Brings equal colours together: red, green, red becomes red, red, green and needs two fills.
    // The list is a copy, so the caller's order stays.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell* a, const Cell* b) {
        return a->barColour.GetRGB() < b->barColour.GetRGB();
    });
    for (size_t first = 0; first < cells.size();)
    {
        const wxColour colour = cells[first]->barColour;
        size_t next = first;
        for (; next < cells.size() && cells[next]->barColour == colour; ++next)
            AddRectangle(cairo, cells[next]->bar);
        cairo_set_source_rgb(cairo, colour.Red() / 255.0, colour.Green() / 255.0,
                             colour.Blue() / 255.0);
        cairo_fill(cairo);
        first = next;
    }
}

void krChannelGridPicture::CoverBars(cairo_t* cairo, const std::vector<const Cell*>& cells) const
{
    // A cell draws its frame and channel number over its bar.
    bool any = false;
    for (const Cell* cell : cells)
        if (cell->barColour.IsOk())
        {
            AddRectangle(cairo, cell->bar);
            any = true;
        }
    if (!any)
        return;
    // Transparent parts of the layer let the bar show through.
    cairo_set_source_surface(cairo, m_fixed.get(), 0, 0);
    cairo_fill(cairo);
}

void krChannelGridPicture::Show(wxGraphicsContext* gc) const
{
    if (!m_picture)
        return;
    cairo_t* cairo = CairoOf(gc);
    cairo_save(cairo);
    cairo_set_source_surface(cairo, m_picture.get(), 0, 0);
    // Replaces what the context held instead of blending with it; the save and restore keep this
    // operator from affecting later drawing.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cairo, 0, 0, m_key.width, m_key.height);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

// Without m_fixed, IsMadeFor is false for every key, and Update and Show do nothing until the
// layers are started again.
void krChannelGridPicture::Forget()
{
    m_fixedDrawing.reset();
    m_fixed.reset();
    m_picture.reset();
    m_looks.clear();
    m_key = Key();
}
