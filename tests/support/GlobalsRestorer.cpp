#include "GlobalsRestorer.h"

#include "Dialogs/krSettingsServices.h"
#include "KorvidMainFrame/krMainFrame.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNodeServices.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseServices.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "Log/krLog.h"
#include "Socket/krBroadcastAddressList.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

namespace krTest
{
namespace
{
template <class T>
std::function<void()> Keeping(T& global)
{
    return [&global, saved = global] { global = saved; };
}

// The list guards itself with a lock, so it is kept by its contents.
std::function<void()> KeepingBroadcastList()
{
    return [saved = g_BroadcastAddress.Get()] { g_BroadcastAddress.Set(saved); };
}

class GlobalsRestorer : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        m_snapshot = std::make_unique<GlobalsSnapshot>();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        m_snapshot->Restore();
        m_snapshot.reset();
    }

    std::unique_ptr<GlobalsSnapshot> m_snapshot;
};
} // namespace

GlobalsSnapshot::GlobalsSnapshot()
{
    for (const krSetting& setting : krSettingsTable())
        m_restores.push_back(
            std::visit([](auto* global) { return Keeping(*global); }, setting.global));
    m_restores.insert(
        m_restores.end(),
        {// Application state (krGlobals.h).
         Keeping(g_Pool), Keeping(g_PropertyGrid), Keeping(g_ContentScaleFactor),
         Keeping(g_ApplicationPaused), Keeping(g_FileName), Keeping(g_YesToAllActive),
         Keeping(g_ProgramNodePopupShown), Keeping(g_HighlightOn), Keeping(g_GlobalRDMEnabled),
         Keeping(g_ResetRDMTimer), Keeping(g_NewRDMDevicesDetected),
         // The model's lists, services and counters.
         Keeping(g_UniverseList), Keeping(g_NetworkItemList), Keeping(g_UniverseServices),
         Keeping(g_NodeServices), Keeping(g_UniverseTimer), Keeping(g_LastUniverseColorIndex),
         Keeping(g_UpdatePropList),
         // The network, the windows and the dialogs' services.
         KeepingBroadcastList(), Keeping(g_Log), Keeping(g_SettingsServices),
         Keeping(g_MainFrame)});
}

void GlobalsSnapshot::Restore() const
{
    for (const std::function<void()>& restore : m_restores)
        restore();
}

void AddGlobalsRestorer()
{
    testing::UnitTest::GetInstance()->listeners().Append(new GlobalsRestorer);
}
} // namespace krTest
