#include "DrawObjectConnection.h"

#include "KorvidObjects/krGlobals.h"
#include "Object/gxEvents.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(gxDrawObjectConnection, gxDrawObject);

namespace
{
const wxColour kSelectedColour(200, 200, 200);
constexpr int kLineWidth = 2;

// The objects' positions from the origin, the later occurrences of the first object left out.
std::vector<wxRealPoint> LineEnds(const std::vector<gxCanvasObjectWithProperties*>& objects,
                                  wxRealPoint origin)
{
    std::vector<wxRealPoint> ends;
    for (gxCanvasObjectWithProperties* object : objects)
        if (ends.empty() || object != objects.front())
            ends.push_back(object->GetPosition() - origin);
    return ends;
}

// Whether the segment from a to b meets the rectangle (edges included): the segment clipped to
// the rectangle, one axis at a time, keeps a part.
bool SegmentMeets(wxRealPoint a, wxRealPoint b, double left, double top, double right,
                  double bottom)
{
    double from = 0;
    double to = 1;
    const auto clip = [&from, &to](double start, double delta, double low, double high) {
        if (delta == 0)
            return low <= start && start <= high;
        double enter = (low - start) / delta;
        double leave = (high - start) / delta;
        if (enter > leave)
            std::swap(enter, leave);
        from = std::max(from, enter);
        to = std::min(to, leave);
        return from <= to;
    };
    return clip(a.x, b.x - a.x, left, right) && clip(a.y, b.y - a.y, top, bottom);
}

wxXmlNode* FirstChildElement(wxXmlNode* element, const wxString& name)
{
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    return nullptr;
}
} // namespace

gxDrawObjectConnection::gxDrawObjectConnection() : m_targets(krConnectionTargets::Shared())
{
    // The base's colour: no derived colour scheme exists while the object is being built.
    m_color.Init(this, "Color", wxPG_LABEL, 0, gxDrawObject::GetForegroundColor());
    m_startConnection.Init(this, "Start connection", wxPG_LABEL, 0, false);
    AddProperty(&m_color);
    AddProperty(&m_startConnection);
    TypeProperty().SetValue("Connection");
    NameProperty().SetValue("New Connection");
}

gxObjectWithProperties* gxDrawObjectConnection::GetClone(gxObjectWithProperties* /*other*/)
{
    return new gxDrawObjectConnection;
}

void gxDrawObjectConnection::CreateConnectionFromSelectedObjects()
{
    gxObjectWithPropertiesPool selected;
    if (g_PropertyGrid)
        g_PropertyGrid->GetSelectedObjects(&selected);
    CreateConnection(&selected);
}

void gxDrawObjectConnection::CreateConnection(gxObjectWithPropertiesPool* objects)
{
    wxArrayString codes;
    std::vector<gxCanvasObjectWithProperties*> connected;
    for (size_t i = 0; objects && i < objects->size(); ++i)
    {
        gxObjectWithProperties* object = (*objects)[i];
        const wxString code = krConnectionTargets::CodeOf(object);
        if (code.empty())
            continue;
        codes.Add(code);
        // Only fixtures, network items and universes have codes, and they are plan objects.
        connected.push_back(static_cast<gxCanvasObjectWithProperties*>(object));
    }
    // A universe of no type keeps its code until the next look-up drops it.
    SetCodes(codes);
    FollowStartObject(connected);
}

void gxDrawObjectConnection::CreateConnection(wxArrayString codes)
{
    SetCodes(codes);
    FollowStartObject(FindConnectedObjects());
}

void gxDrawObjectConnection::SetCodes(const wxArrayString& codes)
{
    m_codes = codes;
    m_keys.clear();
    for (const wxString& code : m_codes)
        m_keys.push_back(krConnectionTargets::KeyOf(code));
}

void gxDrawObjectConnection::DropUnusableCodes()
{
    for (size_t i = m_keys.size(); i-- > 0;)
        if (m_keys[i].kind == 0)
        {
            m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(i));
            m_codes.RemoveAt(i);
        }
}

std::vector<gxCanvasObjectWithProperties*> gxDrawObjectConnection::FindConnectedObjects()
{
    DropUnusableCodes();
    std::vector<gxCanvasObjectWithProperties*> objects;
    for (const krConnectionTargets::Key& key : m_keys)
        if (gxCanvasObjectWithProperties* object = m_targets->Find(key))
            objects.push_back(object);
    return objects;
}

void gxDrawObjectConnection::FollowStartObject(
    const std::vector<gxCanvasObjectWithProperties*>& objects)
{
    if (objects.empty())
        return;
    const wxRealPoint start = objects.front()->GetPosition();
    const wxRealPoint position = GetPosition();
    if (position.x == start.x && position.y == start.y)
        return;
    SetPosition(static_cast<float>(start.x), static_cast<float>(start.y), false);
    Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

void gxDrawObjectConnection::SaveExtraXmlInformation(wxXmlNode* element)
{
    if (m_codes.empty())
        return;
    auto* list = new wxXmlNode(element, wxXML_ELEMENT_NODE, "ConnectedItems");
    // Each child goes in first, so the last code is added first.
    for (size_t i = m_codes.size(); i-- > 0;)
    {
        auto* item = new wxXmlNode(wxXML_ELEMENT_NODE, "Connection");
        item->AddAttribute("Item", m_codes[i]);
        list->InsertChild(item, list->GetChildren());
    }
}

void gxDrawObjectConnection::LoadExtraXmlInformation(wxXmlNode* element)
{
    wxArrayString codes;
    if (wxXmlNode* list = FirstChildElement(element, "ConnectedItems"))
        for (wxXmlNode* child = list->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const wxString code = child->GetAttribute("Item", wxEmptyString);
            if (!code.empty())
                codes.Add(code);
        }
    CreateConnection(codes);
}

bool gxDrawObjectConnection::RectCheck(wxRect rect, bool partial)
{
    const std::vector<gxCanvasObjectWithProperties*> objects = FindConnectedObjects();
    const std::vector<wxRealPoint> ends = LineEnds(objects, wxRealPoint(0, 0));
    if (ends.size() < 2)
        return gxDrawObject::RectCheck(rect, partial);
    // Counted from the other corner for a negative width or height, as the base does.
    const double left = rect.width > 0 ? rect.x : rect.x + rect.width - 1;
    const double right = rect.width > 0 ? rect.x + rect.width - 1 : rect.x;
    const double top = rect.height > 0 ? rect.y : rect.y + rect.height - 1;
    const double bottom = rect.height > 0 ? rect.y + rect.height - 1 : rect.y;
    if (!partial)
        return std::all_of(ends.begin(), ends.end(), [&](wxRealPoint p) {
            return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
        });
    const bool star = m_startConnection.GetValue();
    for (size_t i = 1; i < ends.size(); ++i)
        if (SegmentMeets(star ? ends.front() : ends[i - 1], ends[i], left, top, right, bottom))
            return true;
    return false;
}

void gxDrawObjectConnection::DrawObject(wxGraphicsContext* gc, float /*scale*/)
{
    // Draw put the origin on the inner box's top-left corner.
    const wxRect2DDouble box = GetInnerBox();
    const wxRealPoint origin(box.m_x, box.m_y);
    const std::vector<gxCanvasObjectWithProperties*> objects = FindConnectedObjects();
    FollowStartObject(objects);
    const std::vector<wxRealPoint> ends = LineEnds(objects, origin);
    if (ends.size() < 2)
        return;
    gc->SetPen(
        wxPen(IsSelected() ? kSelectedColour : m_color.GetValue(), kLineWidth, wxPENSTYLE_SOLID));
    // One stroke without antialiasing: over a plan fitted to a large show the lines are long,
    // and stroked one by one or antialiased they cost several times as much to draw
    // (bench/ConnectionBench.cpp).
    const wxAntialiasMode antialias = gc->GetAntialiasMode();
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    const bool star = m_startConnection.GetValue();
    wxGraphicsPath path = gc->CreatePath();
    path.MoveToPoint(ends.front().x, ends.front().y);
    for (size_t i = 1; i < ends.size(); ++i)
    {
        if (star && i > 1)
            path.MoveToPoint(ends.front().x, ends.front().y);
        path.AddLineToPoint(ends[i].x, ends[i].y);
    }
    gc->StrokePath(path);
    gc->SetAntialiasMode(antialias);
}
