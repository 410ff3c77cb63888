/*
 * Keeps a property grid in step with a pool's selection. The constructor registers the grid with
 * the pool, and pool events then suspend it for a bulk change and rebuild it afterwards. While
 * suspended, the overridden add and remove calls do nothing, so objects changing one by one cost
 * no grid updates. The pool pointer may become null during the grid's life, and the code that uses
 * it checks for that.
 */
#include "krPropertyGridWithPool.h"

#include "DataView/RendererNative.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krPatchOverlap.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"

#include <wx/dc.h>

wxIMPLEMENT_CLASS(krPropertyGridWithPool, gxPropertyGrid);

// clang-format off
wxBEGIN_EVENT_TABLE(krPropertyGridWithPool, gxPropertyGrid)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, krPropertyGridWithPool::OnPoolChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, krPropertyGridWithPool::OnPoolDeleted)
wxEND_EVENT_TABLE()
// clang-format on

krPropertyGridWithPool::krPropertyGridWithPool(wxWindow* parent, gxPool* pool)
    : gxPropertyGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxPG_SPLITTER_AUTO_CENTER,
                     L"wxPropertyGrid"),
      m_pool(pool)
{
    if (m_pool)
        m_pool->AddReference(this);
    // Asked first, so that the application's own renderer exists if the traits make one; it
    // already draws the grey expanders and adds the list colours, so it stays in effect.
    if (!dynamic_cast<gxRendererNative*>(&wxRendererNative::Get()))
        delete wxRendererNative::Set(new gxRendererNative);
    // The library offers no setter; its own font changes would make the captions bold again.
    GetCaptionFont() = vuRorozer4AriveZavavu::GetFont(11);
}

krPropertyGridWithPool::~krPropertyGridWithPool()
{
    if (m_pool)
        m_pool->RemoveReference(this);
}

void krPropertyGridWithPool::AddToPropertyGrid(gxObject* object)
{
    if (!m_suspended)
        gxPropertyGrid::AddToPropertyGrid(object);
}

bool krPropertyGridWithPool::RemoveFromPropertyGrid(gxObject* object, bool removeReference)
{
    // False tells the caller that nothing was removed; the rebuild after the bulk change clears
    // the rows anyway.
    if (m_suspended)
        return false;
    return gxPropertyGrid::RemoveFromPropertyGrid(object, removeReference);
}

void krPropertyGridWithPool::OnPoolMultiChange()
{
    m_suspended = true;
}

void krPropertyGridWithPool::OnPoolMultiChangeEnd()
{
    // This comes before the refill, because AddToPropertyGrid ignores objects while the grid is
    // suspended.
    m_suspended = false;
    ClearPropertyGrid();
    if (!m_pool)
        return;
    for (gxObjectWithProperties* object : *m_pool->GetPool())
        if (object->IsSelected())
            AddToPropertyGrid(object);
}

void krPropertyGridWithPool::OnPoolChanged(wxCommandEvent& event)
{
    if (event.GetInt() == gxPOOL_BULK_CHANGE_BEGINS)
        OnPoolMultiChange();
    else if (event.GetInt() == gxPOOL_BULK_CHANGE_ENDS)
        OnPoolMultiChangeEnd();
}

void krPropertyGridWithPool::OnPoolDeleted(wxCommandEvent& event)
{
    // The deletion event may concern another object, hence the comparison. With the pointer null,
    // the destructor no longer calls RemoveReference on a pool that is gone.
    if (m_pool && event.GetEventObject() == static_cast<wxObject*>(m_pool))
        m_pool = nullptr;
    // Lets the search for handlers go on, to the base class's event table among others.
    event.Skip();
}

void krPropertyGridWithPool::EditApplied(const wxString& rowName,
                                         const gxObjectWithPropertiesPool& edited)
{
    std::vector<const krFixturePatch*> patched;
    for (gxObjectWithProperties* object : edited)
    {
        // The pool holds objects of several kinds; the cast gives null for those that are not
        // fixtures, and they are passed over.
        auto* fixture = dynamic_cast<krFixture*>(object);
        // The Patch Information answers for its part rows and their child rows too.
        if (fixture && object->FindPropertyShowing(rowName) == &fixture->PatchInformation())
            patched.push_back(fixture);
    }
    if (!patched.empty())
        krWarnOfPatchOverlaps(this, patched);
}

void krPropertyGridWithPool::DrawExpanderButton(wxDC& dc, const wxRect& rect,
                                                wxPGProperty* property) const
{
    // The arrow is laid out in thirds of the icon width. With a width of 9, e is 3: the collapsed
    // arrow runs (6,3), (9,6), (6,9) from the origin and points right, the expanded one (3,3),
    // (6,6), (9,3) and points down.
    const int x0 = rect.x + m_gutterWidth;
    const int y0 = rect.y + m_buttonSpacingY;
    const int e = m_iconWidth / 3;
    dc.SetPen(wxPen(m_expanderColour, 3, wxPENSTYLE_SOLID));
    // A property without children gets the collapsed arrow even when it is flagged as expanded.
    if (!property->IsExpanded() || property->GetChildCount() == 0)
    {
        dc.DrawLine(x0 + 2 * e, y0 + e, x0 + 3 * e, y0 + 2 * e);
        dc.DrawLine(x0 + 3 * e, y0 + 2 * e, x0 + 2 * e, y0 + 3 * e);
    }
    else
    {
        dc.DrawLine(x0 + e, y0 + e, x0 + 2 * e, y0 + 2 * e);
        dc.DrawLine(x0 + 2 * e, y0 + 2 * e, x0 + 3 * e, y0 + e);
    }
}
