#pragma once

#include "gxObject.h"

#include <wx/event.h>
#include <wx/string.h>

using gxEventHandlerList = std::vector<wxEvtHandler*>;

// An observable object. Observers are event handlers that register themselves and must
// unregister before they are destroyed; the object never deletes one.
class gxObjectWithReference : public gxObject
{
    wxDECLARE_DYNAMIC_CLASS(gxObjectWithReference);

public:
    gxObjectWithReference() = default;
    gxObjectWithReference(const gxObjectWithReference&) = delete;
    gxObjectWithReference& operator=(const gxObjectWithReference&) = delete;
    // Announces gxEVT_OBJECT_DELETED to every observer.
    ~gxObjectWithReference() override;

    // Registers at the end of the list; a handler already registered stays where it is.
    wxEvtHandler* AddReference(wxEvtHandler* observer);
    bool RemoveReference(wxEvtHandler* observer);
    void RemoveAllReferences();
    const gxEventHandlerList& GetReferences() const { return m_observers; }

    // Delivers at once to the observers registered when the call starts.
    virtual void Notify(int eventType, void* data = nullptr, int value = -1,
                        const wxString& text = wxEmptyString);
    // Posts a copy to every observer's pending queue; delivered later by the event loop.
    virtual void NotifyPending(int eventType, void* data = nullptr, int value = -1,
                               const wxString& text = wxEmptyString);
    virtual void HandleEvent(wxCommandEvent&) {}

    // Delivers every queued event now (of all handlers, the observers' among them).
    void ProcessPendingEvents();
    // Every observer discards all its pending events, not only those sent by this object.
    void DeletePendingEvents();

private:
    wxCommandEvent MakeEvent(int eventType, void* data, int value, const wxString& text);
    void Deliver(int eventType, void* data, int value, const wxString& text);

    gxEventHandlerList m_observers;
};
