#include "krSensorProperty.h"

#include "Object/gxObjectWithProperties.h"

#include <wx/datetime.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

wxIMPLEMENT_DYNAMIC_CLASS(krSensorProperty, gxObject);

krSensorProperty::krSensorProperty(gxObjectWithProperties* owner, const wxString& name, int flags)
    : gxMultiProperty(owner)
{
    Init(owner, name, flags);
}

void krSensorProperty::Init(gxObjectWithProperties* owner, const wxString& name, int flags)
{
    Set(owner, name, name, flags);
    RemoveAllSensors();
}

void krSensorProperty::RemoveAllSensors()
{
    SetLabels(wxArrayString());
    m_sensorLabels.clear();
    m_values.clear();
    m_sensorCount = 0;
}

void krSensorProperty::AddSensor(const wxString& /*label*/, double value)
{
    m_values.push_back(value);
    ++m_sensorCount;
}

void krSensorProperty::SetSensorLabels(const wxArrayString& labels)
{
    SetLabels(labels);
    m_sensorLabels = labels;
}

void krSensorProperty::SetSensorValue(double value, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_values.size())
        return;
    m_values[static_cast<size_t>(index)] = value;
    m_lastUpdate = wxDateTime::Now().Format("%c");
}

double krSensorProperty::GetSensorValue(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_values.size())
        return 0;
    return m_values[static_cast<size_t>(index)];
}

wxString krSensorProperty::GetSensorLabel(int index) const
{
    // No model data yet: the label as given.
    if (index < 0 || static_cast<size_t>(index) >= m_sensorLabels.size())
        return wxString();
    return m_sensorLabels[static_cast<size_t>(index)];
}

wxString krSensorProperty::GetSensorValueString(int /*index*/) const
{
    // No model data yet: without a sensor's unit and ranges there is no value text.
    return wxString();
}

wxString krSensorProperty::GetValueString(wxPGProperty* /*row*/)
{
    wxString text;
    for (size_t i = 0; i < m_values.size(); ++i)
    {
        if (i > 0)
            text += " | ";
        text += GetSensorValueString(static_cast<int>(i));
    }
    return text;
}

wxPGProperty* krSensorProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    auto* summary = new wxStringProperty(
        GetLabel(), GetName(),
        wxString::Format("%d Sensor(s)", static_cast<int>(m_sensorLabels.size())));
    if (grid)
        grid->Append(summary);
    for (size_t i = 0; i < m_sensorLabels.size(); ++i)
    {
        const wxString label = m_sensorLabels[i].empty()
                                   ? wxString::Format("Sensor %d", static_cast<int>(i + 1))
                                   : m_sensorLabels[i];
        summary->AppendChild(
            new wxStringProperty(label, label, GetSensorValueString(static_cast<int>(i))));
    }
    if (m_sensorLabels.empty())
        summary->Hide(true);
    return summary;
}
