/*
 * Draws the parts that objects share on the plan view and supplies their resource-tree entry and
 * list colour. Text is measured through GetTextExtent, which converts to plan units, so the widths
 * can be compared with GetObjectSize and cut by ShortenText. The Shows... tests compare a zoom
 * value with upper limits to tell which level of detail applies. Pen, brush and font are state of
 * the graphics context, and some methods draw with what the caller has set.
 */
#include "krObjectWithPropertiesDV.h"

#include "KorvidObjects/krGlobals.h"
#include "krTreeItemData.h"
#include "vuRorozer4AriveZavavu.h"

#include <wx/graphics.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace
{
constexpr double kPointsToPlanUnits = 1.3333333333333333;
constexpr int kNameFontSize = 5;

constexpr double kBoxPenWidth = 2;
constexpr double kBoxCornerRadius = 2;
constexpr unsigned char kSelectedPenGrey = 200;
constexpr double kDotOffset = 12;
constexpr double kDotDiameter = 20;
constexpr double kCloseDetailsZoom = 0.08;
constexpr double kCloseDetailsMargin = 0.002;
constexpr double kNameLabelZoom = 0.3;
constexpr double kStatusDotZoom = 5;
constexpr double kPanelLeft = 2;
constexpr double kPanelTop = 11;
constexpr double kPanelWidthMargin = 9;
constexpr double kPanelHeightMargin = 18;
constexpr double kPanelCornerRadius = 1;

// The plan box of the given size. Every object of a kind has one size and a plan holds thousands,
// so each box path is made once (drawing happens on the GUI thread only).
const wxGraphicsPath& PlanBoxPath(wxGraphicsContext* context, const wxRealPoint& size)
{
    using Key = std::tuple<const wxGraphicsRenderer*, double, double>;
    // Keyed by renderer too, because a path belongs to the renderer that created it. Entries are
    // never removed, and map nodes do not move, so the returned reference stays valid. Colour is
    // not in the key since pen and brush apply only when the path is drawn.
    static std::map<Key, wxGraphicsPath> paths;
    const Key key(context->GetRenderer(), size.x, size.y);
    auto found = paths.find(key);
    if (found == paths.end())
    {
        wxGraphicsPath path = context->CreatePath();
        path.AddRoundedRectangle(0, 0, size.x, size.y, kBoxCornerRadius);
        found = paths.emplace(key, path).first;
    }
    return found->second;
}
} // namespace

// The content scale is read once here, so a later change of g_ContentScaleFactor does not reach
// existing objects. m_textScale is computed from m_contentScale, which the class must therefore
// declare first.
krObjectWithPropertiesDV::krObjectWithPropertiesDV(gxPropertyGrid* grid)
    : gxCanvasObjectWithProperties(grid),
      m_contentScale(g_ContentScaleFactor),
      m_textScale(m_contentScale * kPointsToPlanUnits)
{
}

void krObjectWithPropertiesDV::DrawText(wxGraphicsContext* context, const wxString& text, double x,
                                        double y)
{
    context->DrawText(text, x, y);
}

// Measures with the context's current font, so set the font first. Width and height are divided by
// m_textScale: at content scale 1 a measured 40 becomes 30. Descent and external leading are
// passed on undivided.
void krObjectWithPropertiesDV::GetTextExtent(wxGraphicsContext* context, const wxString& text,
                                             double* width, double* height, double* descent,
                                             double* externalLeading)
{
    double w = 0;
    double h = 0;
    context->GetTextExtent(text, &w, &h, descent, externalLeading);
    if (width)
        *width = w / m_textScale;
    if (height)
        *height = h / m_textScale;
}

// Cuts in proportion to the average character width, so the result fits only approximately. With
// 20 characters, width 100, limit 50 and room 48, 9.6 characters fit, 9 are kept and \"..\" is
// added.
wxString krObjectWithPropertiesDV::ShortenText(const wxString& text, double width, double limit,
                                               double room)
{
    // Also keeps a zero width out of the division below.
    if (width <= limit || width <= 0)
        return text;
    const double length = static_cast<double>(text.length());
    // Subtracting 1 before truncating and adding it afterwards keeps one character when the room
    // holds only part of one: 0.4 gives 1, not 0.
    const double kept = std::trunc(room / width * length - 1) + 1;
    // A negative room would give a negative count, which must not be cast to size_t.
    const size_t count = static_cast<size_t>(std::clamp(kept, 0.0, length));
    return text.Left(count) + "..";
}

void krObjectWithPropertiesDV::DrawObjectDetailsName(wxGraphicsContext* context, wxString name)
{
    context->SetFont(vuRorozer4AriveZavavu::GetFont(kNameFontSize), *wxWHITE);
    double width = 0;
    GetTextExtent(context, name, &width, nullptr, nullptr, nullptr);
    const double objectWidth = GetObjectSize().x;
    // An object 60 wide shows names up to 50 whole and cuts longer ones to 48, leaving space for
    // the dots.
    DrawText(context, ShortenText(name, width, objectWidth - 10, objectWidth - 12), 2, 38);
}

void krObjectWithPropertiesDV::DrawPlanBox(wxGraphicsContext* context, const wxColour& colour)
{
    // Unselected, the edge has the fill's colour, so only a selected box shows an outline.
    const wxColour edge =
        IsSelected() ? wxColour(kSelectedPenGrey, kSelectedPenGrey, kSelectedPenGrey) : colour;
    context->SetBrush(wxBrush(colour));
    context->SetPen(wxPen(edge, kBoxPenWidth));
    context->DrawPath(PlanBoxPath(context, GetObjectSize()));
}

void krObjectWithPropertiesDV::DrawPlanStatusDot(wxGraphicsContext* context, const wxColour& colour)
{
    context->SetPen(wxPen(vuRorozer4AriveZavavu::GetForegroundColor(), 1));
    context->SetBrush(wxBrush(colour));
    // A corner radius of half the side turns the square into a circle.
    context->DrawRoundedRectangle(kDotOffset, kDotOffset, kDotDiameter, kDotDiameter,
                                  kDotDiameter / 2);
}

// Writes into the right half of the object in the font already set. At object width 100 the title
// starts at 49 and is cut to 45 once wider than 48.
void krObjectWithPropertiesDV::DrawDetailsTitle(wxGraphicsContext* context, const wxString& title,
                                                double y)
{
    const double half = GetObjectSize().x / 2;
    double width = 0;
    GetTextExtent(context, title, &width, nullptr, nullptr, nullptr);
    DrawText(context, ShortenText(title, width, half - 2, half - 5), half - 1, y);
}

void krObjectWithPropertiesDV::DrawDetailsPanel(wxGraphicsContext* context)
{
    const wxRealPoint size = GetObjectSize();
    context->SetPen(*wxTRANSPARENT_PEN);
    context->SetBrush(wxBrush(vuRorozer4AriveZavavu::GetForegroundColor()));
    // The margins include the offset of the corner, so 7 units stay free at the right and at the
    // bottom.
    context->DrawRoundedRectangle(kPanelLeft, kPanelTop, size.x - kPanelWidthMargin,
                                  size.y - kPanelHeightMargin, kPanelCornerRadius);
}

bool krObjectWithPropertiesDV::ShowsCloseDetails(double zoom) const
{
    // At content scale 1 the limit is 0.082, at scale 2 it is 0.042; the added margin is not
    // scaled.
    return zoom <= kCloseDetailsZoom / m_contentScale + kCloseDetailsMargin;
}

bool krObjectWithPropertiesDV::ShowsNameLabel(double zoom) const
{
    return zoom < kNameLabelZoom / m_contentScale;
}

bool krObjectWithPropertiesDV::ShowsStatusDot(double zoom)
{
    // Unlike the two limits above, this one does not depend on the content scale.
    return zoom < kStatusDotZoom;
}

// Uses the caller's pen, brush and font. Nothing is shortened, so a caption wider than 128 units
// runs into the value.
void krObjectWithPropertiesDV::DrawPlanViewObjectDetailsInBox(wxGraphicsContext* context,
                                                              wxString caption, wxString value)
{
    context->DrawRectangle(20, 0, 300, 8);
    DrawText(context, caption, 22, -1);
    DrawText(context, value, 150, -1);
}

wxTreeItemId krObjectWithPropertiesDV::AddToResourceTree(wxTreeCtrl* tree, wxTreeItemId parent,
                                                         wxTreeItemId item)
{
    // An existing entry only gets its text refreshed, which keeps its place, image and data.
    if (item.IsOk())
    {
        tree->SetItemText(item, GetTreeName());
        return item;
    }
    const int image = GetImageNrForColumn(0);
    // The tree control takes ownership of the item data and deletes it with the item.
    return tree->AppendItem(parent, GetTreeName(), image, image, new krTreeItemData(this));
}

bool krObjectWithPropertiesDV::GetItemAttributeForColumn(int /*column*/,
                                                         wxDataViewItemAttr& attribute)
{
    attribute.SetColour(vuRorozer4AriveZavavu::GetForegroundColor());
    return true;
}
