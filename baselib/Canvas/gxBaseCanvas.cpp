#include "gxBaseCanvas.h"

#include "CanvasObjectWithProperties.h"

#include <algorithm>

gxBaseCanvas::gxBaseCanvas(wxWindow* parent, int id, const wxString& /*name*/)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
}

wxRealPoint gxBaseCanvas::GetObjectsCenterAndScalePool(gxObjectWithPropertiesPool* in,
                                                       gxObjectWithPropertiesPool* out)
{
    out->clear();
    wxRealPoint low;
    wxRealPoint high;
    if (!in)
        return low;
    for (gxObjectWithProperties* object : *in)
    {
        auto* canvasObject = dynamic_cast<gxCanvasObjectWithProperties*>(object);
        if (!canvasObject)
            continue;
        const wxRealPoint p = canvasObject->GetPosition();
        if (out->empty())
        {
            low = p;
            high = p;
        }
        low = wxRealPoint(std::min(low.x, p.x), std::min(low.y, p.y));
        high = wxRealPoint(std::max(high.x, p.x), std::max(high.y, p.y));
        out->push_back(canvasObject);
    }
    return wxRealPoint((low.x + high.x) / 2, (low.y + high.y) / 2);
}

void gxBaseCanvas::ScalePlanView(gxObjectWithPropertiesPool* pool, double factor)
{
    gxObjectWithPropertiesPool objects;
    const wxRealPoint centre = GetObjectsCenterAndScalePool(pool, &objects);
    const double centres[] = {centre.x, centre.y};
    for (gxObjectWithProperties* object : objects)
    {
        gxCanvasPositionProperty* position =
            static_cast<gxCanvasObjectWithProperties*>(object)->GetPositionProperty();
        for (unsigned int index = 0; index < 2; ++index)
        {
            const double c = centres[index];
            position->SetValue(static_cast<float>(position->GetValue(index) - c), index);
            position->SetValue(static_cast<float>(position->GetValue(index) * factor), index);
            position->SetValue(static_cast<float>(position->GetValue(index) + c), index);
        }
    }
}
