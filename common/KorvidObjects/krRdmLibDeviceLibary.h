#pragma once

#include "krRdmLibDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

class krRdmLibManSpecific;
class krRdmLibManSpecificParameter;

// The manufacturer-specific PID definitions file as the model cache reads it. The file's
// reader installs it; while none is installed, no manufacturer is described.
class krRdmManSpecificDefinitions
{
public:
    // The manufacturer's definitions read from the file, for the cache to keep; null when the
    // file has none (or is missing).
    virtual krRdmLibManSpecific* Read(int manufacturerId) = 0;
    // The manufacturer's definition of the PID; when it has none, the PID is recorded among the
    // manufacturer's PIDs without a definition and null is returned.
    virtual krRdmLibManSpecificParameter* Find(krRdmLibManSpecific* manufacturer, int pid) = 0;
    // Frees what Read returned.
    virtual void Delete(krRdmLibManSpecific* manufacturer) = 0;

protected:
    ~krRdmManSpecificDefinitions() = default;
};

// The cache of RDM model entries, one per key, and of the manufacturers' parameter
// definitions, each read from the definitions file at most once. User-interface thread only.
class krRdmLibDeviceLibary
{
public:
    krRdmLibDeviceLibary() = default;
    ~krRdmLibDeviceLibary();
    krRdmLibDeviceLibary(const krRdmLibDeviceLibary&) = delete;
    krRdmLibDeviceLibary& operator=(const krRdmLibDeviceLibary&) = delete;

    // The entry of the key (the sub-device flag taken from the device), found or made; the
    // device joins it. The caller makes the device the loader when the entry has none.
    krRdmLibDevice* GetRdmLibDevice(krRdmDevice* device, uint16_t manufacturerId,
                                    uint16_t deviceModelId, uint32_t softwareVersionId,
                                    uint8_t personality);
    const std::vector<std::unique_ptr<krRdmLibDevice>>& GetEntries() const { return m_entries; }
    void DeleteAllRmdLibDevices() { m_entries.clear(); }

    // The manufacturer's definitions, read once; null for a manufacturer the file lacks.
    krRdmLibManSpecific* GetManufacturerSpecificPIDs(int manufacturerId);
    // The manufacturer's definition of the PID, or null (see krRdmManSpecificDefinitions::Find).
    krRdmLibManSpecificParameter* GetManufacturerSpecificPIDForManufacturer(int manufacturerId,
                                                                            int pid);
    void DeleteAllLibManSpecific();

private:
    std::vector<std::unique_ptr<krRdmLibDevice>> m_entries;
    // Definitions kept, with the reader that made them and frees them.
    struct Manufacturer
    {
        int id;
        krRdmLibManSpecific* definitions;
        krRdmManSpecificDefinitions* reader;
    };

    // In load order.
    std::vector<Manufacturer> m_manufacturers;
    std::vector<int> m_unavailableManufacturers;
};

// Installs the definitions file's reader; null removes it. Returns the one in place before.
krRdmManSpecificDefinitions* krSetRdmManSpecificDefinitions(krRdmManSpecificDefinitions* reader);

// The program's model cache; a test may point it at a cache of its own.
extern krRdmLibDeviceLibary* g_RdmLibDeviceLibrary;
