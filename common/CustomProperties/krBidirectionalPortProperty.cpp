/*
 * Builds a bidirectional port, binds it to its owner and gives it its starting state. The second
 * constructor and Init follow one order: InitVar puts settings, generation and port class to fixed
 * values, then the caller's label and generation go in, Set binds the owner and SetLabels names
 * the child rows. A port made with the default constructor has no owner until Init, which can also
 * rebind a port already in use.
 */
#include "krBidirectionalPortProperty.h"

#include <wx/propgrid/propgriddefs.h>

wxIMPLEMENT_DYNAMIC_CLASS(krBidirectionalPortProperty, gxObject);

krBidirectionalPortProperty::krBidirectionalPortProperty()
{
    InitVar();
    Set(nullptr, wxEmptyString, wxPG_LABEL, 0);
    SetLabels();
}

krBidirectionalPortProperty::krBidirectionalPortProperty(gxObjectWithProperties* owner,
                                                         const wxString& label,
                                                         const wxString& name, int generation,
                                                         int flags, bool takeOver, int packetPortNr)
    : krBasePortProperty(owner, takeOver, packetPortNr)
{
    InitVar();
    m_portName = label;
    SetGeneration(generation);
    Set(owner, label, name, flags);
    SetLabels();
}

krBidirectionalPortProperty::~krBidirectionalPortProperty()
{
    // Done here because the base destructor would come too late: by then m_settings is destroyed
    // and a virtual call no longer reaches this class's GetUniverseMembers.
    UnsubscribeAll();
}

std::vector<krPortUniverse*> krBidirectionalPortProperty::GetUniverseMembers()
{
    // All six are listed whatever the port type. The pointers stay valid when InitVar assigns new
    // settings, since m_settings is overwritten in place.
    return {&m_settings.primary, &m_settings.secondary, &m_settings.tertiary,
            &m_settings.resend,  &m_settings.input,     &m_settings.flex};
}

krBidirectionalPortProperty* krBidirectionalPortProperty::Init(gxObjectWithProperties* owner,
                                                               const wxString& label,
                                                               const wxString& name, int generation,
                                                               int flags, bool takeOver,
                                                               int packetPortNr)
{
    // Has to run before InitVar, which overwrites the settings that name the old universes.
    ReleaseUniverses();
    InitVar();
    SetPacketPortNr(packetPortNr);
    SetTakeOverAllowed(takeOver);
    m_portName = label;
    // Has to follow InitVar, which sets the generation to 0.
    SetGeneration(generation);
    Set(owner, label, name, flags);
    SetLabels();
    return this;
}

void krBidirectionalPortProperty::InitVar()
{
    m_settings = krBidirectionalSettings();
    SetGeneration(0);
    SetPortClass(krPORT_CLASS_BIDIRECTIONAL);
}

void krBidirectionalPortProperty::SetLabels()
{
    wxArrayString labels;
    // One label for each of the 23 child rows, in row order.
    for (const char* label : {"Type",
                              "Input Mode",
                              "Universe",
                              "Priority",
                              "Output Mode",
                              "Serial LED Mode",
                              "Primary",
                              "Secondary",
                              "Tertiary",
                              "Dual Custom",
                              "Softpatch",
                              "Rate",
                              "Resend",
                              "Hold",
                              "RDM Mode",
                              "Area ID",
                              "Serial Protcol",
                              "Redundant DMX Backup",
                              "Status LED Mode",
                              "Status LED Address",
                              "Status LED Colour",
                              "Unicast IP",
                              "Alias"})
        labels.Add(label);
    // The qualified name is needed: this class's SetLabels without parameters hides the base
    // overload.
    gxMultiProperty::SetLabels(labels);
}

bool krBidirectionalPortProperty::CanTakeOver()
{
    // Read once, so both comparisons below see the same type even if another thread changes it in
    // between.
    const int type = m_settings.type;
    return krBasePortProperty::CanTakeOver() &&
           (type == krPORT_TYPE_OUTPUT || type == krPORT_TYPE_VISION_NET);
}

void krBidirectionalPortProperty::TakeOverPort(const T_TakeOverPortValues* values)
{
    TakeOverOutput(Output(), values);
}
