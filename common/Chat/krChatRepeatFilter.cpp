/*
 * Drops expired entries from the front of a time-ordered queue, then looks for the same counter,
 * name and text among the rest.
 */
#include "krChatRepeatFilter.h"

#include <algorithm>

bool krChatRepeatFilter::IsRepeat(const wxString& user, uint8_t counter, const wxString& text,
                                  TimePoint now)
{
    while (!m_seen.empty() && now - m_seen.front().time >= kWindow)
        m_seen.pop_front();
    const bool repeat = std::any_of(m_seen.begin(), m_seen.end(), [&](const Seen& seen) {
        return seen.counter == counter && seen.user == user && seen.text == text;
    });
    // A repeat does not renew the time: the window runs from the first arrival.
    if (!repeat)
        m_seen.push_back({user, counter, text, now});
    return repeat;
}
