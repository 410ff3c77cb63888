#pragma once

#include "PropertyGridBaseClasses/gxMultiProperty.h"

#include <wx/datetime.h>

#include <vector>

class gxObjectWithProperties;
struct krRdmSensor;

// The "Sensors" of an RDM device: the latest value of each of its sensors, shown as one grid
// row "%d Sensor(s)" with a child row per labelled sensor and as one list-column text. Live
// data only: never saved to or read from the show file, never edited, no undo.
// User-interface thread only.
class krSensorProperty : public gxMultiProperty
{
    wxDECLARE_DYNAMIC_CLASS(krSensorProperty);

public:
    krSensorProperty() = default;
    krSensorProperty(gxObjectWithProperties* owner, const wxString& name, int flags);
    krSensorProperty(const krSensorProperty&) = delete;
    krSensorProperty& operator=(const krSensorProperty&) = delete;

    // No sensors; the name is label and property name.
    void Init(gxObjectWithProperties* owner, const wxString& name, int flags);
    void RemoveAllSensors();
    // Appends one sensor's value; the label is not kept (labels come from SetSensorLabels).
    void AddSensor(const wxString& label, double value);
    // The grid rows' labels, in sensor order.
    void SetSensorLabels(const wxArrayString& labels);
    // Stores the value of an existing sensor and records the local time as the last update;
    // nothing for an index beyond the sensors.
    void SetSensorValue(double value, int index);
    // The description of the model's sensor at that position; empty without one.
    wxString GetSensorLabel(int index) const;
    // The value with the model sensor's prefix and unit and its normal and full range, as
    // "37.00 C Normal: 10-20 Min/Max: 0-100"; empty without a value or a model sensor.
    wxString GetSensorValueString(int index) const;
    // The sensors that have a value.
    int GetSensorCount() const { return static_cast<int>(m_values.size()); }
    double GetSensorValue(int index) const;
    // Local date and time ("%c") of the last SetSensorValue; empty before the first.
    wxString GetLastUpdate() const;

    // The summary row and one child row per label; hidden with its children without labels.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    void SaveToXml(wxXmlNode* element) override {}
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override { return false; }
    void SetValueFromVariant(wxVariant value, int index) override {}
    void InvalidateCheck(wxPGProperty* row) override {}
    // Every sensor's value text, joined by " | ".
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    wxString GetColumnString() override { return GetValueString(nullptr); }
    int CompareWith(gxProperty* other) override { return 0; }
    wxVariant GetValueAsVariant() override { return wxVariant(); }
    void CopyPropertyFrom(gxMultiProperty* source) override {}

private:
    // The owning device's model record of the sensor at that position, or null.
    const krRdmSensor* GetSensorRecord(int index) const;

    wxArrayString m_sensorLabels;
    std::vector<double> m_values;
    // Kept as a time and written only when read: a reply arrives far more often than the
    // report that shows it is built.
    wxDateTime m_lastUpdate;
    int m_sensorCount = 0;
};
