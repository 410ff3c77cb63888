/*
 * Saves the port's settings as a show-file element and restores them from it. Loading goes from
 * alias to mode, then rate, hold and RDM, and last the options, whose shape may change the
 * generation.
 */
#include "krOutputPortProperty.h"
#include "krPortXml.h"

#include <wx/xml/xml.h>

void krOutputPortProperty::SaveToXml(wxXmlNode* element)
{
    wxXmlNode* port = krPortXml::AddPortElement(*this, element, m_settings.alias);
    port->AddAttribute("Type", "Output");
    const int mode = m_settings.output.outputMode;
    port->AddAttribute("Mode", krPortXml::OutputModeText(mode));
    // These two modes are saved with no output sequence, so the element ends here.
    if (mode == krOUTPUT_DISABLED || mode == krOUTPUT_OUT_ZERO)
        return;
    krPortXml::SaveOutputSequence(*this, port, Output(), krPortXml::UniverseStyle::KnownTypes,
                                  nullptr);
}

bool krOutputPortProperty::HandleXmlNode(wxXmlNode* element)
{
    wxXmlNode* port = krPortXml::FindPortElement(*this, element);
    if (!port)
        return true;
    m_settings.alias = krPortXml::ReadAlias(port);
    // If this fails, the alias read above is kept and nothing after the mode is read.
    if (!krPortXml::ReadOutputMode(port->GetAttribute("Mode", wxEmptyString), GetGeneration(),
                                   m_settings.output.outputMode))
        return true;
    krPortXml::ReadRateHoldRdm(*this, port, m_settings.output, 0);
    const int shape = krPortXml::LoadOutputOptions(*this, port->GetChildren(), Output());
    // The entries tell generation 2 from 3 only: a generation-1 block has the shape of 2.
    if (shape != 0 && GetGeneration() != 1)
        SetGeneration(shape);
    return true;
}

void krOutputPortProperty::SaveSoftpatchToXml(wxXmlNode* port)
{
    krPortXml::SaveSoftpatch(port, Output(), GetGeneration());
}
