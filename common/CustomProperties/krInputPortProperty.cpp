/*
 * Sets up an input port, ties it to its owner and answers whether it uses a given universe. The
 * constructors and Init share the same steps: generation, binding to the owner, labels, and an RDM
 * mode of -1.
 */
#include "krInputPortProperty.h"

#include <wx/propgrid/propgriddefs.h>

wxIMPLEMENT_DYNAMIC_CLASS(krInputPortProperty, gxObject);

krInputPortProperty::krInputPortProperty()
{
    SetGeneration(1);
    Set(nullptr, wxEmptyString, wxPG_LABEL, 0);
    SetLabels();
    SetPortClass(krPORT_CLASS_INPUT);
    SetRdmMode(-1);
}

krInputPortProperty::krInputPortProperty(gxObjectWithProperties* owner, const wxString& label,
                                         const wxString& name, int generation, int flags)
    : krBasePortProperty(owner, false, -1), m_portName(label)
{
    SetGeneration(generation);
    Set(owner, label, name, flags);
    SetLabels();
    SetPortClass(krPORT_CLASS_INPUT);
    SetRdmMode(-1);
}

// Unsubscribing happens here because m_settings and this class's GetUniverseMembers are no longer
// available once the base destructor runs.
krInputPortProperty::~krInputPortProperty()
{
    UnsubscribeAll();
}

std::vector<krPortUniverse*> krInputPortProperty::GetUniverseMembers()
{
    return {&m_settings.universe};
}

krInputPortProperty* krInputPortProperty::Init(gxObjectWithProperties* owner, const wxString& label,
                                               const wxString& name, int generation, int flags)
{
    // This must come before the settings are reset, because the reset loses which universe the
    // port named.
    ReleaseUniverses();
    m_portName = label;
    m_settings = krInputPortSettings();
    SetGeneration(generation);
    Set(owner, label, name, flags);
    SetLabels();
    SetRdmMode(-1);
    return this;
}

void krInputPortProperty::SetLabels()
{
    wxArrayString labels;
    // The grid code picks these labels by its row positions, so their order matters.
    for (const char* label : {"Mode", "Universe", "Priority", "Alias"})
        labels.Add(label);
    gxMultiProperty::SetLabels(labels);
}

// A disabled port still remembers its universe but does not count as using it.
int krInputPortProperty::UsesUniverse(int index, int type)
{
    if (!m_settings.universe.Is(index, type))
        return krUSE_NONE;
    switch (m_settings.inputMode)
    {
    case krINPUT_PORT_NORMAL:
        return krUSE_INPUT_OR_RESEND;
    case krINPUT_PORT_BACKUP:
        return krUSE_BACKUP_INPUT;
    default:
        return krUSE_NONE;
    }
}
