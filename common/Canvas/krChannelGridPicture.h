#pragma once

#include <wx/colour.h>
#include <wx/geometry.h>
#include <wx/region.h>
#include <wx/string.h>

#include <cairo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class krTextPictures;
class wxGraphicsContext;

// The universe monitor's Channel grid as a picture kept from paint to paint. The parts that stay
// while the grid's geometry and looks stay (the cells' frames, the channel numbers, the fixtures'
// outlines) are drawn once into a layer of their own; a paint then draws only the cells whose bar
// or value texts changed since the picture last drew them, and copies the picture onto the paint's
// context at once. A paint so costs the changed cells and one copy, and the display server gets
// one picture instead of a thousand small ones. User-interface thread only.
class krChannelGridPicture
{
public:
    // What the fixed layer was drawn for.
    struct Key
    {
        int width = 0;
        int height = 0;
        // From the paint's user space to its surface's pixels.
        double pixelScaleX = 0;
        double pixelScaleY = 0;
        int scroll = 0;
        double contentScale = 0;
        // Raised by the monitor whenever something the fixed layer shows changes otherwise.
        unsigned int generation = 0;

        bool operator==(const Key& other) const;
    };
    struct Text
    {
        wxString text;
        wxColour colour;
        // The text's top-left corner.
        double x;
        double y;
    };
    // What one cell draws over the fixed layer, in the paint's user space.
    struct Cell
    {
        // Cells of equal looks draw the same.
        uint64_t look;
        wxRect2DDouble area;
        // Not Ok: no bar.
        wxColour barColour;
        wxRect2DDouble bar;
        std::array<Text, 2> texts;
        int textCount = 0;
    };

    bool IsMadeFor(const Key& key) const { return m_fixed && m_key == key; }
    // Starts both layers anew for the key and returns a context on the fixed layer, clear, for
    // the fixed parts; FinishFixedLayer follows once they are drawn. gc is the paint's context.
    std::unique_ptr<wxGraphicsContext> StartFixedLayer(wxGraphicsContext* gc, const Key& key);
    // The picture becomes the background with the fixed layer over it; no cell is drawn yet.
    void FinishFixedLayer(const wxColour& background);
    // Draws the cells whose look differs from the one the picture holds and that reach into the
    // region (every one without a region): each is set back to the background and the fixed
    // layer, gets its bar with the fixed layer over it, and then its texts from the pictures.
    void Update(wxGraphicsContext* gc, krTextPictures& pictures, const std::vector<Cell>& cells,
                const wxRegion* region);
    // Copies the picture onto the context at (0, 0).
    void Show(wxGraphicsContext* gc) const;
    // Lets the layers go (when the grid is not shown).
    void Forget();

private:
    struct SurfaceEnd
    {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceEnd>;
    struct CairoEnd
    {
        void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
    };
    using Cairo = std::unique_ptr<cairo_t, CairoEnd>;

    // The rectangle grown to whole pixels.
    wxRect2DDouble OnPixels(const wxRect2DDouble& rect) const;
    void Restore(cairo_t* cairo, const std::vector<const Cell*>& cells) const;
    static void DrawBars(cairo_t* cairo, std::vector<const Cell*> cells);
    void CoverBars(cairo_t* cairo, const std::vector<const Cell*>& cells) const;

    Key m_key;
    wxColour m_background;
    // The fixed parts on a clear ground, and the picture of the whole grid.
    Surface m_fixed;
    Surface m_picture;
    // Draws on the fixed layer until it is finished.
    Cairo m_fixedDrawing;
    // The look each cell of the picture was drawn with.
    std::vector<uint64_t> m_looks;
};
