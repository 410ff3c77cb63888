// krUniverse: take-over state, port output view, subscribers and patching help.

#include "krUniverse.h"

#include "KorvidObjects/krGlobals.h"
#include "Object/gxPool.h"
#include "krNetworkItem.h"
#include "krSingleTypeList.h"
#include "krTakeOverPortValues.h"
#include "krUniverseFixture.h"
#include "krUniverseServices.h"

#include <algorithm>

wxDEFINE_EVENT(gxEVT_UNIVERSE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(gxEVT_UNIVERSE_DATA_CHANGED, wxCommandEvent);

namespace
{
constexpr int kOutputReportSlots = 512;
constexpr int kLastChannel = 512;
// Leaves out no part.
constexpr int kNoPart = -1;
} // namespace

void krUniverse::SetUniverseControlValue(int channel, int value)
{
    m_control.SetValue(channel, value);
}

int krUniverse::GetCurrentValue(int channel) const
{
    if (channel < 1 || channel > kLastChannel)
        return 0;
    if (m_control.IsChannelControlled(channel - 1))
        return m_control.GetControlledChannel(channel - 1);
    return GetReceivedValue(channel);
}

int krUniverse::GetQuickValue(int channel) const
{
    if (m_control.IsChannelControlled(channel))
        return m_control.GetControlledChannel(channel);
    if (GetStatus() == krUNIVERSE_STATUS_OK)
        return GetReceivedValue(channel + 1);
    return -1;
}

void krUniverse::UpdateTakeOverValues()
{
    T_TakeOverPortValues record;
    record.universeIndex = GetIndex();
    record.universeType = GetType();
    m_control.HandOff(record);
    if (!g_NetworkItemList)
        return;
    // A node taking the values over must not disturb the walk.
    const gxObjectWithPropertiesPool items = *g_NetworkItemList->GetPool();
    for (gxObjectWithProperties* object : items)
    {
        auto* item = dynamic_cast<krNetworkItem*>(object);
        if (item && item->CanTakeOver())
            item->TakeOverPort(&record);
    }
}

void krUniverse::HandleViewNodeOutputDmx(unsigned int address, const uint8_t* values,
                                         const uint8_t* mask)
{
    UpdateSender(address, nullptr);
    FindSenderItems();
    ReceiveDmx(values, kOutputReportSlots, address, krUniverseSender::kAcnTimeToLive, 0, 0);
    m_control.SetFromOutputReport(values, mask);
}

void krUniverse::ControlUsingString(const wxString& text)
{
    if (g_UniverseServices)
        g_UniverseServices->ControlUniverseUsingString(this, text);
}

int krUniverse::GetFirstFreeChannel(const gxObjectWithProperties* owner, int part)
{
    gxObjectWithPropertiesPool fixtures;
    if (g_Pool)
        g_Pool->GetFilteredPool(&fixtures, "GenericDescription==Fixture");
    // Wide: a show file may hold any address.
    long long highest = 0;
    const auto take = [&](const gxObjectWithProperties* object, int leftOut) {
        if (const auto* fixture = dynamic_cast<const krUniverseFixture*>(object))
            for (const krPatchSpan& span : fixture->GetPatchSpansInUniverse(this))
                if (span.part != leftOut)
                    highest = std::max(highest, static_cast<long long>(span.address) +
                                                    span.channelCount - 1);
    };
    for (const gxObjectWithProperties* object : fixtures)
        if (object != owner)
            take(object, kNoPart);
    // The owner's other parts, also while a wizard patches it before it is pooled.
    take(owner, part);
    return highest > kLastChannel - 1 ? -1 : static_cast<int>(highest) + 1;
}

bool krUniverse::SubscribeTo(gxObjectWithProperties* object, int index, int type)
{
    krUniverse* universe = GetUniverse(index, type);
    if (!universe)
        return false;
    universe->Subscribe(object, true);
    return true;
}

void krUniverse::UnSubscribeFrom(gxObjectWithProperties* object, int index, int type)
{
    if (index == krUNIVERSE_NONE || type == krUNIVERSE_NONE || !g_UniverseList)
        return;
    const gxObjectWithPropertiesPool universes = *g_UniverseList->GetPool();
    for (gxObjectWithProperties* candidate : universes)
    {
        auto* universe = dynamic_cast<krUniverse*>(candidate);
        if (universe && universe->GetIndex() == index && universe->GetType() == type)
            universe->UnSubscribe(object, true);
    }
}

void krUniverse::Subscribe(gxObjectWithProperties* object, bool notify)
{
    if (!m_subscribers)
        return;
    m_subscribers->PushBack(object, true, false);
    if (notify)
        Notify(gxEVT_UNIVERSE_CHANGED);
}

void krUniverse::UnSubscribe(gxObjectWithProperties* object, bool notify)
{
    if (!m_subscribers)
        return;
    m_subscribers->Remove(object, true, true, false);
    if (notify)
        Notify(gxEVT_UNIVERSE_CHANGED);
}
