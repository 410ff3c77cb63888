#pragma once

#include "krZYRNodeV2.h"

#include "PropertyGridBaseClasses/gxEditEnumProperty.h"

#include <cstdint>

// The third node generation: the nodes and switches that send the longer global settings
// record with the backlight and port LED intensities, answer port-status requests, speak RDM
// and may be slave units of a switch.
class krZYRNodeV3 : public krZYRNodeV2
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNodeV3);

public:
    // The intensity choices: "Min", "Normal", "Full"; 2 and 4 may be typed.
    static constexpr int kIntensityMin = 1;
    static constexpr int kIntensityNormal = 3;
    static constexpr int kIntensityMax = 5;
    static constexpr unsigned int kMacroMask = 0x3F;

    krZYRNodeV3();

    // A slave unit's changes reach its switch first, then the node queues them.
    void PropertyChanged(const wxString& name) override;
    // The 222-byte record: the base fields and the two intensities.
    void SendGlobal() override;
    using krZYRNode::SendGlobal;
    // The base fields, then the intensities of a reply long enough to carry them.
    void ReadGlobal(const uint8_t* reply, int length) override;
    using krZYRNode::ReadGlobal;
    bool HasViewOutput() override { return true; }

    // An intensity byte of a reply as a value the properties take: 0 is 1, above 5 is 5.
    static int IntensityFromByte(uint8_t value);

    // Set by a switch for the DMX unit that is part of it.
    bool IsBuiltIn() const { return m_builtIn; }
    void SetBuiltIn(bool builtIn) { m_builtIn = builtIn; }
    // The switch of which the node is a slave unit; null for a node on its own. Not owned.
    krZYRNode* GetParentSwitch() const { return m_parentSwitch; }
    void SetParentSwitch(krZYRNode* parentSwitch) { m_parentSwitch = parentSwitch; }

    gxEditEnumProperty& BacklightIntensityProperty() { return m_backlightIntensity; }
    gxEditEnumProperty& LedsIntensityProperty() { return m_ledsIntensity; }

protected:
    gxEditEnumProperty m_backlightIntensity;
    gxEditEnumProperty m_ledsIntensity;

private:
    void AddIntensity(gxEditEnumProperty& intensity, const wxString& label);

    bool m_builtIn = false;
    krZYRNode* m_parentSwitch = nullptr;
};
