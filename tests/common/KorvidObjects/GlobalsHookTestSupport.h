#pragma once

#include "NetworkItemTestSupport.h"

#include "KorvidObjects/krGlobals.h"

#include <vector>

namespace krTest
{
// What the recording sink received, and how many lines the observer had seen at each call.
inline std::vector<LogLine> s_sunk;
inline std::vector<size_t> s_observedBefore;
inline const std::vector<LogLine>* s_observed = nullptr;

inline void RecordLine(const wxString& text, gxObjectWithProperties* sender, bool alert)
{
    s_sunk.push_back({text, sender, alert});
    s_observedBefore.push_back(s_observed ? s_observed->size() : 0);
}

// The log lines collected by the observer (NetworkItemShow) and by a recording sink that
// stands in for the log pane's.
class GlobalsHookTest : public krTest::NetworkItemShow
{
protected:
    void SetUp() override
    {
        NetworkItemShow::SetUp();
        s_sunk.clear();
        s_observedBefore.clear();
        s_observed = &log;
        m_installedSink = krSetLogSink(RecordLine);
    }

    void TearDown() override
    {
        krSetLogSink(m_installedSink);
        s_observed = nullptr;
        NetworkItemShow::TearDown();
    }

    // The sink the log pane's unit installed.
    krLogSink m_installedSink = nullptr;
};
} // namespace krTest
