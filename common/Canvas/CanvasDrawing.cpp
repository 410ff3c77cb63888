// How the plan view paints: the background picture (plan, grid, draw objects beneath, the
// objects not being dragged, connections) drawn when the base redraws it, and over it on every
// paint the details, the dragged objects, the draw objects on top and the overlays in window
// coordinates.
#include "Canvas.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cstdlib>

namespace
{
const wxColour kRubberBandColour(200, 200, 200);
constexpr int kMouseFontSize = 10;
// This margin and the text's top below are for a content scale of 1; at 2 the mouse position
// starts at (10, 50).
constexpr double kCornerMargin = 5;
constexpr double kMouseTextTop = 25;

// World units from here on: the middle of a window of that size shows the centre.
void ToPlan(wxGraphicsContext* context, double halfWidth, double halfHeight, float scale,
            wxRealPoint centre)
{
    // The step written last is applied first to a point: subtract the centre, divide by the scale,
    // add half the window. With an 800 by 600 window, scale 2 and centre (100, 50), plan point
    // (300, 150) lands on pixel (500, 350).
    context->Translate(halfWidth, halfHeight);
    context->Scale(1 / scale, 1 / scale);
    context->Translate(-centre.x, -centre.y);
}
} // namespace

void krCanvas::DrawBackground(wxGraphicsContext* context, float scale, wxRealPoint size,
                              wxRealPoint centre, gxObjectWithPropertiesPool* objects,
                              gxObjectWithPropertiesPool* drawObjects)
{
    if (g_ApplicationPaused)
        return;
    const wxColour background = GetColourFromString(g_PlanBackgroundColor);
    context->SetBrush(wxBrush(background));
    context->SetPen(wxPen(background, 1));
    // Saves the untransformed state, so that the PopState at the end undoes ToPlan for the caller.
    context->PushState();
    context->DrawRectangle(0, 0, size.x, size.y);
    // Drawn before ToPlan, thus in window coordinates; that is why it is given the scale, size and
    // centre. From here on, whatever is drawn later covers what came before.
    if (IsGridShown())
        DrawGrid(context, scale, size, centre, GetColourFromString(g_PlanGridColor));
    ToPlan(context, size.x * 0.5, size.y * 0.5, scale, centre);
    if (m_showDrawObjects)
        DrawDrawObjects(context, drawObjects, false);
    DrawObjects(context, objects, false);
    if (m_showConnections)
        DrawConnections(context);
    context->PopState();
}

void krCanvas::DrawForeground(wxGraphicsContext* context, float scale)
{
    if (g_ApplicationPaused)
        return;
    // Must come before the picture is used below, or this paint would still show the old options
    // or positions.
    if (IsBackgroundStale())
        UpdateBackgroundBitmap();
    const bool animating = IsAnimating();
    if (animating)
    {
        // If the zoom bitmap can't cover the window, this paint ends here, without objects or
        // overlays.
        if (!DrawZoomPart(context, scale))
            return;
    }
    else if (!GetBackgroundGraphicsBitmap().IsNull())
    {
        const wxBitmap& picture = GetBackgroundBitmap();
        // The logical size is given because on a high-density display the bitmap holds more pixels
        // than the window units it should fill.
        context->DrawBitmap(GetBackgroundGraphicsBitmap(), 0, 0, picture.GetLogicalWidth(),
                            picture.GetLogicalHeight());
    }

    const wxSize client = wxPanel::GetClientSize();
    const bool details = m_showDetails && !animating;
    context->PushState();
    // Everything up to PopState is in plan units; the rubber band, help, buttons and mouse
    // position after it are in window coordinates.
    ToPlan(context, client.x / 2, client.y / 2, scale, GetCentre());
    gxObjectWithPropertiesPool visible = GetVisiblePlanObjects();
    if (details)
        DrawObjectDetails(context, &visible, false);
    // Without a drag no visible object is being dragged: the walk over them is saved.
    if (!GetDraggedObjects().empty())
    {
        DrawObjects(context, &visible, true);
        gxObjectWithPropertiesPool dragged = GetDraggedObjects();
        if (details)
            DrawObjectDetails(context, &dragged, true);
    }
    if (m_showDrawObjects)
    {
        gxObjectWithPropertiesPool drawings = GetVisibleDrawObjects();
        DrawDrawObjects(context, &drawings, true);
    }
    context->PopState();

    if (GetMouseState() == MouseBand)
        DrawRubberBand(context, scale);
    if (IsPickActive())
        DrawObjectArrangeHelp(context);
    DrawButtons(context);
    if (m_showMousePosition)
        DrawMousePosition(context);
}

// While the view is animating, cuts the window's part out of the zoom bitmap and stretches it to
// fill the window, instead of drawing the objects again. False means that the bitmap is missing or
// doesn't cover the window.
bool krCanvas::DrawZoomPart(wxGraphicsContext* context, float scale)
{
    const wxBitmap& zoom = GetZoomBitmap();
    if (!zoom.IsOk())
        return false;
    const wxSize client = wxPanel::GetClientSize();
    const double w = client.x * static_cast<double>(scale);
    const double h = client.y * static_cast<double>(scale);
    const wxRealPoint zoomCentre = GetZoomBitmapCentre();
    const wxRealPoint zoomSize = GetZoomBitmapSize();
    const double zs = GetZoomBitmapScale();
    const wxRealPoint centre = GetCentre();
    // Distance between the window's and the bitmap's left edges, in bitmap pixels. For a window
    // 800 wide at scale 1 and a bitmap showing 1600 units at scale 2, both centred on 0, it is
    // (-400 + 800) / 2 = 200, and the part is 400 wide.
    const int left = static_cast<int>(((centre.x - w / 2) - (zoomCentre.x - zoomSize.x / 2)) / zs);
    const int top = static_cast<int>(((centre.y - h / 2) - (zoomCentre.y - zoomSize.y / 2)) / zs);
    const int width = static_cast<int>(w / zs);
    const int height = static_cast<int>(h / zs);
    // The part must lie wholly inside the bitmap before it can be cut out.
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > zoom.GetWidth() ||
        top + height > zoom.GetHeight())
        return false;
    const wxGraphicsBitmap part =
        context->CreateSubBitmap(context->CreateBitmap(zoom), left, top, width, height);
    context->PushState();
    // Bitmap pixels to window pixels: in the example above 2 / 1, so the 400 pixels fill the 800
    // of the window.
    const double stretch = zs / scale;
    context->Scale(stretch, stretch);
    context->DrawBitmap(part, 0, 0, width, height);
    context->PopState();
    return true;
}

void krCanvas::DrawRubberBand(wxGraphicsContext* context, float scale)
{
    const wxRealPoint start = GetBandAnchor();
    const wxRealPoint mouse = GetMousePosition();
    const wxRealPoint centre = GetCentre();
    // A band drawn to the right is solid; one drawn to the left, or with no width yet, is dashed.
    const wxPenStyle style = mouse.x > start.x ? wxPENSTYLE_SOLID : wxPENSTYLE_LONG_DASH;
    context->SetPen(wxPen(kRubberBandColour, static_cast<int>(GetContentScale()), style));
    context->SetBrush(*wxTRANSPARENT_BRUSH);
    const wxSize client = wxPanel::GetClientSize();
    context->PushState();
    context->Translate(client.x / 2, client.y / 2);
    // Scaled by hand, with only the origin moved to the window's middle, so that the pen's width
    // stays in pixels at every zoom.
    const int sx = static_cast<int>((start.x - centre.x) / scale);
    const int sy = static_cast<int>((start.y - centre.y) / scale);
    const int u = static_cast<int>((mouse.x - start.x) / scale);
    const int v = static_cast<int>((mouse.y - start.y) / scale);
    // The mouse may be on any side of the start, so the corner moves and the size is made
    // positive: sx 100 with u -40 gives a left edge of 60 and a width of 40.
    context->DrawRectangle(sx + std::min(u, 0), sy + std::min(v, 0), std::abs(u), std::abs(v));
    context->PopState();
}

void krCanvas::DrawButtons(wxGraphicsContext* context)
{
    const double scale = GetContentScale();
    context->SetBrush(wxBrush(wxWindow::GetBackgroundColour()));
    context->SetPen(wxPen(wxWindow::GetForegroundColour(), static_cast<int>(2 * scale)));
    GetCanvasButtons().DrawButtons(kCornerMargin * scale, kCornerMargin * scale, context);
}

void krCanvas::DrawMousePosition(wxGraphicsContext* context)
{
    const double scale = GetContentScale();
    context->SetFont(vuRorozer4AriveZavavu::GetScaledFont(kMouseFontSize),
                     vuRorozer4AriveZavavu::GetForegroundColor());
    context->DrawText(GetMousePositionText(), kCornerMargin * scale, kMouseTextTop * scale);
}

void krCanvas::DrawConnections(wxGraphicsContext* context)
{
    // Only pairs with a selected end are asked: every universe with the selected nodes, and a
    // selected universe with every node.
    std::vector<krZYRNode*> nodes;
    std::vector<krZYRNode*> selectedNodes;
    // Dragged nodes are left out, and dragged universes below as well, so their lines are missing
    // from the background during a drag.
    for (const Shown<krZYRNode>& shown : m_nodes)
    {
        if (shown.kind->IsDragged())
            continue;
        nodes.push_back(shown.kind);
        if (shown.kind->IsSelected())
            selectedNodes.push_back(shown.kind);
    }
    // In the order of UsesUniverse's results 1 to 4, and made once for all the lines.
    const std::array<wxGraphicsPen, 4> pens = {
        context->CreatePen(wxGraphicsPenInfo(vuRorozer4AriveZavavu::GetZYRColor())),
        context->CreatePen(wxGraphicsPenInfo(wxColour(255, 0, 0))),
        context->CreatePen(wxGraphicsPenInfo(wxColour(0, 255, 0))),
        context->CreatePen(wxGraphicsPenInfo(wxColour(0, 0, 255))),
    };
    for (const Shown<krUniverse>& shown : m_universes)
    {
        krUniverse* universe = shown.kind;
        if (universe->IsDragged())
            continue;
        // Each pair comes up at most once, even with both ends selected. With nothing selected no
        // line is drawn.
        for (krZYRNode* node : universe->IsSelected() ? nodes : selectedNodes)
            Connect(context, pens, universe, node);
    }
}

void krCanvas::Connect(wxGraphicsContext* context, const std::array<wxGraphicsPen, 4>& pens,
                       krUniverse* universe, krZYRNode* node)
{
    // Results outside 1 to 4 have no pen and draw no line; the check also keeps the index within
    // the array.
    const int use = node->UsesUniverse(universe->GetIndex(), universe->GetType());
    if (use < 1 || use > 4)
        return;
    context->SetPen(pens[static_cast<size_t>(use - 1)]);
    // Plan positions can be used as they are, because DrawBackground has already applied ToPlan.
    const wxRealPoint from = universe->GetPosition();
    const wxRealPoint to = node->GetPosition();
    context->StrokeLine(from.x, from.y, to.x, to.y);
}
