#include "gxObjectWithReference.h"

#include "gxEvents.h"

#include <wx/app.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(gxObjectWithReference, gxObject);

gxObjectWithReference::~gxObjectWithReference()
{
    // Derived overrides of Notify are gone by now; use this class's own delivery.
    Deliver(gxEVT_OBJECT_DELETED, nullptr, -1, wxEmptyString);
}

wxEvtHandler* gxObjectWithReference::AddReference(wxEvtHandler* observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
    return observer;
}

bool gxObjectWithReference::RemoveReference(wxEvtHandler* observer)
{
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it == m_observers.end())
        return false;
    m_observers.erase(it);
    return true;
}

void gxObjectWithReference::RemoveAllReferences()
{
    m_observers.clear();
}

void gxObjectWithReference::Notify(int eventType, void* data, int value, const wxString& text)
{
    Deliver(eventType, data, value, text);
}

void gxObjectWithReference::NotifyPending(int eventType, void* data, int value,
                                          const wxString& text)
{
    wxCommandEvent event = MakeEvent(eventType, data, value, text);
    for (wxEvtHandler* observer : m_observers)
        observer->AddPendingEvent(event);
}

void gxObjectWithReference::ProcessPendingEvents()
{
    // A handler's own ProcessPendingEvents delivers a single event per call; the application
    // keeps calling it until every handler's queue, the observers' included, is empty.
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->ProcessPendingEvents();
}

void gxObjectWithReference::DeletePendingEvents()
{
    for (wxEvtHandler* observer : m_observers)
    {
        observer->DeletePendingEvents();
        // Otherwise the application still lists the handler as one with pending events.
        if (wxAppConsole* app = wxAppConsole::GetInstance())
            app->RemovePendingEventHandler(observer);
    }
}

wxCommandEvent gxObjectWithReference::MakeEvent(int eventType, void* data, int value,
                                                const wxString& text)
{
    wxCommandEvent event(eventType, -1);
    event.SetEventObject(this);
    event.SetClientData(data);
    event.SetInt(value);
    event.SetString(text);
    return event;
}

void gxObjectWithReference::Deliver(int eventType, void* data, int value, const wxString& text)
{
    wxCommandEvent event = MakeEvent(eventType, data, value, text);
    // Observers may register or unregister while the event is delivered: walk a snapshot.
    const gxEventHandlerList snapshot(m_observers);
    for (wxEvtHandler* observer : snapshot)
        observer->ProcessEvent(event);
}
