/*
 * Constructs, resets and queries a port that has output settings only. The full constructor and
 * Init both set the generation before binding the port with Set and then label the sub-values;
 * Init first releases the old universes and replaces the settings. Questions about universes and a
 * take-over go to shared helpers, which work on this port's settings through the bundle that
 * Output() builds.
 */
#include "krOutputPortProperty.h"

#include <wx/propgrid/propgriddefs.h>

wxIMPLEMENT_DYNAMIC_CLASS(krOutputPortProperty, gxObject);

krOutputPortProperty::krOutputPortProperty()
{
    // A port built this way has no owner and an empty port name until Init supplies them.
    Set(nullptr, wxEmptyString, wxPG_LABEL, 0);
    SetLabels();
    SetPortClass(krPORT_CLASS_OUTPUT);
}

krOutputPortProperty::krOutputPortProperty(gxObjectWithProperties* owner, const wxString& label,
                                           const wxString& name, int generation, int flags,
                                           bool takeOver, int packetPortNr)
    : krBasePortProperty(owner, takeOver, packetPortNr), m_portName(label)
{
    SetGeneration(generation);
    Set(owner, label, name, flags);
    SetLabels();
    SetPortClass(krPORT_CLASS_OUTPUT);
}

krOutputPortProperty::~krOutputPortProperty()
{
    // Done in this destructor, while m_settings still exists and virtual calls still reach this
    // class.
    UnsubscribeAll();
}

std::vector<krPortUniverse*> krOutputPortProperty::GetUniverseMembers()
{
    // The pointers lead into m_settings, so they stay valid when Init assigns new settings and end
    // with the port.
    return {&m_settings.primary, &m_settings.secondary, &m_settings.tertiary, &m_settings.resend,
            &m_settings.flex};
}

krOutputPortProperty* krOutputPortProperty::Init(gxObjectWithProperties* owner,
                                                 const wxString& label, const wxString& name,
                                                 int generation, int flags, bool takeOver,
                                                 int packetPortNr)
{
    // Must come before m_settings is replaced, because the old universes are gone after that.
    ReleaseUniverses();
    SetTakeOverAllowed(takeOver);
    m_portName = label;
    m_settings = krOutputPortSettings();
    SetPacketPortNr(packetPortNr);
    SetGeneration(generation);
    Set(owner, label, name, flags);
    SetLabels();
    return this;
}

void krOutputPortProperty::SetLabels()
{
    wxArrayString labels;
    for (const char* label : {"Output Mode", "Primary", "Secondary", "Tertiary", "Dual Custom",
                              "Softpatch", "Rate", "Resend", "Hold", "RDM Mode", "Alias"})
        labels.Add(label);
    gxMultiProperty::SetLabels(labels);
}

bool krOutputPortProperty::IsSoftPatched()
{
    // Relies on the order of the mode constants: each mode from krOUTPUT_SOFTPATCH upwards counts
    // as soft-patched.
    return m_settings.output.outputMode >= krOUTPUT_SOFTPATCH;
}

bool krOutputPortProperty::IsConfigured()
{
    return m_settings.output.outputMode != krOUTPUT_DISABLED;
}

int krOutputPortProperty::UsesUniverse(int index, int type)
{
    return OutputUniverseUse(Output(), index, type);
}

krUniverse* krOutputPortProperty::GetOutputUniverse(int which)
{
    return FindOutputUniverse(Output(), which);
}

void krOutputPortProperty::TakeOverPort(const T_TakeOverPortValues* values)
{
    TakeOverOutput(Output(), values);
}
