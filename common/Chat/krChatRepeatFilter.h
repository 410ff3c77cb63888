#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>

// Recognises a chat message that arrives more than once: the same broadcast reaches a copy of
// the program over each interface that hears it, from a different address each time. A message
// counts as a repeat only when the same user name, counter and text came within the last
// minute; two people who send with the same counter, or a copy whose counter lags behind the
// others, are never taken for repeats.
class krChatRepeatFilter
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::seconds kWindow{60};

    // True when the message is a repeat at now; otherwise it is remembered as seen at now.
    // Messages seen kWindow or more before now are forgotten.
    bool IsRepeat(const wxString& user, uint8_t counter, const wxString& text, TimePoint now);
    // How many messages are remembered.
    size_t GetCount() const { return m_seen.size(); }

private:
    struct Seen
    {
        wxString user;
        uint8_t counter;
        wxString text;
        TimePoint time;
    };

    // Oldest first.
    std::deque<Seen> m_seen;
};
