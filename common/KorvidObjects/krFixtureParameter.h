#pragma once

#include "Object/gxObjectWithReference.h"

#include <memory>
#include <vector>

class gxLibParameter;
class krFixture;
class krUniverse;

// The control layers of a fixture parameter, one bit each in its status mask.
enum krControlLayer : int
{
    krLAYER_TAKE_OVER = 1,
    krLAYER_LOCK = 2,
    krLAYER_TEST = 4,
    krLAYER_HIGHLIGHT = 8,
    krLAYER_MACRO = 16,
};

// One controllable channel of a patched fixture: a library parameter bound to the DMX channel
// the fixture's patch gives it. Up to five control layers hold a value at once; the highest by
// priority (macro, highlight, test, take-over, lock) is sent, as a universe's take-over value for
// a part patched to a universe or as a take-over channel of every ZYR node of the part's node ID
// that can take over. Fades of the take-over and test layers are linear in integers and advance
// by the milliseconds the owning fixture hands down. Values are 0 .. 255, -1 for unset; fades are
// milliseconds, 0 meaning at once. User-interface thread only.
class krFixtureParameter : public gxObjectWithReference
{
public:
    krFixtureParameter(krFixture* fixture, gxLibParameter* libParameter);
    // A parameter on any layer releases what it controlled.
    ~krFixtureParameter() override;
    krFixtureParameter(const krFixtureParameter&) = delete;
    krFixtureParameter& operator=(const krFixtureParameter&) = delete;

    void Release(int layer, int fade);
    void Default(int layer, int fade);
    void Highlight(int layer, int fade);
    void SetTakeOverValue(int value, int fade);
    void SetTestValue(int value, int fade);
    void SetMacroValue(int value);
    void Lock();
    // Ends a running test fade where it stands, so that it no longer moves the test value.
    void StopTestFade() { m_testFade.done = true; }

    // The highest-priority layer set in both the status and the mask, or 0.
    int GetStatus(int mask) const;
    // The value of that layer, or -1.
    int GetControlledValue(int mask) const;
    // The universe's received value of the channel while the universe is OK; -1 when there is
    // none or the part is not patched to a universe.
    int GetReceivedValue() const;
    // The universe's last received value whatever its status.
    int GetLastReceivedValue() const;
    // What the universe shows for the channel (GetQuickValue); -1 without a universe.
    int GetOuputValue() const;
    // The value of the layers by priority, -1 when none is set.
    int GetOutputLayerValue() const;

    // Advances the fades by the elapsed milliseconds.
    void HandleTimer(int elapsed);
    // Binds the parameter to the universe and channel its patch part names; returns the channel
    // index (0-based within the universe).
    int SetUniverseAndChannel();
    // Sends the output value to the part's universe or nodes.
    void UpdateZYRNetTakeOverValue();

    gxLibParameter* GetLibParameter() const { return m_libParameter; }
    krFixture* GetFixture() const { return m_fixture; }
    krUniverse* GetUniverse() const { return m_universe; }
    // A universe that is being deleted.
    void ForgetUniverse() { m_universe = nullptr; }
    int GetChannelIndex() const { return m_channelIndex; }
    int GetStatusMask() const { return m_status; }
    bool IsFading() const { return !m_takeOverFade.done || !m_testFade.done; }
    // The value a running take-over fade moves to; -1 when none runs or it releases the layer.
    int GetTakeOverFadeTarget() const
    {
        return m_takeOverFade.done || m_takeOverFade.releaseWhenDone ? -1 : m_takeOverFade.target;
    }

private:
    struct Fade
    {
        int target = 0;
        int start = 0;
        int duration = 0;
        int elapsed = 0;
        bool done = true;
        bool releaseWhenDone = false;

        // start + (target - start) x elapsed / duration in integers, clamped to 0 .. 255.
        int Value() const;
    };

    void SetLayer(int layer, int value);
    void ClearLayer(int layer);
    void StopTakeOverFade() { m_takeOverFade.done = true; }
    // Fades the take-over layer from start toward the received value and releases it at the end;
    // releases at once when they are equal.
    void FadeOutTakeOver(int start, int fade);
    void StartTakeOverFade(int start, int target, int fade, bool release);
    // Whether the part is patched to the universe the parameter is bound to, at a channel of it.
    bool HasReadableUniverse() const;
    bool AdvanceTakeOverFade(int elapsed);
    void AdvanceTestFade(int elapsed);
    int& Slot(int layer);
    int SlotValue(int layer) const;

    int m_takeOverValue = -1;
    int m_lockValue = -1;
    int m_macroValue = -1;
    int m_testValue = -1;
    int m_highlightValue = -1;
    gxLibParameter* m_libParameter;
    krFixture* m_fixture;
    krUniverse* m_universe = nullptr;
    int m_channelIndex = 0;
    Fade m_testFade;
    Fade m_takeOverFade;
    int m_status = 0;
};

// A fixture's parameters, one per library parameter in library order; owned.
using krFixtureParameterList = std::vector<std::unique_ptr<krFixtureParameter>>;
