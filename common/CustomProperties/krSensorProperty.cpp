#include "krSensorProperty.h"

#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmHelper.h"
#include "KorvidObjects/krRdmLibDevice.h"
#include "Object/gxObjectWithProperties.h"

#include <wx/datetime.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

wxIMPLEMENT_DYNAMIC_CLASS(krSensorProperty, gxObject);

namespace
{
// SENSOR_DEFINITION's limits take these two values for "not defined".
constexpr int16_t kUndefinedMinimum = -32768;
constexpr int16_t kUndefinedMaximum = 32767;

constexpr int kDeci = 0x01;
constexpr int kCenti = 0x02;
constexpr int kMilli = 0x03;
constexpr int kKilo = 0x13;
constexpr int kMega = 0x14;

// Large deci, centi and milli values read as whole units, large kilo values as mega.
void ScaleByPrefix(float& value, int& prefix)
{
    if (prefix == kDeci && value > 10)
    {
        value /= 10;
        prefix = 0;
    }
    else if (prefix == kCenti && value > 100)
    {
        value /= 100;
        prefix = 0;
    }
    else if (prefix == kMilli && value > 1000)
    {
        value /= 1000;
        prefix = 0;
    }
    else if (prefix == kKilo && value > 1000)
    {
        value /= 1000;
        prefix = kMega;
    }
}

wxString NormalRangeText(int16_t minimum, int16_t maximum)
{
    const bool hasMinimum = minimum != kUndefinedMinimum;
    const bool hasMaximum = maximum != kUndefinedMaximum;
    if (hasMinimum && hasMaximum)
        return wxString::Format(" Normal: %d-%d", minimum, maximum);
    if (hasMinimum)
        return wxString::Format(" Normal Min: %d", minimum);
    if (hasMaximum)
        return wxString::Format(" Normal Max: %d", maximum);
    return wxString();
}

wxString RangeText(int16_t minimum, int16_t maximum)
{
    const bool hasMinimum = minimum != kUndefinedMinimum;
    const bool hasMaximum = maximum != kUndefinedMaximum;
    if (hasMinimum && hasMaximum)
        return wxString::Format(" Min/Max: %d-%d", minimum, maximum);
    if (hasMaximum)
        return wxString::Format(" Max: %d", maximum);
    if (hasMinimum)
        return wxString::Format(" Min: %d", minimum);
    return wxString();
}
} // namespace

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

const krRdmSensor* krSensorProperty::GetSensorRecord(int index) const
{
    const auto* device = dynamic_cast<const krRdmDevice*>(GetOwner());
    const krRdmLibDevice* model = device ? device->GetLibDevice() : nullptr;
    if (!model || index < 0 || static_cast<size_t>(index) >= model->GetSensors().size())
        return nullptr;
    return model->GetSensors()[static_cast<size_t>(index)].get();
}

wxString krSensorProperty::GetSensorLabel(int index) const
{
    const krRdmSensor* sensor = GetSensorRecord(index);
    return sensor ? sensor->description : wxString();
}

wxString krSensorProperty::GetSensorValueString(int index) const
{
    const krRdmSensor* sensor = GetSensorRecord(index);
    if (!sensor || index < 0 || static_cast<size_t>(index) >= m_values.size())
        return wxString();
    float value = static_cast<float>(m_values[static_cast<size_t>(index)]);
    int prefix = sensor->prefix;
    ScaleByPrefix(value, prefix);
    wxString text = wxString::Format("%.2f ", value);
    if (prefix != 0)
        text += g_RdmHelper->GetPrefix(prefix);
    text += g_RdmHelper->GetUnit(sensor->unit);
    text += NormalRangeText(sensor->normalMinimum, sensor->normalMaximum);
    text += RangeText(sensor->rangeMinimum, sensor->rangeMaximum);
    return text;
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
