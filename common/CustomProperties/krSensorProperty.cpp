/*
 * Keeps the latest reading of each sensor of an RDM device and writes it as text for the grid and
 * the list column. Readings and labels are separate lists, while unit, prefix and ranges are
 * looked up in the owning device's model whenever a text is asked for. One index addresses all of
 * them, so sensors have to be added and labelled in the model's order. AddSensor must come before
 * SetSensorValue, which ignores an index that has no entry yet.
 */
#include "krSensorProperty.h"

#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmHelper.h"
#include "KorvidObjects/krRdmLibDevice.h"
#include "Object/gxObjectWithProperties.h"

#include <wx/datetime.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

wxIMPLEMENT_DYNAMIC_CLASS(krSensorProperty, gxObject);

namespace
{
// SENSOR_DEFINITION's limits take these two values for "not defined".
constexpr int16_t kUndefinedMinimum = -32768;
constexpr int16_t kUndefinedMaximum = 32767;

// Room for a value, prefix, unit and both ranges without growing.
constexpr size_t kTypicalTextLength = 64;

// Prefix codes as the model's sensor record carries them; 0 stands for no prefix.
constexpr int kDeci = 0x01;
constexpr int kCenti = 0x02;
constexpr int kMilli = 0x03;
constexpr int kKilo = 0x13;
constexpr int kMega = 0x14;

// Large deci, centi and milli values read as whole units, large kilo values as mega.
void ScaleByPrefix(float& value, int& prefix)
{
    // The limits are exclusive and at most one branch runs: 370 deci becomes 37 without prefix, 10
    // deci stays as it is, and 5000000 milli becomes 5000 without prefix, not 5 kilo.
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

// The limits as text, appended to the text of length used in a buffer of the given size;
// returns the new length. The limits are E1.20's signed 16-bit numbers.
int AppendLimits(char* text, int used, int size, const char* both, const char* onlyMinimum,
                 const char* onlyMaximum, int16_t minimum, int16_t maximum)
{
    // A limit equal to its marker counts as missing, which selects the format with one number, or
    // no text at all when both are missing.
    const bool hasMinimum = minimum != kUndefinedMinimum;
    const bool hasMaximum = maximum != kUndefinedMaximum;
    int written = 0;
    if (hasMinimum && hasMaximum)
        written =
            std::snprintf(text + used, static_cast<size_t>(size - used), both, minimum, maximum);
    else if (hasMinimum)
        written =
            std::snprintf(text + used, static_cast<size_t>(size - used), onlyMinimum, minimum);
    else if (hasMaximum)
        written =
            std::snprintf(text + used, static_cast<size_t>(size - used), onlyMaximum, maximum);
    // snprintf answers the length the full text would have had, so the sum is held to the index of
    // the terminator: with 90 used of 96 and 20 more wanted, the result is 95, not 110. A failed
    // or skipped write leaves the length as it was.
    return written > 0 ? std::min(used + written, size - 1) : used;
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
    // The new sensor's index is the former size of the list. The time of the last update is not
    // touched, since only SetSensorValue records it.
    m_values.push_back(value);
    ++m_sensorCount;
}

void krSensorProperty::SetSensorLabels(const wxArrayString& labels)
{
    SetLabels(labels);
    // The number of grid rows follows this list, not the list of values, so the two may differ in
    // length.
    m_sensorLabels = labels;
}

void krSensorProperty::SetSensorValue(double value, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_values.size())
        return;
    m_values[static_cast<size_t>(index)] = value;
    // From the clock alone: the local time zone is looked up only when the time is shown.
    m_lastUpdate = wxDateTime(std::time(nullptr));
}

wxString krSensorProperty::GetLastUpdate() const
{
    // An unset wxDateTime is invalid and must not be formatted, hence the test before the first
    // update.
    return m_lastUpdate.IsValid() ? m_lastUpdate.Format("%c") : wxString();
}

double krSensorProperty::GetSensorValue(int index) const
{
    // The 0 for an unknown index looks the same as a reading of 0; compare with GetSensorCount to
    // tell them apart.
    if (index < 0 || static_cast<size_t>(index) >= m_values.size())
        return 0;
    return m_values[static_cast<size_t>(index)];
}

const krRdmSensor* krSensorProperty::GetSensorRecord(int index) const
{
    // Null when the owner is no RDM device, has no model yet or its model lists fewer sensors; the
    // text methods turn that into an empty string.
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
    // Scaling works on local copies, so the stored value and the model's prefix stay unscaled and
    // repeated calls give the same text.
    float value = static_cast<float>(m_values[static_cast<size_t>(index)]);
    int prefix = sensor->prefix;
    ScaleByPrefix(value, prefix);
    // Built in plain characters: the list asks for every device's sensors at once.
    char number[32];
    const int length = std::snprintf(number, sizeof(number), "%.2f ", value);
    wxString text;
    text.reserve(kTypicalTextLength);
    text += wxString::FromAscii(number, static_cast<size_t>(std::max(length, 0)));
    if (prefix != 0)
        text += g_RdmHelper->GetPrefix(prefix);
    text += g_RdmHelper->GetUnit(sensor->unit);
    // Both ranges fit: the longer text is " Min/Max: " with two numbers of up to six characters
    // and a dash, 23 characters in all.
    char limits[96];
    int used = AppendLimits(limits, 0, sizeof(limits), " Normal: %d-%d", " Normal Min: %d",
                            " Normal Max: %d", sensor->normalMinimum, sensor->normalMaximum);
    // Goes on at the end of the normal range, overwriting its terminator; when that range was
    // undefined, used is still 0.
    used = AppendLimits(limits, used, sizeof(limits), " Min/Max: %d-%d", " Min: %d", " Max: %d",
                        sensor->rangeMinimum, sensor->rangeMaximum);
    text += wxString::FromAscii(limits, static_cast<size_t>(used));
    return text;
}

wxString krSensorProperty::GetValueString(wxPGProperty* /*row*/)
{
    wxString text;
    // The 3 leaves room for the separator.
    text.reserve(m_values.size() * (kTypicalTextLength + 3));
    for (size_t i = 0; i < m_values.size(); ++i)
    {
        // A sensor without text still gets its separator, so the position in the joined text
        // matches the sensor's index.
        if (i > 0)
            text += wxS(" | ");
        text += GetSensorValueString(static_cast<int>(i));
    }
    return text;
}

wxPGProperty* krSensorProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    // The count shown is that of the labels. Without a grid the rows are still built and returned,
    // but attached to nothing.
    auto* summary = new wxStringProperty(
        GetLabel(), GetName(),
        wxString::Format("%d Sensor(s)", static_cast<int>(m_sensorLabels.size())));
    if (grid)
        grid->Append(summary);
    for (size_t i = 0; i < m_sensorLabels.size(); ++i)
    {
        // Rows need a name, so an empty label is replaced by a number counted from 1: index 0
        // becomes "Sensor 1".
        const wxString label = m_sensorLabels[i].empty()
                                   ? wxString::Format("Sensor %d", static_cast<int>(i + 1))
                                   : m_sensorLabels[i];
        // A labelled sensor that has no value yet gets its row all the same, with an empty text.
        summary->AppendChild(
            new wxStringProperty(label, label, GetSensorValueString(static_cast<int>(i))));
    }
    if (m_sensorLabels.empty())
        summary->Hide(true);
    return summary;
}
