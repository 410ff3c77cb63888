/*
 * Holds what all kinds of drawings share: the common properties, a registry of factories by type
 * word, loading and saving, and geometry helpers. A kind must be registered before LoadDrawObjects
 * meets its elements, or they are kept as XML copies instead of becoming objects. SaveDrawObjects
 * writes those copies back along with the pool's objects. The registry and the copies are static,
 * so they are shared by all pools, and the copies gather over several loads until
 * ClearUnknownElements is called.
 */
#include "gxDrawObject.h"

#include "Object/gxPool.h"
#include "Object/gxUndoController.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(gxDrawObject, gxCanvasObjectWithProperties);

namespace
{
constexpr double kPi = 3.14159265358979323846;

std::vector<std::pair<wxString, gxDrawObject::Factory>>& Kinds()
{
    // A static inside the function exists from the first call on, so kinds can register even while
    // other source files are still initialising their globals.
    static std::vector<std::pair<wxString, gxDrawObject::Factory>> kinds;
    return kinds;
}

std::vector<std::unique_ptr<wxXmlNode>>& Unknown()
{
    static std::vector<std::unique_ptr<wxXmlNode>> elements;
    return elements;
}

gxDrawObject::Factory FactoryOf(const wxString& type)
{
    for (const auto& kind : Kinds())
        if (kind.first == type)
            return kind.second;
    // Gives an empty function, which the caller must test, since calling it would throw.
    return nullptr;
}

// The "Type" of the element's first child element; empty when there is none.
wxString TypeOf(const wxXmlNode* element)
{
    const wxXmlNode* child = element->GetChildren();
    // Text and comments between the tags can be nodes of their own and are passed over.
    while (child && child->GetType() != wxXML_ELEMENT_NODE)
        child = child->GetNext();
    return child ? child->GetAttribute("Type", wxEmptyString) : wxString();
}
} // namespace

gxDrawObject::gxDrawObject(gxPropertyGrid* grid) : gxCanvasObjectWithProperties(grid)
{
    SetObjectName("DrawObject");
    SetUndoController(g_UndoController);
    m_generic.Init(this, "Generic");
    m_name.Init(this, "Name", wxPG_LABEL, gxPROP_COLUMN, "New Draw Object");
    m_location.Init(this, "Location", wxPG_LABEL, gxPROP_COLUMN, wxEmptyString);
    // SaveDrawObjects finds the draw objects by this text under "Generic"; changing either word
    // here without its filter would leave them out of the file.
    m_description.Init(this, "Description", wxPG_LABEL, gxPROP_READONLY, "Draw Object");
    m_type.Init(this, "Type", wxPG_LABEL, gxPROP_COLUMN | gxPROP_READONLY, "Unknown");
    m_planView.Init(this, "Plan view");
    m_position.Init(this, "Position", false, 0);
    m_position.SetFlags(gxPROP_COLUMN);
    m_information.Init(this, "Object Information");
    m_drawOnTop.Init(this, "Draw On Top", wxPG_LABEL, gxPROP_COLUMN, false);
    for (gxProperty* property : std::initializer_list<gxProperty*>{
             &m_generic, &m_name, &m_location, &m_description, &m_type, &m_planView, &m_position,
             &m_information, &m_drawOnTop})
        AddProperty(property);
    SetSize(50, 50, false);
}

void gxDrawObject::RegisterKind(const wxString& type, Factory factory)
{
    for (auto& kind : Kinds())
        if (kind.first == type)
        {
            kind.second = std::move(factory);
            return;
        }
    Kinds().emplace_back(type, std::move(factory));
}

void gxDrawObject::LoadDrawObjects(wxXmlNode* section, gxPool* pool, gxPropertyGrid* grid)
{
    if (!section || !pool)
        return;
    for (wxXmlNode* element = section->GetChildren(); element; element = element->GetNext())
    {
        if (element->GetType() != wxXML_ELEMENT_NODE || element->GetName() != "DrawObject")
            continue;
        const Factory factory = FactoryOf(TypeOf(element));
        std::unique_ptr<gxDrawObject> object = factory ? factory() : nullptr;
        // Also covers a registered factory that returns null: its element is kept as well.
        if (!object)
        {
            // A kind this version cannot draw is written back as it came.
            Unknown().push_back(std::make_unique<wxXmlNode>(*element));
            continue;
        }
        object->LoadFromXml(element);
        // The size depends on the properties, so it is worked out once they are loaded.
        object->UpdateSize();
        object->SetPropertyGrid(grid);
        // The pool owns the object once PushBack returns true; if it refuses, the unique_ptr
        // deletes the object.
        if (pool->PushBack(object.get(), false, false))
            object.release();
    }
}

void gxDrawObject::SaveDrawObjects(wxXmlNode* section, gxPool* pool)
{
    // Objects insert themselves before the children there are: the kept elements go first and
    // end up after them.
    for (const auto& element : Unknown())
        section->AddChild(new wxXmlNode(*element));
    if (!pool)
        return;
    gxObjectWithPropertiesPool objects;
    pool->GetFilteredPool(&objects, "GenericDescription==Draw Object");
    SaveObjectsToXml(section, &objects);
}

const std::vector<std::unique_ptr<wxXmlNode>>& gxDrawObject::GetUnknownElements()
{
    return Unknown();
}

void gxDrawObject::ClearUnknownElements()
{
    Unknown().clear();
}

wxRect2DDouble gxDrawObject::TurnedBounds(wxRealPoint centre, double width, double length,
                                          double degrees, double pen)
{
    // Width 10, length 20, 90 degrees and pen 2 give halfX (0 + 20 + 2) / 2 = 11 and halfY (10 + 0
    // + 2) / 2 = 6, so a box of 22 x 12. The absolute values make the box the same for either
    // turning direction.
    const double a = degrees / 180 * kPi;
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    const double halfX = (width * c + length * s + pen) / 2;
    const double halfY = (width * s + length * c + pen) / 2;
    return wxRect2DDouble(centre.x - halfX, centre.y - halfY, 2 * halfX, 2 * halfY);
}

bool gxDrawObject::LineCircleIntersection(wxRealPoint point, int tolerance, wxRealPoint start,
                                          wxRealPoint end)
{
    // The line's angle a and the angle b from the point to the start give the distance |sin(a - b)
    // * r|. From (0, 0) to (10, 0), the point (5, 3) has r 5.83 and a distance of 3. atan cannot
    // tell opposite directions apart, but that only flips the sign, which fabs removes. A vertical
    // line divides by zero and gets a quarter turn; equal ends give NaN, which fails the
    // comparison below and leaves the decision to the box.
    const float a =
        std::atan(static_cast<float>(end.y - start.y) / static_cast<float>(end.x - start.x));
    const float dx = static_cast<float>(start.x - point.x);
    const float dy = static_cast<float>(start.y - point.y);
    const float b = std::atan(dy / dx);
    const float r = std::sqrt(dx * dx + dy * dy);
    // The point's distance from the line through both ends; at the first end (r 0) the box
    // decides.
    if (r > 0 && std::fabs(std::sin(a - b) * r) > static_cast<float>(tolerance))
        return false;
    const auto trunc = [](double v) { return static_cast<int>(v); };
    // The distance is to the endless line, so this box cuts it down to the segment: on the line
    // above with tolerance 4, (15, 0) has distance 0 but lies beyond 14.
    if (point.x < trunc(std::min(start.x, end.x)) - tolerance ||
        point.x > trunc(std::max(start.x, end.x)) + tolerance)
        return false;
    return trunc(std::min(start.y, end.y)) - tolerance <= point.y &&
           point.y <= trunc(std::max(start.y, end.y)) + tolerance;
}

float gxDrawObject::AddQuarterTurn(float degrees)
{
    // The remainder instead of repeated steps, so that a huge angle ends too.
    const float turned = degrees + 90;
    return turned >= 360 ? std::fmod(turned, 360.0f) : turned;
}

void gxDrawObject::Notify(int eventType, void* data, int value, const wxString& text)
{
    gxCanvasObjectWithProperties::Notify(eventType, data, value, text);
    // Runs after the base class has dealt with the notice. An override of UpdateSize that always
    // notified its own object would come back here without end.
    UpdateSize();
}
