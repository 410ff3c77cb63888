// The RDM device's information fetch: the phases of its questions, the model entry it shares
// with the devices of its model, and the single requests.
#include "krRdmDevice.h"

#include "CustomProperties/krBasePortProperty.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"
#include "krGlobals.h"
#include "krRdmHelper.h"
#include "krRdmLibDeviceLibary.h"
#include "krRdmPids.h"
#include "krSettings.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{
using namespace krRdmPid;

// Port RDM mode 2 loads the counters and sensor values with the rest.
constexpr int kLoadAutomatically = 2;

// One match serves all devices; it may be null, so phase 5 of the fetch tests it before the call.
krRdmDiscoveryMatch* s_discoveryMatch = nullptr;
} // namespace

krRdmDiscoveryMatch* krSetRdmDiscoveryMatch(krRdmDiscoveryMatch* match)
{
    return std::exchange(s_discoveryMatch, match);
}

void krRdmDevice::KeepAlive()
{
    m_responseTimer = kResponseTimeMs;
    for (krRdmDevice* subDevice : m_subDevices)
        subDevice->SetResponseTimer(kResponseTimeMs);
    // Only a device that has no model entry yet asks for its information again.
    if (m_libDevice)
        return;
    // Without an entry every call starts over, even from phase 2, so a DEVICE_INFO request whose
    // reply never came is sent again.
    m_informationPhase = 1;
    m_loader = true;
}

// The odd phases ask and the even ones wait. Moving to 2 or 4 right after queueing keeps a
// repeated call from queueing the same questions twice; something other than this method must move
// the phase on from there.
void krRdmDevice::UpdateRDMInfo()
{
    switch (m_informationPhase)
    {
    case 1:
        SendGetCommand(kDeviceInfo, nullptr, 0);
        m_informationPhase = 2;
        break;
    case 3:
        if (!m_libDevice)
            return;
        // A device that joins meanwhile waits for the new list instead of reading the empty one.
        m_libDevice->SetSupportedPids({});
        m_libDevice->SetParametersKnown(false);
        SendGetCommand(kSoftwareVersionLabel, nullptr, 0);
        SendGetCommand(kSupportedParameters, nullptr, 0);
        m_informationPhase = 4;
        break;
    case 5:
        // The phase stays 5 on this return, so the test is repeated at the next call. A device
        // that does not load the model waits here until the supported parameters are known,
        // because the questions below are filtered by that list.
        if (!m_libDevice || (!IsModelLoader() && !m_libDevice->GetParametersKnown()))
            return;
        if (m_loader)
            AskModelQuestions();
        AskOwnValues();
        m_informationPhase = 0;
        // The requests above are only queued at this point, so the match runs before their replies
        // arrive.
        if (s_discoveryMatch)
            s_discoveryMatch->MatchDiscoveredRdmDevice(this);
        break;
    default:
        break;
    }
}

// Needs a model entry, which UpdateRDMInfo has checked. askIfSupported asks again even for a
// loaded PID, while LibDeviceShouldLoadPID also skips what the entry already holds.
void krRdmDevice::AskModelQuestions()
{
    std::printf("** Loading Lib Device %s! **\n", static_cast<const char*>(m_uidText.utf8_str()));
    const auto askIfSupported = [this](int pid) {
        if (m_libDevice->IsSupported(pid))
            SendGetCommand(pid, nullptr, 0);
    };
    askIfSupported(kManufacturerLabel);
    askIfSupported(kDeviceModelDescription);
    // Personalities count from 1: a count of 3 asks for 1, 2 and 3. An unknown count of -1 asks
    // for none.
    if (LibDeviceShouldLoadPID(kDmxPersonalityDescription))
        for (int number = 1; number <= m_infoPersonalityCount; ++number)
        {
            const auto byte = static_cast<unsigned char>(number);
            SendGetCommand(kDmxPersonalityDescription, &byte, 1);
        }
    // Sensors count from 0, unlike personalities: a count of 3 asks for 0, 1 and 2.
    if (LibDeviceShouldLoadPID(kSensorDefinition))
        for (int number = 0; number < m_infoSensorCount; ++number)
        {
            const auto byte = static_cast<unsigned char>(number);
            SendGetCommand(kSensorDefinition, &byte, 1);
        }
    askIfSupported(kSlotInfo);
    askIfSupported(kDefaultSlotValue);
    if (LibDeviceShouldLoadPID(kSlotDescription))
        for (int offset = 0; offset < std::min(m_infoFootprint, krRdmLibDevice::kMaxSlots);
             ++offset)
        {
            unsigned char word[2];
            // A slot offset needs two bytes, high byte first: offset 300 (0x012C) goes out as
            // 0x01, 0x2C.
            PutU16BE(word, static_cast<unsigned int>(offset));
            SendGetCommand(kSlotDescription, word, 2);
        }
    askIfSupported(kCurve);
    for (const auto& record : m_libDevice->GetSpecificPids())
    {
        unsigned char word[2];
        PutU16BE(word, record->pid);
        SendGetCommand(kParameterDescription, word, 2);
    }
}

// Runs for loaders and other devices alike, since these values belong to the single device; the
// model entry, which must exist, only tells which PIDs are supported.
void krRdmDevice::AskOwnValues()
{
    for (const int pid : {kDeviceLabel, kIdentifyMode, kPanInvert, kTiltInvert, kPanTiltSwap,
                          kDisplayLevel, kDisplayInvert, kLampOnMode, kLampState})
        if (m_libDevice->IsSupported(pid))
            SendGetCommand(pid, nullptr, 0);
    // In other modes the counters and sensor values are not requested here, which keeps the queue
    // shorter; RefreshSensor can still fetch a single sensor.
    if (GetRdmMode() == kLoadAutomatically)
    {
        for (int number = 0; number < m_infoSensorCount; ++number)
        {
            const auto byte = static_cast<unsigned char>(number);
            SendGetCommand(kSensorValue, &byte, 1);
        }
        for (const int pid : {kLampHours, kLampStrikes, kDeviceHours, kDevicePowerCycles})
            if (m_libDevice->IsSupported(pid))
                SendGetCommand(pid, nullptr, 0);
    }
    if (m_libDevice->IsSupported(kLockState))
        SendGetCommand(kLockState, nullptr, 0);
}

int krRdmDevice::GetRdmMode() const
{
    // A device behind an Art-Net node has no port: the program's setting stands for one.
    return m_port ? m_port->GetRdmMode() : g_RdmMode;
}

void krRdmDevice::LibDeviceHasChanged()
{
    m_modelChanged = false;
    // A device waiting for its model in phase 6 goes on to its own values. This comes before the
    // null test, and phase 5 in turn waits if there is no entry.
    if (m_informationPhase == 6)
        m_informationPhase = 5;
    m_mode.SetValue(0);
    if (!m_libDevice)
        return;
    const krRdmLibDevice& model = *m_libDevice;
    m_manufacturer.SetValue(model.GetManufacturerLabel());
    // Init runs again with the property's own label, name, flags and value, so only the choices
    // change.
    const auto replaceChoices = [this](gxEnumProperty& property, const wxPGChoices& choices) {
        property.Init(this, property.GetLabel(), choices, property.GetName(), property.GetFlags(),
                      property.GetValue());
    };
    if (model.GetPersonalityChoices().GetCount() > 0)
        replaceChoices(m_mode, model.GetPersonalityChoices());
    if (m_libDevice->CurveChoices().GetCount() > 0)
        replaceChoices(m_dimmerCurve, m_libDevice->CurveChoices());
    // Must follow the replacement above, since the lookup is in the property's own choices. A
    // personality that is not listed leaves the mode at the 0 set earlier and read-only.
    if (m_mode.GetChoices().Index(model.GetCurrentPersonality()) >= 0)
    {
        m_mode.SetValue(model.GetCurrentPersonality());
        SetReadOnly(m_mode, false);
    }
    else
        SetReadOnly(m_mode, true);
    m_type.SetValue(model.GetDeviceModelDescription());
    m_version.SetValue(model.GetSoftwareVersionLabel());
    m_productCategory.SetValue(krRdmHelper::GetProductCategoryString(model.GetProductCategory()));
    m_sensors.SetSensorLabels(model.GetSensorLabels());
    // Clearing first keeps repeated calls from growing the list; it also drops texts already read.
    m_manSpecificTexts.clear();
    m_manSpecificTexts.Add("-", model.GetSpecificPids().size());
    m_objectChanged = true;
}

void krRdmDevice::RefreshProperties()
{
    if (!g_Pool)
        return;
    gxObjectWithPropertiesPool devices;
    const wxString filter = "GenericDescription==RDM Device";
    g_Pool->GetSelectedObjectsPool(&devices, filter);
    if (devices.empty())
        g_Pool->GetFilteredPool(&devices, filter);
    bool modelRestarted = false;
    for (gxObjectWithProperties* object : devices)
    {
        auto* device = dynamic_cast<krRdmDevice*>(object);
        if (!device)
            continue;
        device->m_sensors.RemoveAllSensors();
        {
            // The take-over worker shares the request state, so it changes under the engine mutex.
            // The inner block releases the mutex before the model or another device is touched.
            const std::lock_guard<std::mutex> lock(device->m_engineMutex);
            device->m_requestState = kIdle;
        }
        if (!device->m_libDevice)
        {
            std::fputs("No LibDevice..\n", stdout);
            continue;
        }
        // Requests would be dropped in this status, so the phase is left alone.
        if (!device->CanSend())
            continue;
        if (!modelRestarted)
        {
            modelRestarted = true;
            krRdmLibDevice& model = *device->m_libDevice;
            // The old loader's flag and the entry's pointer are cleared together so that they
            // agree. With the parameters marked unknown, devices that reach phase 5 wait for the
            // new list.
            if (krRdmDevice* loader = model.GetLoader())
                loader->m_loader = false;
            model.SetLoader(nullptr);
            model.SetParametersKnown(false);
        }
        device->m_informationPhase = 1;
    }
}

bool krRdmDevice::LibDeviceShouldLoadPID(int pid) const
{
    return m_libDevice && m_libDevice->IsSupported(pid) && !m_libDevice->IsLoaded(pid);
}

void krRdmDevice::LibDeviceLoadPID(int pid, const unsigned char* data, int length)
{
    if (LibDeviceShouldLoadPID(pid))
        SendGetCommand(pid, data, length);
}

void krRdmDevice::RequestManSpecificPIDValue(int pid)
{
    if (std::any_of(m_requestedPIDValues.begin(), m_requestedPIDValues.end(),
                    [pid](const auto& requested) { return requested.first == pid; }))
        return;
    // Recorded before the request goes out, so a second call finds the PID and sends nothing, even
    // while the reply is pending.
    m_requestedPIDValues.emplace_back(pid, wxString());
    SendGetCommand(pid, nullptr, 0);
}

wxString krRdmDevice::GetPIDValue(int pid) const
{
    for (const auto& [requested, text] : m_requestedPIDValues)
        if (requested == pid)
            return text;
    return wxEmptyString;
}

void krRdmDevice::RefreshSensor(int index)
{
    // A refresh is skipped while the fetch runs or a request is under way, so repeated calls do
    // not pile up behind them. With 3 sensors, 0 to 2 are valid.
    if (index < 0 || index >= m_sensors.GetSensorCount() || m_informationPhase != 0 ||
        GetRequestState() != kIdle || !CanSend())
        return;
    const auto byte = static_cast<unsigned char>(index);
    SendGetCommand(kSensorValue, &byte, 1);
}

void krRdmDevice::LeaveLibDevice()
{
    if (!m_libDevice)
        return;
    // The link is cleared before the entry is told, so a call back into this device during the
    // removal finds no entry.
    krRdmLibDevice* entry = std::exchange(m_libDevice, nullptr);
    m_loader = false;
    entry->RemoveDevice(this);
}

// Unlike LeaveLibDevice, this does not call the entry, which is itself going away.
void krRdmDevice::ForgetLibDevice()
{
    m_libDevice = nullptr;
    m_loader = false;
}

// Phase 6 steps back to 3 to request the parameter list anew before the model questions. In other
// phases only the flag changes, and phase 5 reads it when it runs.
void krRdmDevice::TakeOverLoading()
{
    m_loader = true;
    // Waiting for the model: it asks the model questions itself.
    if (m_informationPhase == 6)
        m_informationPhase = 3;
}
