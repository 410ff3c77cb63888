#pragma once

#include <wx/event.h>

#include <functional>
#include <vector>

namespace krTest
{
// An observer that records every command event it is given, with an optional action run
// inside the handler.
class EventRecorder : public wxEvtHandler
{
public:
    struct Record
    {
        wxEventType type;
        wxObject* sender;
        void* data;
        int value;
        wxString text;
    };

    std::vector<Record> events;
    std::function<void(const wxCommandEvent&)> onEvent;

    size_t Count(wxEventType type) const
    {
        size_t n = 0;
        for (const Record& r : events)
            n += r.type == type;
        return n;
    }

    // The values of the events of the type, in the order they came.
    std::vector<int> Values(wxEventType type) const
    {
        std::vector<int> values;
        for (const Record& r : events)
            if (r.type == type)
                values.push_back(r.value);
        return values;
    }

    bool ProcessEvent(wxEvent& event) override
    {
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        if (!command)
            return wxEvtHandler::ProcessEvent(event);
        events.push_back({command->GetEventType(), command->GetEventObject(),
                          command->GetClientData(), command->GetInt(), command->GetString()});
        if (onEvent)
            onEvent(*command);
        return true;
    }
};
} // namespace krTest
