#pragma once

#include "Canvas/gxDrawObject.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "krConnectionTargets.h"

#include <wx/arrstr.h>

#include <memory>
#include <vector>

// Straight lines on the plan between fixtures, network items and universes, in any mix. The
// connection keeps one item code per object (krConnectionTargets) and finds the objects again
// at every drawing, so it follows them wherever they move and survives saving and loading. A
// code whose object is missing is kept: it draws nothing until an object carries it again.
// The connection's Position follows its first object found. User-interface thread only.
class gxDrawObjectConnection : public gxDrawObject
{
    wxDECLARE_DYNAMIC_CLASS(gxDrawObjectConnection);

public:
    gxDrawObjectConnection();

    // From the objects shown in g_PropertyGrid, in the grid's order.
    void CreateConnectionFromSelectedObjects();
    // One code per fixture, network item or universe of the list, in order; other objects are
    // ignored. The connection moves onto the first of them.
    void CreateConnection(gxObjectWithPropertiesPool* objects);
    // Keeps the codes that can name an object, in order, and moves onto the first object they
    // name now.
    void CreateConnection(wxArrayString codes);

    // A "ConnectedItems" element holding one "Connection" element per code (attribute "Item"),
    // only when there are codes.
    void SaveExtraXmlInformation(wxXmlNode* element) override;
    // The codes become those of the first "ConnectedItems" element (empty Items skipped).
    void LoadExtraXmlInformation(wxXmlNode* element) override;
    // Drawn from the origin that Draw put on the connection's box. Finds the objects anew and
    // moves onto the first, then joins them: a chain in code order, or with "Start
    // connection" a star from the first. A later occurrence of the first object is passed
    // over; fewer than two objects draw nothing.
    void DrawObject(wxGraphicsContext* gc, float scale) override;
    // Whether the rectangle holds every object the connection joins now, or with partial meets
    // one of its lines: a view over the middle of a long connection draws it, and a band
    // touching a line selects it. Without two objects joined, the box on the first object
    // decides.
    bool RectCheck(wxRect rect, bool partial) override;
    // A click never picks a connection.
    bool PointCheck(wxRealPoint /*point*/) override { return false; }
    gxObjectWithProperties* GetClone(gxObjectWithProperties* other) override;

    const wxArrayString& GetItemCodes() const { return m_codes; }
    // The objects the codes name now, in code order (each code's first object in g_Pool);
    // codes that can never name an object are dropped first. Valid until the pool changes.
    std::vector<gxCanvasObjectWithProperties*> FindConnectedObjects();

    gxColorProperty& ColorProperty() { return m_color; }
    gxBoolProperty& StartConnectionProperty() { return m_startConnection; }

private:
    void SetCodes(const wxArrayString& codes);
    void DropUnusableCodes();
    // Moves onto the first object, with a change notice when the position differs.
    void FollowStartObject(const std::vector<gxCanvasObjectWithProperties*>& objects);

    gxColorProperty m_color;
    gxBoolProperty m_startConnection;
    wxArrayString m_codes;
    // One key per code.
    std::vector<krConnectionTargets::Key> m_keys;
    std::shared_ptr<krConnectionTargets> m_targets;
};
