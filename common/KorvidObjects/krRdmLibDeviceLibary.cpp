/*
 * Finds the shared model entry of an RDM device by a linear search over the keys and makes it on
 * first use, which also reads the manufacturer's parameter definitions. Definitions come through a
 * replaceable reader, which at start is one that asks the parameter file's parser. Each
 * manufacturer ID looked up ends in one of two lists, found or unavailable, so a repeated lookup
 * does not go back to the reader. Other code reaches the program's cache through a global pointer
 * to a function-local static.
 */
#include "krRdmLibDeviceLibary.h"

#include "RDM/krRDMManSpecificPIDParser.h"
#include "RDM/krRdmLibManSpecific.h"
#include "krRdmDevice.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{
// The program's definitions: the parameter file beside the fixture library. It holds nothing,
// so it is still there when the program's cache lets go of its manufacturers at exit.
class DefinitionsFile final : public krRdmManSpecificDefinitions
{
public:
    krRdmLibManSpecific* Read(int manufacturerId) override
    {
        // The parser returns an owning pointer; release hands the raw object to the cache, which
        // gives it back through Delete.
        return krRDMManSpecificPIDParser::GetManufacturerSpecificLibItem(manufacturerId).release();
    }

    krRdmLibManSpecificParameter* Find(krRdmLibManSpecific* manufacturer, int pid) override
    {
        for (const auto& parameter : manufacturer->Parameters)
            if (parameter->PID == pid)
                return parameter.get();
        return nullptr;
    }

    void Delete(krRdmLibManSpecific* manufacturer) override { delete manufacturer; }
};

DefinitionsFile s_file;
krRdmManSpecificDefinitions* s_definitions = &s_file;

krRdmLibDeviceLibary& ProgramLibrary()
{
    static krRdmLibDeviceLibary library;
    return library;
}
} // namespace

krRdmLibDeviceLibary* g_RdmLibDeviceLibrary = &ProgramLibrary();

krRdmManSpecificDefinitions* krSetRdmManSpecificDefinitions(krRdmManSpecificDefinitions* reader)
{
    // Definitions already cached keep the reader they were read with; only later reads use the new
    // one.
    return std::exchange(s_definitions, reader);
}

krRdmLibDeviceLibary::~krRdmLibDeviceLibary()
{
    // The definitions are held by raw pointer, so they must be freed by hand; the entries free
    // themselves.
    DeleteAllLibManSpecific();
}

krRdmLibDevice* krRdmLibDeviceLibary::GetRdmLibDevice(krRdmDevice* device, uint16_t manufacturerId,
                                                      uint16_t deviceModelId,
                                                      uint32_t softwareVersionId,
                                                      uint8_t personality)
{
    const bool subDevice = device->IsSubDevice();
    for (const std::unique_ptr<krRdmLibDevice>& entry : m_entries)
    {
        if (entry->HasKey(manufacturerId, deviceModelId, softwareVersionId, personality, subDevice))
        {
            entry->AddDevice(device);
            return entry.get();
        }
    }
    // Entries sit behind unique_ptr, so pointers handed out earlier stay valid when the vector
    // grows.
    m_entries.push_back(std::make_unique<krRdmLibDevice>(
        manufacturerId, deviceModelId, softwareVersionId, personality, subDevice));
    m_entries.back()->AddDevice(device);
    // The result is dropped on purpose: the call fills the cache for later PID lookups.
    GetManufacturerSpecificPIDs(manufacturerId);
    return m_entries.back().get();
}

krRdmLibManSpecific* krRdmLibDeviceLibary::GetManufacturerSpecificPIDs(int manufacturerId)
{
    if (std::find(m_unavailableManufacturers.begin(), m_unavailableManufacturers.end(),
                  manufacturerId) != m_unavailableManufacturers.end())
    {
        std::fputs("This manufacturer is not available\n", stdout);
        return nullptr;
    }
    for (const Manufacturer& manufacturer : m_manufacturers)
        if (manufacturer.id == manufacturerId)
            return manufacturer.definitions;
    if (krRdmLibManSpecific* read = s_definitions ? s_definitions->Read(manufacturerId) : nullptr)
    {
        // The reader is kept with the definitions because another may be installed later, and Find
        // and Delete must go to the one that made them.
        m_manufacturers.push_back({manufacturerId, read, s_definitions});
        return read;
    }
    m_unavailableManufacturers.push_back(manufacturerId);
    std::fputs("Could not find this manufacturer\n", stdout);
    return nullptr;
}

krRdmLibManSpecificParameter*
krRdmLibDeviceLibary::GetManufacturerSpecificPIDForManufacturer(int manufacturerId, int pid)
{
    // This loads the definitions if need be. The list is then searched for the record, because
    // Find needs the reader and the returned pointer does not carry it.
    if (!GetManufacturerSpecificPIDs(manufacturerId))
        return nullptr;
    for (const Manufacturer& manufacturer : m_manufacturers)
        if (manufacturer.id == manufacturerId)
            return manufacturer.reader->Find(manufacturer.definitions, pid);
    return nullptr;
}

void krRdmLibDeviceLibary::DeleteAllLibManSpecific()
{
    // The exchange empties the member before the first Delete, so a second call, such as the
    // destructor's after an explicit one, frees nothing twice.
    for (const Manufacturer& manufacturer : std::exchange(m_manufacturers, {}))
        manufacturer.reader->Delete(manufacturer.definitions);
}
