#include "gxBaseCanvas.h"

#include "CanvasObjectWithProperties.h"

#include <algorithm>
#include <cstdlib>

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

namespace
{
// The text from..to (to excluded; npos for the end) read as atoi reads it, to eight bits.
unsigned char ColourPart(const std::string& text, size_t from, size_t to)
{
    if (from > text.size())
        return 0;
    const std::string part = text.substr(from, to == std::string::npos ? to : to - from);
    return static_cast<unsigned char>(std::atoi(part.c_str()) & 0xFF);
}
} // namespace

wxColour gxBaseCanvas::GetColourFromString(const wxString& text)
{
    constexpr size_t kNone = std::string::npos;
    const std::string s = text.ToStdString();
    const size_t open = s.find('(');
    const size_t first = s.find(',');
    const size_t last = s.rfind(',');
    const unsigned char red = open == kNone ? 0 : ColourPart(s, open + 1, first);
    const unsigned char green = first == last ? 0 : ColourPart(s, first + 1, last);
    const unsigned char blue = last == kNone ? 0 : ColourPart(s, last + 1, s.find(')', last + 1));
    return wxColour(red, green, blue, 255);
}
