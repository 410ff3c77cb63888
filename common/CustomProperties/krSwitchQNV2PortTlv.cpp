#include "Object/Tlv.h"
#include "Object/gxWireFields.h"
#include "krSwitchQNV2PortProperty.h"

namespace
{
constexpr uint32_t kTrunkBytes = krSwitchQNV2PortProperty::kTrunkEntries * 2;

void ReadTrunk(const uint8_t* data, uint32_t length, krSwitchQNV2PortProperty::TrunkList& trunk)
{
    trunk.fill(0);
    for (size_t k = 0; k < trunk.size() && 2 * k + 2 <= length; ++k)
        trunk[k] = GetU16LE(data + 2 * k);
}
} // namespace

krSwitchQNV2PortProperty::TlvSettings krSwitchQNV2PortProperty::GetTlvSettings() const
{
    return {m_mode, m_vlan, m_linkSpeed, m_trunk};
}

void krSwitchQNV2PortProperty::SetTlvSettings(const TlvSettings& settings)
{
    m_mode = settings.mode;
    m_vlan = settings.vlan;
    m_linkSpeed = settings.linkSpeed;
    m_trunk = settings.trunk;
}

void krSwitchQNV2PortProperty::AddToTLV(Tlv* list)
{
    Tlv nested(GetTlvTag(), list);
    nested.WriteInt(TagMode, m_mode);
    nested.WriteInt(TagLinkSpeed, m_linkSpeed);
    // The codec puts the base-reset byte in front of the lower tag.
    nested.WriteInt(TagVLAN, m_vlan);
    uint8_t trunk[kTrunkBytes] = {};
    for (size_t k = 0; k < kTrunkEntries; ++k)
        PutU16LE(trunk + 2 * k, static_cast<unsigned int>(m_trunk[k]) & 0xFFFF);
    nested.WriteItem(TagTrunk, trunk, kTrunkBytes);
}

krSwitchQNV2PortProperty::TlvSettings krSwitchQNV2PortProperty::ReadTlvItem(Tlv* item,
                                                                            TlvSettings settings)
{
    // The reader covers the port's item only, so no inner item can reach past it; the codec
    // ends the walk at the end byte and at any header, tag extension or length that is cut.
    // A zero tag nibble behind a base reset gives tag 0, which no item has: the walk ends too.
    Tlv inner(item->GetItemData(), item->GetItemLength());
    while (inner.Next() && inner.GetTag() != 0)
    {
        const int32_t value = Tlv::ReadInt(inner.GetItemData(), inner.GetItemLength());
        switch (inner.GetTag())
        {
        case TagMode:
            settings.mode = value;
            break;
        case TagVLAN:
            settings.vlan = value;
            break;
        case TagLinkSpeed:
            settings.linkSpeed = value;
            break;
        case TagTrunk:
            ReadTrunk(inner.GetItemData(), inner.GetItemLength(), settings.trunk);
            break;
        default:
            break;
        }
    }
    return settings;
}

void krSwitchQNV2PortProperty::HandleTLV(Tlv* item)
{
    SetTlvSettings(ReadTlvItem(item, GetTlvSettings()));
}

bool krSwitchQNV2PortProperty::ValueIsEqualToTlvValue(Tlv* item)
{
    const TlvSettings held = GetTlvSettings();
    return ReadTlvItem(item, held) == held;
}
