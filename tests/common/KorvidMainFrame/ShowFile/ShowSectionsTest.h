#pragma once

#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

// The standard show sections over a pool of the test's own, made g_Pool; the show's objects
// are deleted after each test.
class ShowSectionsTest : public testing::Test
{
protected:
    explicit ShowSectionsTest(int capacity = 1000) : pool(capacity) {}

    void SetUp() override
    {
        g_Pool = &pool;
        krSetStandardShowSections(sections);
    }

    void TearDown() override
    {
        krDeleteShowObjects();
        g_Pool = nullptr;
    }

    gxPool pool;
    krShowSections sections;
};
