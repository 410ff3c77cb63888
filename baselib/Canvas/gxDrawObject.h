#pragma once

#include "CanvasObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <wx/colour.h>

#include <functional>
#include <memory>
#include <vector>

class gxPool;
class wxXmlNode;

// The base of the user's drawings on the plan: lines, rectangles, circles, texts, pictures and
// connections. Every kind shares the generic properties, a position, "Draw On Top" and the colour
// hooks; each adds its own properties under "Object Information", names itself in "Type" and
// fills the size from them in UpdateSize. Owned by the pool it is pushed into.
// User-interface thread only.
class gxDrawObject : public gxCanvasObjectWithProperties
{
    wxDECLARE_DYNAMIC_CLASS(gxDrawObject);

public:
    using Factory = std::function<std::unique_ptr<gxDrawObject>()>;

    explicit gxDrawObject(gxPropertyGrid* grid = nullptr);
    gxDrawObject(const gxDrawObject&) = delete;
    gxDrawObject& operator=(const gxDrawObject&) = delete;

    // Makes the kind of the "Type" word (matched exactly) when the section is read; a kind
    // registered again replaces the earlier factory.
    static void RegisterKind(const wxString& type, Factory factory);
    // Every "DrawObject" child of the section whose kind is registered, loaded and pushed into
    // the pool without notice. Elements of other kinds are kept as read for the next save.
    static void LoadDrawObjects(wxXmlNode* section, gxPool* pool, gxPropertyGrid* grid);
    // The pool's draw objects, then the kept elements.
    static void SaveDrawObjects(wxXmlNode* section, gxPool* pool);
    static const std::vector<std::unique_ptr<wxXmlNode>>& GetUnknownElements();
    // The show is cleared.
    static void ClearUnknownElements();
    // Degrees plus a quarter turn, kept below 360 (negative angles stay as they are).
    static float AddQuarterTurn(float degrees);
    // Whether the point lies within the tolerance of the segment; plan coordinates.
    static bool LineCircleIntersection(wxRealPoint point, int tolerance, wxRealPoint start,
                                       wxRealPoint end);
    // The box round a width x length rectangle centred on the point and turned clockwise by
    // the degrees, with half the pen's width outside it on every side.
    static wxRect2DDouble TurnedBounds(wxRealPoint centre, double width, double length,
                                       double degrees, double pen);

    // Every notice passing through recomputes the size.
    void Notify(int eventType, void* data = nullptr, int value = -1,
                const wxString& text = wxEmptyString) override;
    void AppendContextMenu(wxMenu* /*menu*/) override {}
    void OnContextResult(wxCommandEvent& /*event*/, wxWindow* /*window*/) override {}

    virtual void UpdateSize() {}
    // A new object of the same kind; none for the base.
    virtual std::unique_ptr<gxDrawObject> GetNewDrawObject() { return nullptr; }
    virtual wxColour GetForegroundColor() { return *wxBLACK; }
    virtual wxColour GetBackgroundColor() { return *wxWHITE; }
    virtual wxColour GetBrandColor() { return *wxRED; }

    gxStringProperty& NameProperty() { return m_name; }
    gxStringProperty& TypeProperty() { return m_type; }
    gxBoolProperty& DrawOnTopProperty() { return m_drawOnTop; }

private:
    gxCategoryProperty m_generic;
    gxStringProperty m_name;
    gxStringProperty m_location;
    gxStringProperty m_description;
    gxStringProperty m_type;
    gxCategoryProperty m_planView;
    gxCategoryProperty m_information;
    gxBoolProperty m_drawOnTop;
};
