#pragma once

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxEditEnumProperty.h"
#include "krZYRNodeV2.h"

#include <array>
#include <cstdint>

// The two-port node with one settable LED: its LED address travels in the 222-byte global
// settings record, which this model builds, reads and verifies itself. It has no lock, no
// backlight and no ID of its own and always counts as the third node generation.
class krZYRNode2Vesk : public krZYRNodeV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode2Vesk);

public:
    // "LED Address" 0 is the status LED; other addresses from 1 to kMaxLedAddress.
    static constexpr int kStatusLed = 0;
    static constexpr int kMaxLedAddress = 510;

    krZYRNode2Vesk();
    ~krZYRNode2Vesk() override;

    // Macros 0 to 3, as the two-port node.
    void SetMacro(int macro, int startUniverse, int universeType) override;
    // The base record with the LED address at bytes 90 to 93.
    void SendGlobal() override;
    using krZYRNode::SendGlobal;
    // Name, software version and RDM ability; the LED address of a reply that carries it.
    void ReadGlobal(const uint8_t* reply, int length) override;
    using krZYRNode::ReadGlobal;
    // Name and LED address compared; a differing one is queued in the update list. A reply
    // too short for the LED address differs.
    bool VerifyGlobal(const uint8_t* reply, int length) override;
    using krZYRNode::VerifyGlobal;
    // "LED Options" travels in the global record too.
    bool IsGlobalProperty(const wxString& name) const override;

    gxEditEnumProperty& LedAddressProperty() { return m_ledAddress; }

private:
    // The device's record as the base reads it: every reply counts as the third generation,
    // so the software version is always taken and Node Generation stays 3.
    bool UnpackReply(const uint8_t* reply, int length, tZyrProgramGlobal& record) const;
    static bool CarriesLedAddress(int length);
    // The address at bytes 90 to 93; one outside the range is refused with a console line.
    void TakeLedAddress(const uint8_t* reply);

    std::array<krBidirectionalPortProperty, 2> m_dmxPorts;
    gxCategoryProperty m_ledOptions;
    gxEditEnumProperty m_ledAddress;
};
