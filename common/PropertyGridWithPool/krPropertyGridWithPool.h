#pragma once

#include "PropertyGridBaseClasses/gxPropertyGrid.h"

class gxPool;

// The application's main grid over a pool. While the pool makes a bulk change it takes no
// additions or removals; at the end it shows the pool's selected objects again.
class krPropertyGridWithPool : public gxPropertyGrid
{
    wxDECLARE_CLASS(krPropertyGridWithPool);

public:
    krPropertyGridWithPool(wxWindow* parent, gxPool* pool);
    ~krPropertyGridWithPool() override;

    void AddToPropertyGrid(gxObject* object) override;
    bool RemoveFromPropertyGrid(gxObject* object, bool removeReference) override;
    void OnPoolMultiChange();
    void OnPoolMultiChangeEnd();

    bool IsSuspended() const { return m_suspended; }

protected:
    void DrawExpanderButton(wxDC& dc, const wxRect& rect, wxPGProperty* property) const override;
    // A patch typed for fixtures that overlaps another fixture is kept, with a warning.
    void EditApplied(const wxString& rowName, const gxObjectWithPropertiesPool& edited) override;

private:
    void OnPoolChanged(wxCommandEvent& event);
    void OnPoolDeleted(wxCommandEvent& event);

    gxPool* m_pool;
    bool m_suspended = false;
    wxColour m_expanderColour = *wxWHITE;

    wxDECLARE_EVENT_TABLE();
};
