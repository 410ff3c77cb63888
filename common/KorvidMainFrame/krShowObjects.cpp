// Emptying the show's objects.
#include "krShowFile.h"

#include "Canvas/gxDrawObject.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krVLAN.h"
#include "Object/gxPool.h"

#include <algorithm>

namespace
{
bool IsFixture(gxObjectWithProperties* object)
{
    return dynamic_cast<krFixture*>(object) != nullptr;
}

bool IsExactly(const gxObjectWithProperties* object, const wxString& className)
{
    return className == object->GetClassInfo()->GetClassName();
}

// Lets a universe or a VLAN go without reaching the objects that use it, which may be deleted
// before it.
void ForgetSubscribers(gxObjectWithProperties* object)
{
    gxPool* subscribers = nullptr;
    if (auto* universe = dynamic_cast<krUniverse*>(object))
        subscribers = universe->GetSubscribers();
    else if (auto* vlan = dynamic_cast<krVLAN*>(object))
        subscribers = vlan->GetSubscribers();
    if (subscribers)
        subscribers->RemoveAll(false, false, false);
}

// Deletes the pool objects that match, inside one bulk change of the pool.
template <class Matches>
void DeletePoolObjects(Matches matches)
{
    g_Pool->GeneratePoolMultiChangeEvent();
    gxObjectWithPropertiesPool& objects = *g_Pool->GetPool();
    const auto doomedBegin = std::stable_partition(
        objects.begin(), objects.end(), [&](gxObjectWithProperties* o) { return !matches(o); });
    gxObjectWithPropertiesPool doomed(doomedBegin, objects.end());
    objects.erase(doomedBegin, objects.end());
    // Fixtures go first: they release what they control on universes and nodes that are still
    // there.
    std::stable_partition(doomed.begin(), doomed.end(), IsFixture);
    for (gxObjectWithProperties* object : doomed)
        ForgetSubscribers(object);
    for (gxObjectWithProperties* object : doomed)
        delete object;
    g_Pool->GeneratePoolMultiChangeEndEvent(false);
}
} // namespace

void krDeleteShowObjects()
{
    DeletePoolObjects([](gxObjectWithProperties* object) {
        return IsFixture(object) || IsExactly(object, "krUniverse");
    });
    krFixture::ClearUnmatchedElements();
    gxDrawObject::ClearUnknownElements();
    DeletePoolObjects([](gxObjectWithProperties* object) {
        return dynamic_cast<krNetworkItem*>(object) != nullptr;
    });
    DeletePoolObjects([](gxObjectWithProperties*) { return true; });

    if (g_UpdatePropList)
    {
        for (krUpdatePropEntry* entry : *g_UpdatePropList)
            delete entry;
        g_UpdatePropList->Clear();
    }
}
