/*
 * Adds an LED address to a two-port node and carries it in the global settings record. Sending
 * lets the base fill the record and then writes the address into it. Reading and verifying unpack
 * the reply through UnpackReply, leave the shared fields to the base class and then handle the
 * address from the raw bytes, which a shorter reply may not contain.
 */
#include "krZYRNode2Vesk.h"

#include "KorvidObjects/krZyrProgramGlobal.h"
#include "Object/gxWireFields.h"
#include "krNodeModelSetup.h"
#include "krPortMacroTable.h"

#include <wx/intl.h>
#include <wx/propgrid/propgriddefs.h>
#include <wx/propgrid/property.h>

#include <array>
#include <cstdio>

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode2Vesk, krZYRNodeV2);

namespace
{
const krPortMacroTable kMacros(3);

// One past the last byte of the 32-bit address: with the address at bytes 90 to 93 this is 94, the
// shortest reply that carries it.
constexpr size_t kLedAddressEnd = tZyrProgramGlobal::kLedAddress + 4;

wxPGChoices LedChoices()
{
    wxPGChoices choices;
    choices.Add(_("Status LED"), krZYRNode2Vesk::kStatusLed);
    return choices;
}
} // namespace

krZYRNode2Vesk::krZYRNode2Vesk()
{
    m_nodeGeneration.SetValue(3);
    krNodeModelSetup::HideLockBacklightAndId(*this);
    m_itemType.SetValue("ZYR Korvid Vesk");
    SetDeviceCode(0x9D);
    krNodeModelSetup::AddPorts(*this, m_dmxPorts, "Port %d");
    m_ledOptions.Init(this, _("LED Options"));
    // The category goes in first, because the LED address is then placed under it by name.
    AddProperty(&m_ledOptions);
    m_ledAddress.Init(this, _("LED Address"), LedChoices(), wxPG_LABEL, gxPROP_TELL_OWNER, 0);
    m_ledAddress.SetMinAndMax(kStatusLed, kMaxLedAddress);
    AddPropertyToCategory(&m_ledAddress, m_ledOptions.GetName());
    FillPortList("");
}

krZYRNode2Vesk::~krZYRNode2Vesk() = default;

void krZYRNode2Vesk::SetMacro(int macro, int startUniverse, int universeType)
{
    kMacros.Apply(*this, macro, startUniverse, universeType);
}

void krZYRNode2Vesk::SendGlobal()
{
    std::array<uint8_t, tZyrProgramGlobal::kLongLength> record{};
    FillGlobalPacket(record.data());
    // Written after FillGlobalPacket, so the fill cannot overwrite the address; the byte order is
    // big-endian.
    PutU32BE(record.data() + tZyrProgramGlobal::kLedAddress,
             static_cast<uint32_t>(m_ledAddress.GetNumber()));
    krZYRNode::SendGlobal(record.data(), static_cast<int>(record.size()));
}

bool krZYRNode2Vesk::UnpackReply(const uint8_t* reply, int length, tZyrProgramGlobal& record) const
{
    // A negative length is turned away before the cast, which would make it a huge size.
    if (length < 0 || !tZyrProgramGlobal::Unpack(reply, static_cast<size_t>(length), record))
        return false;
    record.flags |= tZyrProgramGlobal::kFlagGeneration3;
    return true;
}

bool krZYRNode2Vesk::CarriesLedAddress(int length)
{
    return length >= static_cast<int>(kLedAddressEnd);
}

void krZYRNode2Vesk::TakeLedAddress(const uint8_t* reply)
{
    const uint32_t address = GetU32BE(reply + tZyrProgramGlobal::kLedAddress);
    // The comparison is unsigned, so one test is enough: 510 is taken, 511 is refused, and
    // 0xFFFFFFFF is refused too instead of turning into -1.
    if (address > static_cast<uint32_t>(kMaxLedAddress))
    {
        std::printf("%s: LED address %u from the device refused, allowed %d..%d\n",
                    static_cast<const char*>(m_ledAddress.GetName().utf8_str()), address,
                    kStatusLed, kMaxLedAddress);
        return;
    }
    m_ledAddress.SetValue(static_cast<int>(address));
}

void krZYRNode2Vesk::ReadGlobal(const uint8_t* reply, int length)
{
    tZyrProgramGlobal record;
    if (!UnpackReply(reply, length, record))
        return;
    krZYRNode::ReadGlobal(record);
    // A reply that ends before the LED address leaves it as it is.
    if (CarriesLedAddress(length))
        TakeLedAddress(reply);
}

bool krZYRNode2Vesk::VerifyGlobal(const uint8_t* reply, int length)
{
    tZyrProgramGlobal record;
    if (!UnpackReply(reply, length, record))
        return false;
    // The result is kept rather than returned at once, so that a difference in the LED address is
    // queued even when the base has already found one.
    bool equal = krZYRNode::VerifyGlobal(record);
    // The length is tested first; the address bytes are read only when the reply reaches that far.
    if (!CarriesLedAddress(length) || GetU32BE(reply + tZyrProgramGlobal::kLedAddress) !=
                                          static_cast<uint32_t>(m_ledAddress.GetNumber()))
    {
        AddVerifyPropFailedItem(m_ledAddress.GetName(), wxEmptyString);
        equal = false;
    }
    return equal;
}

bool krZYRNode2Vesk::IsGlobalProperty(const wxString& name) const
{
    // The category is matched as a prefix, so a property filed under it counts as global without
    // being named here.
    return name.StartsWith(m_ledAddress.GetCategory()) || krZYRNode::IsGlobalProperty(name);
}
