#pragma once

#include "Socket/krNetworkInterfaces.h"
#include "EventRecorder.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krHybridPartner.h"
#include "KorvidObjects/krNetworkItem.h"
#include "Object/gxPool.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace krTest
{
// What a network item wrote to the log.
struct LogLine
{
    wxString text;
    gxObjectWithProperties* sender;
    bool alert;

    bool operator==(const LogLine& other) const
    {
        return text == other.text && sender == other.sender && alert == other.alert;
    }
};

inline void PrintTo(const LogLine& line, std::ostream* os)
{
    *os << '"' << line.text.utf8_string() << "\" from " << line.sender
        << (line.alert ? " with alert" : "");
}

// Stands in for a patched fixture: "Generic" {ID, Name}, and the fixture's side of a pairing.
class FixtureStandIn : public krObjectWithPropertiesDV, public krHybridPartner
{
public:
    FixtureStandIn(unsigned int id, const wxString& name)
    {
        m_generic.Init(this, "Generic");
        m_id.Init(this, "ID", wxPG_LABEL, 0, id);
        m_name.Init(this, "Name", wxPG_LABEL, 0, name);
        AddProperty(&m_generic);
        AddProperty(&m_id);
        AddProperty(&m_name);
    }

    void ClearHybridPartner() override { ++clearCount; }

    int clearCount = 0;

private:
    gxCategoryProperty m_generic;
    gxUIntProperty m_id;
    gxStringProperty m_name;
};

// A show with its pool as g_Pool, no network interfaces and the log lines collected; every
// global it touches is put back afterwards.
class NetworkItemShow : public testing::Test
{
protected:
    // 50 ms, the main timer's interval.
    static constexpr int kTick = 50;
    static constexpr int kTicksPerSecond = 20;

    void SetUp() override
    {
        g_Pool = &pool;
        krNetworkInterfaces::Clear();
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool alert) {
            log.push_back({text, sender, alert});
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        krNetworkInterfaces::Clear();
        pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }

    // A new item in the pool (not announced).
    krNetworkItem* AddItem()
    {
        auto* item = new krNetworkItem;
        pool.PushBack(item, false, false);
        return item;
    }

    // Runs the main timer's ticks over every pool object.
    void Tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            for (gxObjectWithProperties* object : *pool.GetPool())
                object->HandleTimer(kTick);
        }
    }

    void Seconds(int seconds) { Tick(seconds * kTicksPerSecond); }

    // One interface, 10.0.1.1/24.
    static void ConnectTo10001() { krNetworkInterfaces::Set({0x0A000101}, {0xFFFFFF00}); }

    gxPool pool{10000};
    std::vector<LogLine> log;
};
} // namespace krTest
