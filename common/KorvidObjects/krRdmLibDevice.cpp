/*
 * Keeps the data shared by RDM devices that have the same manufacturer, model, software version,
 * personality and sub-device flag. Prepare resets it to placeholders from the reported counts, and
 * later calls replace these with real descriptions. SetSupportedPids has to come before
 * MarkLoaded, which can only mark listed PIDs. Slots, sensors and manufacturer-specific records
 * are owned here, while devices are only registered by pointer and must remove themselves before
 * they are destroyed.
 */
#include "krRdmLibDevice.h"

#include "krRdmDevice.h"

#include <algorithm>
#include <cstdio>
#include <utility>

krRdmLibDevice::krRdmLibDevice(uint16_t manufacturerId, uint16_t deviceModelId,
                               uint32_t softwareVersionId, uint8_t personality, bool subDevice)
    : m_currentPersonality(personality),
      m_deviceModelId(deviceModelId),
      m_softwareVersionId(softwareVersionId),
      m_manufacturerId(manufacturerId),
      m_subDevice(subDevice)
{
    std::fputs("Creating new Lib Device\n", stdout);
}

krRdmLibDevice::~krRdmLibDevice()
{
    // The list is emptied before the loop, so a RemoveDevice call made during it could not change
    // the vector being walked.
    for (krRdmDevice* device : std::exchange(m_devices, {}))
        device->ForgetLibDevice();
}

bool krRdmLibDevice::HasKey(uint16_t manufacturerId, uint16_t deviceModelId,
                            uint32_t softwareVersionId, uint8_t personality, bool subDevice) const
{
    return m_manufacturerId == manufacturerId && m_deviceModelId == deviceModelId &&
           m_softwareVersionId == softwareVersionId && m_currentPersonality == personality &&
           m_subDevice == subDevice;
}

void krRdmLibDevice::AddDevice(krRdmDevice* device)
{
    // A device added twice is listed once and so is notified once.
    if (std::find(m_devices.begin(), m_devices.end(), device) == m_devices.end())
        m_devices.push_back(device);
}

void krRdmLibDevice::RemoveDevice(krRdmDevice* device)
{
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
    // When the loading device leaves, the one registered longest takes over. It is entered as the
    // loader before TakeOverLoading runs; with no device left there is no loader.
    if (m_loader != device)
        return;
    m_loader = nullptr;
    if (m_devices.empty())
        return;
    m_loader = m_devices.front();
    m_loader->TakeOverLoading();
}

// SetModelChanged must not add or remove devices of this model, as that would invalidate the loop
// over m_devices.
void krRdmLibDevice::NotifyRdmDevices()
{
    for (krRdmDevice* device : m_devices)
        device->SetModelChanged();
}

void krRdmLibDevice::Prepare(int footprint, uint16_t productCategory, int personalityCount,
                             int currentPersonality, int sensorCount)
{
    m_footprint = footprint;
    m_productCategory = productCategory;
    m_personalityCount = static_cast<uint8_t>(personalityCount);
    m_personalityDescriptions.clear();
    m_personalityFootprints.clear();
    m_personalitiesComplete = false;
    for (int number = 1; number <= personalityCount; ++number)
    {
        // Only the current personality's footprint is known at this point. With footprint 16,
        // three personalities and number 2 current, the footprints are 1, 16, 1 and the second
        // text is "Unknown - Mode 2 (16)".
        const int personalityFootprint = number == currentPersonality ? footprint : 1;
        m_personalityDescriptions.Add(
            wxString::Format("Unknown - Mode %d (%d)", number, personalityFootprint));
        m_personalityFootprints.push_back(personalityFootprint);
    }
    RebuildPersonalityChoices();
    m_slots.clear();
    // Only the slot records are limited to kMaxSlots; m_footprint keeps the full number.
    for (int offset = 0; offset < std::min(footprint, kMaxSlots); ++offset)
    {
        m_slots.push_back(std::make_unique<krRdmSlot>());
        m_slots.back()->offset = static_cast<uint16_t>(offset);
    }
    m_curveChoices.Clear();
    m_sensors.clear();
    for (int number = 0; number < sensorCount; ++number)
    {
        m_sensors.push_back(std::make_unique<krRdmSensor>());
        m_sensors.back()->number = static_cast<uint8_t>(number);
    }
}

// m_loaded runs parallel to the list, so a new list also resets the flags and all PIDs count as
// not loaded.
void krRdmLibDevice::SetSupportedPids(std::vector<int> pids)
{
    m_supportedPids = std::move(pids);
    m_loaded.assign(m_supportedPids.size(), false);
}

bool krRdmLibDevice::IsSupported(int pid) const
{
    return std::find(m_supportedPids.begin(), m_supportedPids.end(), pid) != m_supportedPids.end();
}

bool krRdmLibDevice::IsLoaded(int pid) const
{
    const auto found = std::find(m_supportedPids.begin(), m_supportedPids.end(), pid);
    return found != m_supportedPids.end() && m_loaded[found - m_supportedPids.begin()];
}

// Marks every occurrence, so a PID listed twice is consistent with IsLoaded, which looks at the
// first. An unlisted PID changes nothing.
void krRdmLibDevice::MarkLoaded(int pid)
{
    for (size_t i = 0; i < m_supportedPids.size(); ++i)
        if (m_supportedPids[i] == pid)
            m_loaded[i] = true;
}

bool krRdmLibDevice::SetPersonalityDescription(int number, int footprint, const wxString& text)
{
    if (number < 1 || number > static_cast<int>(m_personalityDescriptions.size()))
        return false;
    const size_t index = static_cast<size_t>(number - 1);
    m_personalityFootprints[index] = footprint;
    m_personalityDescriptions[index] = text + wxString::Format(" (%d)", footprint);
    RebuildPersonalityChoices();
    // Placeholders are recognized by the start of the text that Prepare gave them, so the wording
    // in both places must stay the same.
    const bool unknownLeft = std::any_of(
        m_personalityDescriptions.begin(), m_personalityDescriptions.end(),
        [](const wxString& description) { return description.StartsWith("Unknown - Mode "); });
    if (!unknownLeft)
        m_personalitiesComplete = true;
    return true;
}

void krRdmLibDevice::SetPersonality(uint8_t current, uint8_t count)
{
    m_currentPersonality = current;
    m_personalityCount = count;
}

void krRdmLibDevice::RebuildPersonalityChoices()
{
    m_personalityChoices.Clear();
    // Each choice carries the personality number, which starts at 1, not its position in the list.
    for (size_t i = 0; i < m_personalityDescriptions.size(); ++i)
        m_personalityChoices.Add(m_personalityDescriptions[i], static_cast<int>(i + 1));
}

krRdmSlot* krRdmLibDevice::GetSlot(int offset) const
{
    for (const std::unique_ptr<krRdmSlot>& slot : m_slots)
        if (slot->offset == offset)
            return slot.get();
    return nullptr;
}

// The index is a position in the list, which equals the sensor number that Prepare assigned.
krRdmSensor* krRdmLibDevice::GetSensor(uint8_t index) const
{
    return index < m_sensors.size() ? m_sensors[index].get() : nullptr;
}

wxArrayString krRdmLibDevice::GetSensorLabels() const
{
    wxArrayString labels;
    for (const std::unique_ptr<krRdmSensor>& sensor : m_sensors)
        labels.Add(sensor->description);
    return labels;
}

// The pointer stays valid when more records are added, because the vector moves only the
// unique_ptrs and not the records.
tRdmManufacturerSpecificPid* krRdmLibDevice::GetSpecificPid(int pid) const
{
    for (const std::unique_ptr<tRdmManufacturerSpecificPid>& record : m_specificPids)
        if (record->pid == pid)
            return record.get();
    return nullptr;
}

void krRdmLibDevice::AddSpecificPid(std::unique_ptr<tRdmManufacturerSpecificPid> record)
{
    // Appending keeps the positions of earlier records, by which devices store their texts.
    // Duplicates are not checked; GetSpecificPid finds the first.
    m_specificPids.push_back(std::move(record));
}
