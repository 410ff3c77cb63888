/*
 * Overrides the incoming value of one fixture parameter through prioritised layers. A layer has a
 * value slot and a bit in m_status that are set and cleared together; the highest-priority layer
 * whose bit is set supplies the output, and -1 stands for no layer. UpdateZYRNetTakeOverValue
 * sends that result to the patched universe or to network nodes, so layer changes end with a call
 * to it. Timed changes store a Fade, which HandleTimer moves on by the elapsed time.
 * SetUniverseAndChannel caches the universe and channel index used for reading and sending, so it
 * has to run again after a patch change.
 */
#include "krFixtureParameter.h"

#include "FixtureLibrary/gxLibParameter.h"
#include "krFixture.h"
#include "krSingleTypeList.h"
#include "krUniverse.h"
#include "krZYRNode.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr int kLastChannelIndex = 511;
// Highest priority first; the lock layer is the lowest although its bit is 2.
constexpr int kPriority[] = {krLAYER_MACRO, krLAYER_HIGHLIGHT, krLAYER_TEST, krLAYER_TAKE_OVER,
                             krLAYER_LOCK};

bool IsDmxValue(int value)
{
    return value >= 0 && value <= 255;
}

// The 0-based channel of a parameter at the offset within a part at the address. A show file
// can hold any address, so the sum is taken wide and held to the range of an int: a channel
// beyond 511 is one no universe or port takes.
int ChannelOf(int address, int offset)
{
    // Addresses count from 1 and channels from 0: address 10 with offset 2 gives 10 + 2 - 1 =
    // channel 11.
    const long long channel = static_cast<long long>(address) + offset - 1;
    return static_cast<int>(std::clamp<long long>(channel, INT_MIN, INT_MAX));
}
} // namespace

int krFixtureParameter::Fade::Value() const
{
    // Start 200, target 100, duration 1000 and elapsed 250 give a step of -100 * 250 / 1000 = -25,
    // so 175. The product is taken wide because a long fade could overflow an int. The duration
    // must not be 0; the timer code gets here only while elapsed is still below it.
    const long long step = static_cast<long long>(target - start) * elapsed / duration;
    return std::clamp(static_cast<int>(start + step), 0, 255);
}

krFixtureParameter::krFixtureParameter(krFixture* fixture, gxLibParameter* libParameter)
    : m_libParameter(libParameter), m_fixture(fixture)
{
}

krFixtureParameter::~krFixtureParameter()
{
    if (m_status == 0)
        return;
    StopTakeOverFade();
    m_takeOverValue = -1;
    m_status = 0;
    // With the status at 0 this sends -1 in place of the last override. It reads the patch through
    // m_fixture, so the fixture must still be alive when its parameters are destroyed.
    UpdateZYRNetTakeOverValue();
}

int& krFixtureParameter::Slot(int layer)
{
    switch (layer)
    {
    case krLAYER_LOCK:
        return m_lockValue;
    case krLAYER_TEST:
        return m_testValue;
    case krLAYER_HIGHLIGHT:
        return m_highlightValue;
    case krLAYER_MACRO:
        return m_macroValue;
    // Whatever is not one of the four cases above lands in the take-over slot, so pass a single
    // layer bit here and not a combined mask.
    default:
        return m_takeOverValue;
    }
}

int krFixtureParameter::SlotValue(int layer) const
{
    return const_cast<krFixtureParameter*>(this)->Slot(layer);
}

void krFixtureParameter::SetLayer(int layer, int value)
{
    Slot(layer) = value;
    m_status |= layer;
}

void krFixtureParameter::ClearLayer(int layer)
{
    Slot(layer) = -1;
    m_status &= ~layer;
}

int krFixtureParameter::GetStatus(int mask) const
{
    // With the test and take-over bits both set, a full mask yields the test layer, while a mask
    // of take-over alone yields take-over.
    for (int layer : kPriority)
        if (m_status & mask & layer)
            return layer;
    return 0;
}

int krFixtureParameter::GetControlledValue(int mask) const
{
    const int layer = GetStatus(mask);
    return layer ? SlotValue(layer) : -1;
}

int krFixtureParameter::GetOutputLayerValue() const
{
    return GetControlledValue(~0);
}

bool krFixtureParameter::HasReadableUniverse() const
{
    if (!m_universe || m_channelIndex < 0 || m_channelIndex > kLastChannelIndex)
        return false;
    const krPatchProperty* part =
        m_fixture->PatchInformation().GetPatchPropertyForPatchPart(m_libParameter->part);
    // The address has to be checked as well as the index: an unpatched part has address -1, and
    // with offset 5 that still computes to channel 3, which looks valid.
    return part && part->GetAddress() != -1 && part->GetPatchMode() == krPATCH_UNIVERSE;
}

int krFixtureParameter::GetReceivedValue() const
{
    // The universe's status first: a plan paints this for thousands of fixtures a tick.
    if (!m_universe || m_universe->GetStatus() != krUNIVERSE_STATUS_OK || !HasReadableUniverse())
        return -1;
    // The received values are asked for by 1-based channel, hence the + 1; GetQuickValue takes the
    // 0-based index as it is.
    return m_universe->GetReceivedValue(m_channelIndex + 1);
}

int krFixtureParameter::GetLastReceivedValue() const
{
    return HasReadableUniverse() ? m_universe->GetReceivedValue(m_channelIndex + 1) : -1;
}

int krFixtureParameter::GetOuputValue() const
{
    if (!m_universe || m_channelIndex < 0 || m_channelIndex > kLastChannelIndex)
        return -1;
    return m_universe->GetQuickValue(m_channelIndex);
}

void krFixtureParameter::StartTakeOverFade(int start, int target, int fade, bool release)
{
    m_takeOverFade = Fade{target, start, fade, 0, false, release};
    SetLayer(krLAYER_TAKE_OVER, start);
}

void krFixtureParameter::FadeOutTakeOver(int start, int fade)
{
    // The received value is only the first target; AdvanceTakeOverFade refreshes it on each tick.
    // When nothing is held, start becomes the target too and the layer is cleared without a fade.
    const int target = GetReceivedValue();
    if (start == -1)
        start = target;
    if (start == target)
        ClearLayer(krLAYER_TAKE_OVER);
    else
        StartTakeOverFade(start, target, fade, true);
}

void krFixtureParameter::Release(int layer, int fade)
{
    switch (layer)
    {
    case krLAYER_TEST:
    case krLAYER_HIGHLIGHT:
        ClearLayer(layer);
        break;
    case krLAYER_TAKE_OVER:
        StopTakeOverFade();
        if (fade > 0)
            FadeOutTakeOver(GetOutputLayerValue(), fade);
        else
            ClearLayer(krLAYER_TAKE_OVER);
        break;
    case -1:
    {
        StopTakeOverFade();
        if (fade <= 0)
        {
            // Zeroing the status is enough to drop the other layers: their slots keep old numbers,
            // but a slot is read for output only while its bit is set.
            m_takeOverValue = -1;
            m_status = 0;
            break;
        }
        // Read before the layers are cleared, otherwise the fade would not start from the value
        // now being output.
        const int start = GetOutputLayerValue();
        for (int cleared : {krLAYER_LOCK, krLAYER_MACRO, krLAYER_TEST})
            ClearLayer(cleared);
        FadeOutTakeOver(start, fade);
        break;
    }
    default:
        break;
    }
    UpdateZYRNetTakeOverValue();
}

void krFixtureParameter::Default(int layer, int fade)
{
    const int value = m_libParameter->defaultValue;
    if (layer == krLAYER_TEST)
    {
        SetLayer(krLAYER_TEST, value);
    }
    else if (layer == krLAYER_TAKE_OVER)
    {
        StopTakeOverFade();
        if (fade <= 0)
        {
            SetLayer(krLAYER_TAKE_OVER, value);
        }
        else
        {
            const int start = m_takeOverValue != -1 ? m_takeOverValue : GetReceivedValue();
            SetLayer(krLAYER_TAKE_OVER, start);
            if (start != value)
                StartTakeOverFade(start, value, fade, false);
        }
    }
    UpdateZYRNetTakeOverValue();
}

void krFixtureParameter::Highlight(int layer, int /*fade*/)
{
    const int value = m_libParameter->highlight;
    if (value == -1)
        return;
    if (layer == krLAYER_HIGHLIGHT || layer == krLAYER_TEST || layer == krLAYER_TAKE_OVER)
    {
        // A fade still running on the take-over layer would overwrite the value at its next tick.
        if (layer == krLAYER_TAKE_OVER)
            StopTakeOverFade();
        SetLayer(layer, value);
    }
    UpdateZYRNetTakeOverValue();
}

void krFixtureParameter::SetTakeOverValue(int value, int fade)
{
    // A value outside 0 to 255, other than the releasing -1, leaves the layer and a running fade
    // untouched.
    if (value != -1 && !IsDmxValue(value))
    {
        UpdateZYRNetTakeOverValue();
        return;
    }
    // A value set at once ends a running fade, which would otherwise overwrite it.
    StopTakeOverFade();
    int start = 0;
    if (fade > 0)
    {
        start = GetOutputLayerValue();
        // Without an active layer the fade starts from the last received value, even if the
        // universe's status is no longer OK, and from 0 if there is none. So start is never -1
        // here and a timed release always takes the fade branch.
        if (start == -1)
            start = std::max(GetLastReceivedValue(), 0);
    }
    if (fade <= 0 || start == value)
    {
        if (value == -1)
            ClearLayer(krLAYER_TAKE_OVER);
        else
            SetLayer(krLAYER_TAKE_OVER, value);
    }
    else
    {
        StartTakeOverFade(start, value, fade, value == -1);
        m_fixture->RaiseFadeCountdown(fade);
    }
    UpdateZYRNetTakeOverValue();
}

void krFixtureParameter::SetTestValue(int value, int fade)
{
    if (value == -1)
    {
        ClearLayer(krLAYER_TEST);
    }
    else if (IsDmxValue(value))
    {
        if (fade > 0)
        {
            int start = GetOutputLayerValue();
            if (start == -1)
                start = GetReceivedValue();
            m_testFade = Fade{value, start, fade, 0, false, false};
            // The layer takes the starting value now; the target lives in m_testFade and is
            // approached by the timer. From 50 to 250 over 1000, the slot holds 50 at once and 150
            // after 500.
            value = start;
        }
        SetLayer(krLAYER_TEST, value);
    }
    UpdateZYRNetTakeOverValue();
}

void krFixtureParameter::SetMacroValue(int value)
{
    if (value == -1)
        ClearLayer(krLAYER_MACRO);
    else if (IsDmxValue(value))
        SetLayer(krLAYER_MACRO, value);
    UpdateZYRNetTakeOverValue();
}

void krFixtureParameter::Lock()
{
    // Freezes the value arriving at this moment; without a live one there is nothing to lock.
    const int received = GetReceivedValue();
    if (received == -1)
    {
        m_lockValue = -1;
        return;
    }
    SetLayer(krLAYER_LOCK, received);
    UpdateZYRNetTakeOverValue();
}

bool krFixtureParameter::AdvanceTakeOverFade(int elapsed)
{
    Fade& fade = m_takeOverFade;
    fade.elapsed += elapsed;
    if (fade.elapsed >= fade.duration)
    {
        fade.done = true;
        if (fade.releaseWhenDone)
        {
            ClearLayer(krLAYER_TAKE_OVER);
            m_fixture->UpdateStatus();
        }
        else
        {
            m_takeOverValue = fade.target;
        }
        UpdateZYRNetTakeOverValue();
        return true;
    }
    // A release follows the live input so that it ends without a jump. From 200 over 1000, an
    // input of 100 gives 150 at 500; if the input then drops to 0, the value at 750 is 50.
    if (fade.releaseWhenDone)
        fade.target = GetReceivedValue();
    m_takeOverValue = fade.Value();
    UpdateZYRNetTakeOverValue();
    return false;
}

void krFixtureParameter::AdvanceTestFade(int elapsed)
{
    Fade& fade = m_testFade;
    fade.elapsed += elapsed;
    if (fade.elapsed >= fade.duration)
    {
        fade.done = true;
        m_testValue = fade.target;
    }
    else
    {
        m_testValue = fade.Value();
    }
    UpdateZYRNetTakeOverValue();
}

void krFixtureParameter::HandleTimer(int elapsed)
{
    if (!m_takeOverFade.done && AdvanceTakeOverFade(elapsed))
        return;
    if (!m_testFade.done)
        AdvanceTestFade(elapsed);
}

int krFixtureParameter::SetUniverseAndChannel()
{
    if (m_universe)
    {
        const krFixtureParameterList& siblings = m_fixture->GetParameters();
        // The subscription belongs to the fixture, not to the parameter, so it may go only when no
        // sibling still uses the old universe. When a whole fixture moves, the last parameter to
        // be updated is the one that unsubscribes.
        const bool shared = std::any_of(siblings.begin(), siblings.end(), [&](const auto& other) {
            return other.get() != this && other->GetUniverse() == m_universe;
        });
        if (!shared)
        {
            m_universe->UnSubscribe(m_fixture, true);
            m_fixture->RemoveSubscribedUniverse(m_universe);
        }
    }
    const krMultiPatchProperty& patch = m_fixture->PatchInformation();
    m_universe = patch.GetUniverse(m_libParameter->part);
    if (m_universe)
    {
        m_universe->Subscribe(m_fixture, true);
        m_fixture->AddSubscribedUniverse(m_universe);
    }
    m_channelIndex = ChannelOf(patch.GetAddress(m_libParameter->part), m_libParameter->offset);
    return m_channelIndex;
}

void krFixtureParameter::UpdateZYRNetTakeOverValue()
{
    const int value = GetOutputLayerValue();
    const krPatchProperty* part =
        m_fixture->PatchInformation().GetPatchPropertyForPatchPart(m_libParameter->part);
    if (!part || part->GetAddress() == -1)
        return;
    const int channel = ChannelOf(part->GetAddress(), m_libParameter->offset);
    if (part->GetPatchMode() == krPATCH_UNIVERSE)
    {
        if (m_universe)
            m_universe->SetUniverseControlValue(channel, value);
        return;
    }
    // A port has 512 channels; one outside them, cut to the 16 bits the port is handed, would
    // land on another channel.
    if (part->GetPatchMode() != krPATCH_NODE || !g_NetworkItemList || channel < 0 ||
        channel > kLastChannelIndex)
        return;
    // Several nodes may match, and each with the part's node ID that can be taken over gets the
    // value.
    for (gxObjectWithProperties* object : *g_NetworkItemList->GetPool())
    {
        auto* node = dynamic_cast<krZYRNode*>(object);
        if (node && static_cast<int>(node->GetID()) == part->GetNodeId() && node->CanTakeOver())
            node->SetChannel(static_cast<unsigned short>(channel), value, part->GetPort());
    }
}
