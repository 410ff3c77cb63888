#pragma once

#include "Socket/krNetworkInterfaces.h"
#include "EventRecorder.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "Object/gxPool.h"
#include "RealFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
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

// Fixtures of the show with an ID and a name, of a one-channel definition the object owns: it
// must outlive them.
class NamedFixtures
{
public:
    std::unique_ptr<krFixture> Make(unsigned int id, const wxString& name)
    {
        std::unique_ptr<krFixture> fixture = m_fixtures.Make(m_definition, id);
        fixture->NameProperty().SetValue(name);
        return fixture;
    }

private:
    RealFixtures m_fixtures;
    gxLibFixture& m_definition = m_fixtures.Define(PartsBody({{"Intensity", 1}}));
};

// Pairs the two as the show file's reader does: each side names the other.
inline void Pair(krFixture& fixture, krNetworkItem& item)
{
    fixture.SetHybridPartner(&item);
    item.SetHybridPartner(&fixture);
}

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
