#include "krObjectWithPropertiesDV.h"

#include "KorvidObjects/krGlobals.h"
#include "krTreeItemData.h"
#include "vuRorozer4AriveZavavu.h"

#include <wx/graphics.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPointsToPlanUnits = 1.3333333333333333;
constexpr int kNameFontSize = 5;
} // namespace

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

wxString krObjectWithPropertiesDV::ShortenText(const wxString& text, double width, double limit,
                                               double room)
{
    if (width <= limit || width <= 0)
        return text;
    const double length = static_cast<double>(text.length());
    const double kept = std::trunc(room / width * length - 1) + 1;
    const size_t count = static_cast<size_t>(std::clamp(kept, 0.0, length));
    return text.Left(count) + "..";
}

void krObjectWithPropertiesDV::DrawObjectDetailsName(wxGraphicsContext* context, wxString name)
{
    context->SetFont(vuRorozer4AriveZavavu::GetFont(kNameFontSize), *wxWHITE);
    double width = 0;
    GetTextExtent(context, name, &width, nullptr, nullptr, nullptr);
    const double objectWidth = GetObjectSize().x;
    DrawText(context, ShortenText(name, width, objectWidth - 10, objectWidth - 12), 2, 38);
}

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
    if (item.IsOk())
    {
        tree->SetItemText(item, GetTreeName());
        return item;
    }
    const int image = GetImageNrForColumn(0);
    return tree->AppendItem(parent, GetTreeName(), image, image, new krTreeItemData(this));
}

bool krObjectWithPropertiesDV::GetItemAttributeForColumn(int /*column*/,
                                                         wxDataViewItemAttr& attribute)
{
    attribute.SetColour(vuRorozer4AriveZavavu::GetForegroundColor());
    return true;
}
