#include "krOutputPortProperty.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxPool.h"

#include <wx/propgrid/propgriddefs.h>

wxIMPLEMENT_DYNAMIC_CLASS(krOutputPortProperty, gxObject);

krOutputPortProperty::krOutputPortProperty()
{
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
    UnsubscribeAll();
}

std::vector<krPortUniverse*> krOutputPortProperty::GetUniverseMembers()
{
    return {&m_settings.primary, &m_settings.secondary, &m_settings.tertiary, &m_settings.resend,
            &m_settings.flex};
}

krOutputPortProperty* krOutputPortProperty::Init(gxObjectWithProperties* owner,
                                                 const wxString& label, const wxString& name,
                                                 int generation, int flags, bool takeOver,
                                                 int packetPortNr)
{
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
    return m_settings.output.outputMode >= krOUTPUT_SOFTPATCH;
}

bool krOutputPortProperty::IsConfigured()
{
    return m_settings.output.outputMode != krOUTPUT_DISABLED;
}

int krOutputPortProperty::UsesUniverse(int index, int type)
{
    const int mode = m_settings.output.outputMode;
    if (mode == krOUTPUT_SINGLE && m_settings.primary.Is(index, type))
        return krUSE_SINGLE_OUTPUT;
    if (mode >= krOUTPUT_PRIORITY &&
        (m_settings.primary.Is(index, type) || m_settings.secondary.Is(index, type) ||
         m_settings.tertiary.Is(index, type)))
        return krUSE_MERGE_SOURCE;
    if (m_settings.resend.Is(index, type))
        return krUSE_INPUT_OR_RESEND;
    return krUSE_NONE;
}

krUniverse* krOutputPortProperty::GetOutputUniverse(int which)
{
    if (!g_Pool || which < 0 || which > 2)
        return nullptr;
    const krPortUniverse& universe = which == 0   ? m_settings.primary
                                     : which == 1 ? m_settings.secondary
                                                  : m_settings.tertiary;
    return krUniverseHelper::GetUniverse(g_Pool->GetPool(), universe.type, universe.index);
}

void krOutputPortProperty::TakeOverPort(const T_TakeOverPortValues* values)
{
    TakeOverOutput(Output(), values);
}
