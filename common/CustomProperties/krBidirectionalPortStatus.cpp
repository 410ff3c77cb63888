/*
 * Works out which universes the port uses and what the node pictures show for it. Questions about
 * outputs go through Output() to helpers of the base class, while inputs are answered from the
 * port's own settings. The LED colour depends on ShownUniverse, which decides whether a universe
 * or the port's own colour is shown. The indicator checks the line state first and then asks the
 * input or output helper; results are worked out on each call and not stored.
 */
#include "krBidirectionalPortProperty.h"

#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseSender.h"

namespace
{
// Line states 1 and 2 are an open and a terminated line; the states above are faults.
constexpr int kLastGoodLineState = 2;
constexpr int kBackupOk = 1;

// With first = 10, channels 10, 11 and 12 become red, green and blue.
wxColour ColourOfChannels(const krUniverse& universe, int first)
{
    auto value = [&](int channel) {
        return static_cast<unsigned char>(universe.GetCurrentValue(channel));
    };
    return wxColour(value(first), value(first + 1), value(first + 2), wxALPHA_OPAQUE);
}
} // namespace

bool krBidirectionalPortProperty::IsConfigured()
{
    switch (m_settings.type)
    {
    case krPORT_TYPE_OUTPUT:
        return m_settings.output.outputMode != krOUTPUT_DISABLED;
    case krPORT_TYPE_INPUT:
        return m_settings.inputMode != krINPUT_MODE_DISABLED;
    case krPORT_TYPE_VISION_NET:
        return true;
    default:
        // Serial LED ports end up here together with Disabled ones.
        return false;
    }
}

int krBidirectionalPortProperty::UsesUniverse(int index, int type)
{
    if (m_settings.type == krPORT_TYPE_OUTPUT)
        return OutputUniverseUse(Output(), index, type);
    if (m_settings.type == krPORT_TYPE_INPUT && m_settings.input.Is(index, type))
    {
        if (m_settings.inputMode == krINPUT_MODE_NORMAL)
            return krUSE_INPUT_OR_RESEND;
        if (m_settings.inputMode == krINPUT_MODE_BACKUP)
            return krUSE_BACKUP_INPUT;
    }
    // Also reached by an input port whose own universe does not match or whose mode is Disabled,
    // so its resend universe still counts.
    return m_settings.resend.Is(index, type) ? krUSE_INPUT_OR_RESEND : krUSE_NONE;
}

krUniverse* krBidirectionalPortProperty::GetOutputUniverse(int which)
{
    return FindOutputUniverse(Output(), which);
}

wxColour krBidirectionalPortProperty::GetStatusLEDColour()
{
    if (m_settings.type == krPORT_TYPE_DISABLED)
        return *wxBLACK;
    krUniverse* universe = ShownUniverse();
    if (!universe)
        return m_settings.statusLedColour;
    // Taken directly from the universe, not from the stored statusLedColour, which is refreshed
    // only by GetStatusLEDValue.
    if (m_settings.statusLedMode == krSTATUS_LED_UNIVERSE_COLOUR)
        return universe->UniverseColorProperty().GetValue();
    // Only mode Address gets this far, since ShownUniverse returns null for the port's own colour.
    return ColourOfChannels(*universe, m_settings.statusLedAddress);
}

krUniverse* krBidirectionalPortProperty::ShownUniverse()
{
    const int ledMode = m_settings.statusLedMode;
    // The output mode test below relies on the enum order: modes numbered under krOUTPUT_SINGLE
    // show no universe.
    const bool showsUniverse = ledMode == krSTATUS_LED_ADDRESS ||
                               ledMode == krSTATUS_LED_UNIVERSE_COLOUR;
    const krPortUniverse& primary = m_settings.primary;
    // Without a primary universe there is nothing to show, and none may be created.
    if (m_settings.type != krPORT_TYPE_OUTPUT || m_settings.output.outputMode < krOUTPUT_SINGLE ||
        !showsUniverse || !primary.IsSet())
        return nullptr;
    return krUniverse::GetUniverse(primary.index, primary.type);
}

int krBidirectionalPortProperty::GetStatusIndicator()
{
    // A line fault outranks everything, even on a Disabled port: state 3 is a fault, state 2 goes
    // on to the port type.
    if (GetLineState() > kLastGoodLineState)
        return krPORT_STATUS_LINE_FAULT;
    switch (m_settings.type)
    {
    case krPORT_TYPE_INPUT:
        return InputStatusIndicator();
    case krPORT_TYPE_OUTPUT:
        return OutputStatusIndicator();
    default:
        return krPORT_STATUS_NONE;
    }
}

int krBidirectionalPortProperty::InputStatusIndicator()
{
    const krUniverse* universe = FindPoolUniverse(m_settings.input);
    if (!universe)
        return krPORT_STATUS_NONE;
    return NodeSends(*universe) ? krPORT_STATUS_GOOD : krPORT_STATUS_IDLE;
}

int krBidirectionalPortProperty::OutputStatusIndicator()
{
    // The order sets the precedence: Out Zero hides the backup state, and with the backup in use
    // neither take-over nor reception is shown.
    if (m_settings.output.outputMode == krOUTPUT_OUT_ZERO)
        return krPORT_STATUS_OUT_ZERO;
    if (UsesRedundantBackup())
        return GetBackupState() == kBackupOk ? krPORT_STATUS_GOOD : krPORT_STATUS_BACKUP_FAILED;
    const krUniverse* universe = FindPoolUniverse(m_settings.primary);
    if (!universe)
        return krPORT_STATUS_NONE;
    // Tested before the reception status, so a controlled universe shows as taken over even while
    // its data is valid.
    if (universe->IsControlled())
        return krPORT_STATUS_TAKEN_OVER;
    return universe->GetStatus() == krUNIVERSE_STATUS_OK ? krPORT_STATUS_GOOD : krPORT_STATUS_IDLE;
}

bool krBidirectionalPortProperty::NodeSends(const krUniverse& universe)
{
    auto* node = wxDynamicCast(GetOwnerObject(), krNetworkItem);
    const krUniverseSender* sender = universe.GetHighestPrioritySender();
    // Addresses are compared as text, the form the node's property holds. Only the sender of
    // highest priority counts, so an input turns Idle when another sender outranks this node. No
    // sender, or an owner that is not a network item, gives false.
    return node && sender &&
           krNetworkItem::UInt32ToIPString(sender->address) == node->IPAddressProperty().GetValue();
}
