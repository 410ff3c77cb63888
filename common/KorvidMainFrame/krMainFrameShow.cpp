// The show the main window holds: opening and emptying it.
#include "krMainFrame.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"

#include <algorithm>
#include <cstdio>

namespace
{
bool IsExactly(const gxObjectWithProperties* object, const wxString& className)
{
    return className == object->GetClassInfo()->GetClassName();
}

// Lets a universe go without reaching the ports and fixtures that use it, which may be
// deleted before it.
void ForgetSubscribers(gxObjectWithProperties* object)
{
    if (auto* universe = dynamic_cast<krUniverse*>(object))
        if (gxPool* subscribers = universe->GetSubscribers())
            subscribers->RemoveAll(false, false, false);
}
} // namespace

bool krMainFrame::OpenFile(const wxString& path)
{
    m_requestedShowPath = path;
    return true;
}

template <class Matches>
void krMainFrame::DeletePoolObjects(Matches matches)
{
    g_Pool->GeneratePoolMultiChangeEvent();
    gxObjectWithPropertiesPool& objects = *g_Pool->GetPool();
    const auto doomedBegin = std::stable_partition(
        objects.begin(), objects.end(), [&](gxObjectWithProperties* o) { return !matches(o); });
    const gxObjectWithPropertiesPool doomed(doomedBegin, objects.end());
    objects.erase(doomedBegin, objects.end());
    for (gxObjectWithProperties* object : doomed)
        ForgetSubscribers(object);
    for (gxObjectWithProperties* object : doomed)
        delete object;
    g_Pool->GeneratePoolMultiChangeEndEvent(false);
}

void krMainFrame::ClearShow()
{
    g_Pool->DeselectAll(true);
    g_UndoController->Clear();
    m_universeList->Clear();
    m_networkItemList->Clear();
    std::fputs("All Cleared\n", stdout);
    std::fflush(stdout);

    DeletePoolObjects(
        [](gxObjectWithProperties* object) { return IsExactly(object, "krUniverse"); });
    DeletePoolObjects([](gxObjectWithProperties* object) {
        return dynamic_cast<krNetworkItem*>(object) != nullptr;
    });
    DeletePoolObjects([](gxObjectWithProperties*) { return true; });

    for (krUpdatePropEntry* entry : *m_updatePropList)
        delete entry;
    m_updatePropList->Clear();
    ClearLibraryFixtures();
}
