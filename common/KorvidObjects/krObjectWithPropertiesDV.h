#pragma once

#include "Canvas/CanvasObjectWithProperties.h"

#include <wx/string.h>

class wxGraphicsContext;

// Base of the application's show objects that appear in the plan view, the lists and the
// resource tree: text drawing and measuring in plan units, the name label of the detail view,
// a caption-and-value box, the resource-tree entry and the colour of list cells. It has no
// run-time class information of its own; its classes register under the canvas object.
class krObjectWithPropertiesDV : public gxCanvasObjectWithProperties
{
public:
    explicit krObjectWithPropertiesDV(gxPropertyGrid* grid = nullptr);

    // With the context's current font, without scaling.
    void DrawText(wxGraphicsContext* context, const wxString& text, double x, double y);
    // The context's extent with width and height divided by the text scale; any pointer may
    // be null.
    void GetTextExtent(wxGraphicsContext* context, const wxString& text, double* width,
                       double* height, double* descent, double* externalLeading);
    // The name, shortened to fit the object's width, in white at (2, 38).
    virtual void DrawObjectDetailsName(wxGraphicsContext* context, wxString name);
    // With the context's current pen and brush: a 300 by 8 box at (20, 0), the caption at
    // (22, -1) and the value at (150, -1).
    void DrawPlanViewObjectDetailsInBox(wxGraphicsContext* context, wxString caption,
                                        wxString value);

    // The plan-view symbol's box at the inner size: filled with the colour, its 2 wide edge
    // light grey (200, 200, 200) while selected, else the colour; corner radius 2.
    void DrawPlanBox(wxGraphicsContext* context, const wxColour& colour);
    // A status dot in the colour, edged 1 wide in the colour scheme's foreground colour: a
    // circle of diameter 20 at (12, 12).
    static void DrawPlanStatusDot(wxGraphicsContext* context, const wxColour& colour);
    // The title of the closest details in the context's font at (W / 2 - 1, y), W the inner
    // width: cut as ShortenText does when wider than W / 2 - 2, to what W / 2 - 5 holds.
    void DrawDetailsTitle(wxGraphicsContext* context, const wxString& title, double y);
    // The panel of the closest details, without edge in the colour scheme's foreground colour:
    // at (2, 11), W - 9 by H - 18 of the inner size, corner radius 1.
    void DrawDetailsPanel(wxGraphicsContext* context);
    // The plan view's zoom value grows as it zooms out. The closest details show up to
    // 0.08 / content scale + 0.002, the name label below 0.3 / content scale, status dots
    // below 5.
    bool ShowsCloseDetails(double zoom) const;
    bool ShowsNameLabel(double zoom) const;
    static bool ShowsStatusDot(double zoom);

    // A text measured as width: whole when width is not above limit, otherwise its first
    // n characters and "..", with n = whole part of (room / width x length - 1) + 1.
    static wxString ShortenText(const wxString& text, double width, double limit, double room);

    wxTreeItemId AddToResourceTree(wxTreeCtrl* tree, wxTreeItemId parent,
                                   wxTreeItemId item) override;
    // Every cell in the colour scheme's foreground colour.
    bool GetItemAttributeForColumn(int column, wxDataViewItemAttr& attribute) override;

    float GetContentScale() const { return m_contentScale; }
    double GetTextScale() const { return m_textScale; }

private:
    float m_contentScale;
    // Text extents are measured in points; plan units are 4/3 of them at content scale 1.
    double m_textScale;
};
