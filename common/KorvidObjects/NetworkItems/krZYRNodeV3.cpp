/*
 * Adds two intensities to the node and carries them through the global settings packet. SendGlobal
 * puts them into the record the base fills, and ReadGlobal takes them back from a reply that is
 * long enough. Property changes go to a parent switch first and then to the node's own base
 * handling.
 */
#include "krZYRNodeV3.h"

#include "KorvidObjects/krZyrProgramGlobal.h"

#include <wx/intl.h>
#include <wx/propgrid/propgriddefs.h>
#include <wx/propgrid/property.h>

#include <algorithm>
#include <array>

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNodeV3, krZYRNodeV2);

namespace
{
// The choices are built at each call, so the labels are translated when a node is made and not
// during static initialisation, before a locale can be set.
wxPGChoices IntensityChoices()
{
    wxPGChoices choices;
    choices.Add(_("Min"), krZYRNodeV3::kIntensityMin);
    choices.Add(_("Normal"), krZYRNodeV3::kIntensityNormal);
    choices.Add(_("Full"), krZYRNodeV3::kIntensityMax);
    return choices;
}

// The position of "Normal" among the choices.
constexpr int kNormalChoice = 1;
} // namespace

krZYRNodeV3::krZYRNodeV3()
{
    m_nodeGeneration.SetFlags(gxPROP_HIDDEN | gxPROP_NO_XML);
    SetMacroMask(kMacroMask);
    AddIntensity(m_backlightIntensity, _("Backlight Intensity"));
    AddIntensity(m_ledsIntensity, _("LEDs Intensity"));
    SetPortStatusFeedback(true);
    SetRdmCapable(true);
}

void krZYRNodeV3::AddIntensity(gxEditEnumProperty& intensity, const wxString& label)
{
    intensity.Init(this, label, IntensityChoices(), wxPG_LABEL, gxPROP_TELL_OWNER, kNormalChoice);
    intensity.SetMinAndMax(kIntensityMin, kIntensityMax);
    AddPropertyToCategory(&intensity, m_nodeInformation.GetName());
}

void krZYRNodeV3::PropertyChanged(const wxString& name)
{
    if (m_parentSwitch)
        m_parentSwitch->PropertyChanged(name);
    krZYRNode::PropertyChanged(name);
}

void krZYRNodeV3::SendGlobal()
{
    std::array<uint8_t, tZyrProgramGlobal::kLongLength> record{};
    FillGlobalPacket(record.data());
    // The intensities are written after FillGlobalPacket, so nothing it fills in can replace them.
    record[tZyrProgramGlobal::kBacklightIntensity] =
        static_cast<uint8_t>(m_backlightIntensity.GetNumber());
    record[tZyrProgramGlobal::kLedsIntensity] = static_cast<uint8_t>(m_ledsIntensity.GetNumber());
    // The class name is needed: the SendGlobal without parameters in this class hides the base
    // overload that takes a buffer.
    krZYRNode::SendGlobal(record.data(), static_cast<int>(record.size()));
}

void krZYRNodeV3::ReadGlobal(const uint8_t* reply, int length)
{
    krZYRNode::ReadGlobal(reply, length);
    // A reply that ends before the intensities leaves them as they are.
    if (length <= static_cast<int>(tZyrProgramGlobal::kLedsIntensity))
        return;
    m_backlightIntensity.SetValue(IntensityFromByte(reply[tZyrProgramGlobal::kBacklightIntensity]));
    m_ledsIntensity.SetValue(IntensityFromByte(reply[tZyrProgramGlobal::kLedsIntensity]));
}

int krZYRNodeV3::IntensityFromByte(uint8_t value)
{
    // The byte is compared as an int; one below the minimum becomes the minimum, one above the
    // maximum becomes the maximum, and values between the named choices stay as they are.
    return std::clamp<int>(value, kIntensityMin, kIntensityMax);
}
