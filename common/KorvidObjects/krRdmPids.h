#pragma once

// E1.20 and E1.37-1 parameter IDs of the RDM information fetch and its replies.
namespace krRdmPid
{
constexpr int kSupportedParameters = 0x0050;
constexpr int kParameterDescription = 0x0051;
constexpr int kDeviceInfo = 0x0060;
constexpr int kDeviceModelDescription = 0x0080;
constexpr int kManufacturerLabel = 0x0081;
constexpr int kDeviceLabel = 0x0082;
constexpr int kSoftwareVersionLabel = 0x00C0;
constexpr int kDmxPersonality = 0x00E0;
constexpr int kDmxPersonalityDescription = 0x00E1;
constexpr int kDmxStartAddress = 0x00F0;
constexpr int kSlotInfo = 0x0120;
constexpr int kSlotDescription = 0x0121;
constexpr int kDefaultSlotValue = 0x0122;
constexpr int kDmxBlockAddress = 0x0140;
constexpr int kSensorDefinition = 0x0200;
constexpr int kSensorValue = 0x0201;
constexpr int kCurve = 0x0343;
constexpr int kDeviceHours = 0x0400;
constexpr int kLampHours = 0x0401;
constexpr int kLampStrikes = 0x0402;
constexpr int kLampState = 0x0403;
constexpr int kLampOnMode = 0x0404;
constexpr int kDevicePowerCycles = 0x0405;
constexpr int kDisplayInvert = 0x0500;
constexpr int kDisplayLevel = 0x0501;
constexpr int kPanInvert = 0x0600;
constexpr int kTiltInvert = 0x0601;
constexpr int kPanTiltSwap = 0x0602;
constexpr int kLockState = 0x0641;
constexpr int kIdentifyDevice = 0x1000;
constexpr int kIdentifyMode = 0x1040;
// The first manufacturer-specific PID, and the one every model is asked to describe.
constexpr int kFirstManufacturerSpecific = 0x8000;
constexpr int kAlwaysDescribed = 0x8500;
} // namespace krRdmPid
