/*
 * Saves a set of global variables before each GoogleTest test and puts them back afterwards. The
 * list in GlobalsList.def is expanded into one closure per kept variable, each holding a reference
 * to the variable and a copy of its value, and restoring means running them in list order. A
 * listener owns the snapshot for the length of one test.
 */
#include "GlobalsRestorer.h"

#include "Chat/krChatPanel.h"
#include "Dialogs/krSettingsServices.h"
#include "KorvidMainFrame/krMainFrame.h"
#include "KorvidObjects/krArtNetSender.h"
#include "KorvidObjects/krDevicePictureCache.h"
#include "KorvidObjects/krFixtureServices.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNodeServices.h"
#include "KorvidObjects/krRdmHelper.h"
#include "KorvidObjects/krRdmLibDeviceLibary.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseServices.h"
#include "KorvidObjects/krUniverseSettings.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Log/krLog.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxUndoController.h"
#include "Socket/krBroadcastAddressList.h"
#include "TabPanel/krTabInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace krTest
{
namespace
{
template <class T>
std::function<void()> Keeping(T& global)
{
    return [&global, saved = global] { global = saved; };
}

// A std::atomic cannot be copied, so this more specialised overload saves the loaded value
// instead.
template <class T>
std::function<void()> Keeping(std::atomic<T>& global)
{
    return [&global, saved = global.load()] { global = saved; };
}

// For objects whose value is saved and put back through Get and Set rather than by assigning the
// whole object.
template <class T>
std::function<void()> KeepingContents(T& global)
{
    return [&global, saved = global.Get()] { global.Set(saved); };
}

class GlobalsRestorer : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        m_snapshot = std::make_unique<GlobalsSnapshot>();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        // GoogleTest reports the end after the fixture's TearDown and destructor, so their changes
        // are undone too.
        m_snapshot->Restore();
        m_snapshot.reset();
    }

    std::unique_ptr<GlobalsSnapshot> m_snapshot;
};
} // namespace

GlobalsSnapshot::GlobalsSnapshot()
{
#define KR_GLOBAL(name) m_restores.push_back(Keeping(name));
#define KR_GLOBAL_BY_CONTENTS(name) m_restores.push_back(KeepingContents(name));
// Taking the address keeps nothing but makes the build fail if a listed name no longer exists.
#define KR_GLOBAL_NOT_KEPT(name) static_cast<void>(&name);
#include "GlobalsList.def"
#undef KR_GLOBAL
#undef KR_GLOBAL_BY_CONTENTS
#undef KR_GLOBAL_NOT_KEPT
}

void GlobalsSnapshot::Restore() const
{
    for (const std::function<void()>& restore : m_restores)
        restore();
}

void AddGlobalsRestorer()
{
    // The listener list takes ownership of the object.
    testing::UnitTest::GetInstance()->listeners().Append(new GlobalsRestorer);
}
} // namespace krTest
