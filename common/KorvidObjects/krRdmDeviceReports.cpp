// The texts the RDM device panel shows about a device, built on each request from what its
// replies stored.
#include "krRdmDevice.h"

#include "KorvidObjects/krRdmHelper.h"
#include "KorvidObjects/krRdmLibDevice.h"
#include "KorvidObjects/krRdmPids.h"

#include <wx/intl.h>

namespace
{
// The blanks keep the panel's text as wide as a typical count.
const char* const kUnknownCount = "-         ";

// "<name>: <count>" when the model supports the counter's PID, else nothing.
wxString CounterLine(const krRdmLibDevice* model, int pid, const wxString& name, long long count)
{
    // The empty text also tells the callers to leave out the line break.
    if (!model || !model->IsSupported(pid))
        return wxString();
    // -1 stands for a counter that was not read; a count of 0 is shown as a number.
    if (count == -1)
        return name + ": " + kUnknownCount;
    return name + wxString::Format(": %lld", count);
}

// The cleared types are the active ones plus 0x10: 0x04 is an error, 0x14 the same error cleared.
// An unknown type puts a bare "-" before the text.
wxString StatusTypePrefix(int type)
{
    switch (type)
    {
    case 0x00:
        return wxString();
    case 0x02:
        return _("Advisory: ");
    case 0x03:
        return _("Warning: ");
    case 0x04:
        return _("Error: ");
    case 0x12:
        return _("Advisory Cleared: ");
    case 0x13:
        return _("Warning Cleared: ");
    case 0x14:
        return _("Error Cleared: ");
    default:
        return "-";
    }
}

// E1.20 reserves the status message IDs from 0x8000 for the manufacturers.
constexpr int kFirstManufacturerStatusId = 0x8000;
} // namespace

// The line break depends on the hours line, so a model that counts only strikes does not start
// with a blank line.
wxString krRdmDevice::GetLampReport() const
{
    wxString report =
        CounterLine(m_libDevice, krRdmPid::kLampHours, _("Lamp Hours"), GetLampHours());
    if (!report.empty())
        report += "\n";
    return report +
           CounterLine(m_libDevice, krRdmPid::kLampStrikes, _("Lamp Strikes"), GetLampStrikes());
}

wxString krRdmDevice::GetDeviceReport() const
{
    wxString report =
        CounterLine(m_libDevice, krRdmPid::kDeviceHours, _("Device Hours"), GetDeviceHours());
    if (!report.empty())
        report += "\n";
    return report + CounterLine(m_libDevice, krRdmPid::kDevicePowerCycles, _("Device Power Cycles"),
                                GetDevicePowerCycles());
}

wxString krRdmDevice::GetSensorReport() const
{
    wxString report = _("Last Update: ") + m_sensors.GetLastUpdate() + "\n\n";
    for (int i = 0; i < m_sensors.GetSensorCount(); ++i)
    {
        if (i > 0)
            report += "\n";
        report += m_sensors.GetSensorLabel(i) + ": " + m_sensors.GetSensorValueString(i);
    }
    return report;
}

// One line for each slot, numbered from 1 although offsets start at 0: offset 0 with the
// description "Dimmer" and the default 255 reads "1:", a tab, then "Dimmer (255)".
wxString krRdmDevice::GetSlotReport() const
{
    if (!m_libDevice)
        return wxString();
    const bool defaultsKnown = m_libDevice->IsSupported(krRdmPid::kDefaultSlotValue);
    wxString report;
    for (const auto& slot : m_libDevice->GetSlots())
    {
        report += wxString::Format("%d:\t", slot->offset + 1);
        // The device's own text wins; the standard label and type are used only while there is
        // none.
        if (!slot->description.empty())
            report += slot->description;
        else
        {
            report += krRdmHelper::GetSlotIDDescription(slot->labelId);
            const wxString type = krRdmHelper::GetSlotTypeDescription(slot->type);
            if (!type.empty())
                report += ", " + type;
        }
        // -1 marks a slot without a default value, as 0 is a valid one.
        if (defaultsKnown && slot->defaultValue != -1)
            report += wxString::Format(" (%d)", slot->defaultValue);
        report += "\n";
    }
    return report;
}

// The text is taken from the first source that has one: the description the device sent, which
// HandleStatusDescription stores, then the standard texts for the ID with the two values filled
// in.
wxString krRdmDevice::GetStatusReport() const
{
    const StatusMessage& status = GetStatusMessage();
    if (!status.received)
        return "-";
    const wxString prefix = StatusTypePrefix(status.type);
    if (!status.description.empty())
        return prefix + status.description;
    // Only the device could explain a manufacturer's ID, so the standard texts are not asked:
    // 0x8001 without a description ends here.
    if (status.id >= kFirstManufacturerStatusId)
        return prefix + _("Unknow");
    return prefix +
           g_RdmHelper->GetStatusDescription(status.id, status.value1, status.value2, this);
}
