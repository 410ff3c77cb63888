#pragma once

#include "tRdmManufacturerSpecificPid.h"

#include <wx/arrstr.h>
#include <wx/propgrid/property.h>

#include <cstdint>
#include <memory>
#include <vector>

class krRdmDevice;

// One DMX slot of a model's current personality.
struct krRdmSlot
{
    wxString description;
    uint16_t offset = 0;
    uint8_t type = 0;
    uint16_t labelId = 0;
    // -1 until DEFAULT_SLOT_VALUE gives a byte.
    int defaultValue = -1;
};

// One sensor of a model, by its SENSOR_DEFINITION.
struct krRdmSensor
{
    wxString description;
    uint8_t number = 0;
    uint8_t type = 0;
    uint8_t unit = 0;
    uint8_t prefix = 0;
    int16_t rangeMinimum = -32768;
    int16_t rangeMaximum = 32767;
    int16_t normalMinimum = -32768;
    int16_t normalMaximum = 32767;
    uint8_t recordedValueSupport = 0;
};

// What every RDM device of one model shares: its labels, personalities, slots, sensors,
// curves, lock states, supported parameters and manufacturer-specific parameter descriptions.
// Devices share an entry when manufacturer ID, device model ID, software version ID, current
// personality and the sub-device flag are equal. One of them, the loader, asks the model
// questions and stores the replies here; the others copy the entry when it tells them that it
// changed. The entry does not own its devices; a device leaves it when it is deleted or moves
// to another entry. User-interface thread only.
class krRdmLibDevice
{
public:
    // E1.20 allows at most 512 slots; a footprint beyond that makes no more slot records.
    static constexpr int kMaxSlots = 512;

    krRdmLibDevice(uint16_t manufacturerId, uint16_t deviceModelId, uint32_t softwareVersionId,
                   uint8_t personality, bool subDevice);
    // Its devices forget it.
    ~krRdmLibDevice();
    krRdmLibDevice(const krRdmLibDevice&) = delete;
    krRdmLibDevice& operator=(const krRdmLibDevice&) = delete;

    bool HasKey(uint16_t manufacturerId, uint16_t deviceModelId, uint32_t softwareVersionId,
                uint8_t personality, bool subDevice) const;
    uint16_t GetManufacturerId() const { return m_manufacturerId; }
    uint16_t GetDeviceModelId() const { return m_deviceModelId; }
    uint32_t GetSoftwareVersionId() const { return m_softwareVersionId; }
    bool IsSubDevice() const { return m_subDevice; }

    // The devices of the entry, loader included, in the order they joined.
    const std::vector<krRdmDevice*>& GetDevices() const { return m_devices; }
    // Joins the device unless it is in already.
    void AddDevice(krRdmDevice* device);
    // The device leaves; when it was the loader, the first device still waiting for the model
    // takes its place.
    void RemoveDevice(krRdmDevice* device);
    krRdmDevice* GetLoader() const { return m_loader; }
    void SetLoader(krRdmDevice* loader) { m_loader = loader; }
    // Marks every device as having changed model data.
    void NotifyRdmDevices();

    // The loader's DEVICE_INFO: the personalities, slots and sensors start again unknown.
    void Prepare(int footprint, uint16_t productCategory, int personalityCount,
                 int currentPersonality, int sensorCount);

    // The SUPPORTED_PARAMETERS reply, in reply order; every loaded mark is cleared.
    void SetSupportedPids(std::vector<int> pids);
    const std::vector<int>& GetSupportedPids() const { return m_supportedPids; }
    bool IsSupported(int pid) const;
    // Whether the model data of the PID has been stored. Each position of the supported list
    // has a mark of its own.
    bool IsLoaded(int pid) const;
    // Marks every position of the PID; a PID that is not supported marks nothing.
    void MarkLoaded(int pid);
    bool GetParametersKnown() const { return m_parametersKnown; }
    void SetParametersKnown(bool known) { m_parametersKnown = known; }

    // Personality n (from 1): its description is the text followed by " (footprint)". False
    // for a number outside the personalities.
    bool SetPersonalityDescription(int number, int footprint, const wxString& text);
    bool GetPersonalitiesComplete() const { return m_personalitiesComplete; }
    const wxArrayString& GetPersonalityDescriptions() const { return m_personalityDescriptions; }
    const std::vector<int>& GetPersonalityFootprints() const { return m_personalityFootprints; }
    const wxPGChoices& GetPersonalityChoices() const { return m_personalityChoices; }
    uint8_t GetCurrentPersonality() const { return m_currentPersonality; }
    uint8_t GetPersonalityCount() const { return m_personalityCount; }
    // DMX_PERSONALITY as the loader reports it.
    void SetPersonality(uint8_t current, uint8_t count);

    wxPGChoices& CurveChoices() { return m_curveChoices; }
    wxArrayString& LockStates() { return m_lockStates; }

    int GetFootprint() const { return m_footprint; }
    uint16_t GetProductCategory() const { return m_productCategory; }

    const wxString& GetManufacturerLabel() const { return m_manufacturerLabel; }
    void SetManufacturerLabel(const wxString& text) { m_manufacturerLabel = text; }
    const wxString& GetDeviceModelDescription() const { return m_deviceModelDescription; }
    void SetDeviceModelDescription(const wxString& text) { m_deviceModelDescription = text; }
    const wxString& GetSoftwareVersionLabel() const { return m_softwareVersionLabel; }
    void SetSoftwareVersionLabel(const wxString& text) { m_softwareVersionLabel = text; }

    const std::vector<std::unique_ptr<krRdmSlot>>& GetSlots() const { return m_slots; }
    // The slot with that offset, or null.
    krRdmSlot* GetSlot(int offset) const;
    void DeleteAllSlots() { m_slots.clear(); }

    // The sensor at that position of the list (not its number), or null.
    krRdmSensor* GetSensor(uint8_t index) const;
    const std::vector<std::unique_ptr<krRdmSensor>>& GetSensors() const { return m_sensors; }
    wxArrayString GetSensorLabels() const;
    void DeleteAllSensors() { m_sensors.clear(); }

    const std::vector<std::unique_ptr<tRdmManufacturerSpecificPid>>& GetSpecificPids() const
    {
        return m_specificPids;
    }
    // The first record of that PID, or null.
    tRdmManufacturerSpecificPid* GetSpecificPid(int pid) const;
    void AddSpecificPid(std::unique_ptr<tRdmManufacturerSpecificPid> record);
    void DeleteAllSpecificPids() { m_specificPids.clear(); }

private:
    void RebuildPersonalityChoices();

    bool m_personalitiesComplete = false;
    bool m_parametersKnown = false;
    std::vector<std::unique_ptr<krRdmSlot>> m_slots;
    std::vector<std::unique_ptr<krRdmSensor>> m_sensors;
    wxPGChoices m_personalityChoices;
    wxPGChoices m_curveChoices;
    wxArrayString m_personalityDescriptions;
    std::vector<int> m_personalityFootprints;
    std::vector<int> m_supportedPids;
    // One mark per position of m_supportedPids.
    std::vector<bool> m_loaded;
    wxArrayString m_lockStates;
    uint8_t m_currentPersonality;
    uint8_t m_personalityCount = 0;
    int m_footprint = 0;
    uint16_t m_deviceModelId;
    uint32_t m_softwareVersionId;
    uint16_t m_manufacturerId;
    uint16_t m_productCategory = 0;
    krRdmDevice* m_loader = nullptr;
    std::vector<krRdmDevice*> m_devices;
    wxString m_manufacturerLabel;
    wxString m_deviceModelDescription;
    wxString m_softwareVersionLabel;
    std::vector<std::unique_ptr<tRdmManufacturerSpecificPid>> m_specificPids;
    bool m_subDevice;
};
