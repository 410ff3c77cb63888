/*
 * Draws port information onto a graphics context: lines of text, a small symbol for a DMX port's
 * state and a speed label for a switch port. The symbols come from a table whose coordinates are
 * multiplied by the scale and added to the corner. Speed labels are instead fitted by measuring
 * the text and resizing the font. A state outside the table or a speed without a label draws
 * nothing.
 */
#include "krZYRNode.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{
// A stroke from (x0, y0) to (x1, y1), in units of the scale from the glyph's corner.
struct Stroke
{
    double x0;
    double y0;
    double x1;
    double y1;
};

enum class Shape
{
    Nothing,
    Strokes,
    Circle,
    // The bumps of a B as one path, then its strokes.
    LetterB,
};

struct Rgb
{
    unsigned char r;
    unsigned char g;
    unsigned char b;
};

constexpr Rgb kRed{200, 0, 0};
constexpr Rgb kGreen{0, 200, 0};
constexpr Rgb kBlue{0, 0, 200};
constexpr Rgb kOrange{255, 128, 0};

// An entry's position in kGlyphs is its state code, so reordering the table changes what a state
// shows. Circle and Nothing leave the strokes empty.
struct Glyph
{
    Shape shape;
    Rgb colour;
    std::vector<Stroke> strokes;
};

// By port state code.
const Glyph kGlyphs[] = {
    {Shape::Strokes, kRed, {{0, 0, 4, 4}, {0, 4, 4, 0}}},
    {Shape::Strokes, kGreen, {{0, 2, 2, 4}, {2, 4, 4, 0}}},
    {Shape::Strokes, kBlue, {{0, 0, 4, 0}, {0, 0, 0, 4}, {0, 4, 4, 4}}},
    {Shape::Strokes, kRed, {{0, 0, 4, 0}, {0, 0, 0, 2}, {0, 2, 4, 2}, {4, 2, 4, 4}, {0, 4, 4, 4}}},
    {Shape::Circle, kGreen, {}},
    {Shape::Nothing, {}, {}},
    {Shape::LetterB, kOrange, {{0, 2, 3, 2}, {0, 4, 3, 4}, {0, 0, 0, 4}}},
};

constexpr int kGlyphPenWidth = 2;
constexpr double kLabelWidth = 10;

wxColour ToColour(const Rgb& rgb)
{
    return wxColour(rgb.r, rgb.g, rgb.b, wxALPHA_OPAQUE);
}

// Both arcs have a radius of 1 unit: the upper, centred at (2, 1), runs from (2, 0) to (2, 2), the
// lower, centred at (3, 3), from (3, 2) to (3, 4). The glyph's strokes add the stem and the lower
// horizontals.
void DrawLetterBBumps(wxGraphicsContext* context, double x, double y, double s)
{
    wxGraphicsPath path = context->CreatePath();
    path.MoveToPoint(x, y);
    path.AddLineToPoint(x + 2 * s, y);
    path.AddArc(x + 2 * s, y + s, s, -M_PI / 2, M_PI / 2, true);
    path.AddArc(x + 3 * s, y + 3 * s, s, -M_PI / 2, M_PI / 2, true);
    context->DrawPath(path, wxODDEVEN_RULE);
}

// "10", "100" or "1G"; empty for another speed.
wxString SpeedLabel(int speed)
{
    switch (speed)
    {
    case 10:
        return "10";
    case 100:
        return "100";
    case 1000:
        return "1G";
    default:
        return wxEmptyString;
    }
}
} // namespace

void krZYRNode::DrawPortInfo(wxGraphicsContext* context, float /*scale*/)
{
    if (GetHybridPartner())
        return;
    const wxArrayString lines = GetPortStrings();
    for (size_t i = 0; i < lines.size(); ++i)
        DrawText(context, lines[i], 1, 4.0 * static_cast<double>(i));
}

void krZYRNode::DrawDMXPortState(wxGraphicsContext* context, int state, wxPoint corner, float scale)
{
    // The range check has to precede the lookup, as state indexes the table directly.
    if (!IsOnline() || state < 0 || state >= static_cast<int>(std::size(kGlyphs)))
        return;
    const Glyph& glyph = kGlyphs[state];
    if (glyph.shape == Shape::Nothing)
        return;
    const double x = corner.x;
    const double y = corner.y;
    const double s = scale;
    context->SetPen(wxPen(ToColour(glyph.colour), kGlyphPenWidth, wxPENSTYLE_SOLID));
    if (glyph.shape == Shape::Circle)
        context->DrawEllipse(x, y, 4 * s, 4 * s);
    if (glyph.shape == Shape::LetterB)
        DrawLetterBBumps(context, x, y, s);
    // With corner (10, 20) and scale 3, the stroke 0, 0, 4, 4 runs from (10, 20) to (22, 32).
    for (const Stroke& stroke : glyph.strokes)
        context->StrokeLine(x + stroke.x0 * s, y + stroke.y0 * s, x + stroke.x1 * s,
                            y + stroke.y1 * s);
}

void krZYRNode::DrawSwitchPortState(wxGraphicsContext* context, int speed, wxPoint centre,
                                    float scale, wxFont font)
{
    const wxString label = SpeedLabel(speed);
    if (label.empty())
        return;
    const wxColour green = ToColour(kGreen);
    context->SetFont(font, green);
    double width = 0;
    double height = 0;
    context->GetTextExtent(label, &width, &height);
    if (width > 0)
    {
        // A 12 point label measuring 30 at scale 2 becomes 12 * 20 / 30 = 8 points. The cast below
        // drops fractions, and the lower bound of 1 keeps the size from reaching 0.
        const double size = font.GetPointSize() * (kLabelWidth * scale) / width;
        font.SetPointSize(static_cast<int>(std::max(1.0, size)));
        context->SetFont(font, green);
        // The extent changed with the font, so centring needs a new measurement.
        context->GetTextExtent(label, &width, &height);
    }
    context->DrawText(label, centre.x - width / 2, centre.y - height / 2);
}
