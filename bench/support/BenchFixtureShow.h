#pragma once

// A show of fixtures for the fixture benchmarks: sACN universes from 1 and fixtures of one
// library type, each universe holding the same number of fixtures side by side from address 1,
// in g_Pool with the universe list as g_UniverseList and the library as g_FixtureLibrary.

#include "BenchFixtureLibrary.h"

#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxPool.h"

#include <string>
#include <vector>

namespace krBench
{
struct FixtureShowShape
{
    std::string libraryText;
    const char* manufacturer;
    const char* type;
    const char* mode;
    int fixtures;
    int parameters;
    int fixturesPerUniverse;
};

class BenchFixtureShow
{
public:
    explicit BenchFixtureShow(const FixtureShowShape& shape)
        : m_shape(shape), m_library(shape.libraryText)
    {
        g_Pool = &m_pool;
        g_UniverseList = &m_universes;
        AddUniverses();
        m_ok = m_library.IsOk() && AddFixtures();
    }
    ~BenchFixtureShow()
    {
        m_fixtures.clear();
        m_universes.Clear();
        // Fixtures first: they release their channels on universes that still exist.
        krDeleteShowObjects();
        g_UniverseList = nullptr;
        g_Pool = nullptr;
    }
    BenchFixtureShow(const BenchFixtureShow&) = delete;
    BenchFixtureShow& operator=(const BenchFixtureShow&) = delete;

    // False when the library or a fixture could not be made.
    bool IsOk() const { return m_ok; }
    // The fixtures as the main timer walks the pool's objects.
    const std::vector<gxObjectWithProperties*>& Fixtures() const { return m_fixtures; }

private:
    void AddUniverses()
    {
        const int universes =
            (m_shape.fixtures + m_shape.fixturesPerUniverse - 1) / m_shape.fixturesPerUniverse;
        for (int id = 1; id <= universes; ++id)
        {
            auto* universe = new krUniverse;
            universe->IDProperty().SetValue(static_cast<unsigned int>(id));
            universe->TypeProperty().SetValue(krUNIVERSE_SACN);
            universe->InitUniverseType();
            m_pool.PushBack(universe, false, false);
        }
        m_universes.ReCreateList();
    }

    bool AddFixtures()
    {
        for (int n = 0; n < m_shape.fixtures; ++n)
        {
            std::unique_ptr<krFixture> fixture = MakeFixture(
                m_shape.manufacturer, m_shape.type, m_shape.mode, static_cast<unsigned int>(n + 1));
            if (!fixture ||
                fixture->GetParameters().size() != static_cast<size_t>(m_shape.parameters))
                return false;
            krFixture* added = fixture.get();
            m_pool.PushBack(fixture.release(), false, false);
            const wxString patch =
                krUniverseHelper::ToString(krUNIVERSE_SACN, n / m_shape.fixturesPerUniverse + 1) +
                wxString::Format(".%d", n % m_shape.fixturesPerUniverse * m_shape.parameters + 1);
            if (!added->PatchInformation().SetPatchFromString(patch, nullptr, nullptr))
                return false;
            added->SetSpecialParameterIndexes();
            m_fixtures.push_back(added);
        }
        return true;
    }

    FixtureShowShape m_shape;
    gxPool m_pool{2147483647};
    krSingleTypeList m_universes{"Universe", &m_pool};
    BenchFixtureLibrary m_library;
    std::vector<gxObjectWithProperties*> m_fixtures;
    bool m_ok = false;
};
} // namespace krBench
