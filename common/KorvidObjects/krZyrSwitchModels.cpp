/*
 * Looks up switch models in one constant table by poll text, port count, class, item type or
 * platform code. The look-ups share FindFirst, so row order decides when several rows match, and a
 * search without a match gives null. The pointers lead into the static table, so they stay valid
 * and callers do not own them. GetFamilyClass works from the family alone.
 */
#include "krZyrSwitchModels.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace
{
using Family = krZyrSwitchFamily;
using Test = krZyrSwitchTypeTest;
constexpr int kAny = krZyrSwitchModel::kAnyPortCount;
// Marks an unused second slot. The row {18, 0} has 0 as a real port count, so 0 cannot serve as
// that mark.
constexpr int kNone = krZyrSwitchModel::kNoPortCount;

// clang-format off
const krZyrSwitchModel kModels[] = {
    // poll model    port counts   class                Item Type                                platform family      type test         device code  by address  reads  status
    {"Switch8PR",  {kAny, kNone}, "krZYRSwitch8PR",   "ZYR Korvid switch8 PR",                   776, Family::None, Test::DeviceCode, 8,    true,  false, false},
    {"Switch8TG",  {kAny, kNone}, "krZYRSwitch8TG",   "ZYR Korvid switch8 TG",                   792, Family::V2,   Test::DeviceCode, 0xF1, false, true,  true},
    {"Switch8PR2", {kAny, kNone}, "krZYRSwitch8PR2",  "ZYR Korvid switch8 PR2",                12302, Family::V2,   Test::Never,      0,    false, true,  true},
    {"SwitchQNV2", {18, 0},       "krZYRSwitch18qV2", "ZYR Korvid switchQN 18 (V2.xx)",            0, Family::QNV2, Test::Family,     0,    false, false, true},
    {"SwitchQNV2", {10, kNone},   "krZYRSwitch10qV2", "ZYR Korvid switchQN 10 (V2.xx)",            0, Family::QNV2, Test::Family,     0,    false, false, true},
    {"SwitchQN",   {8, kNone},    "krZYRSwitchQN8V",  "ZYR Korvid switchQN 8V",                    0, Family::V3,   Test::Family,     0,    false, false, true},
    {"SwitchQN",   {18, kNone},   "krZYRSwitch18q",   "ZYR Korvid switchQN 18",                  793, Family::V3,   Test::Family,     0,    false, false, true},
    {"SwitchQN",   {10, kNone},   "krZYRSwitch10q",   "ZYR Korvid switchQN 10",                    0, Family::V3,   Test::Family,     0,    false, false, true},
};
// clang-format on

template <typename Match>
const krZyrSwitchModel* FindFirst(Match match)
{
    const krZyrSwitchModel* found = std::find_if(std::begin(kModels), std::end(kModels), match);
    return found == std::end(kModels) ? nullptr : found;
}
} // namespace

bool krZyrSwitchModel::IsChosenByPortCount(int portCount) const
{
    // For SwitchQNV2, a count of 18 or 0 chooses the 18-port row, 10 the other one, and 12
    // neither. The test against kNoPortCount keeps a count equal to the marker from matching an
    // unused slot.
    return portCounts[0] == kAnyPortCount || portCount == portCounts[0] ||
           (portCounts[1] != kNoPortCount && portCount == portCounts[1]);
}

krZyrSwitchModels::Rows krZyrSwitchModels::Table()
{
    return {std::begin(kModels), std::end(kModels)};
}

const krZyrSwitchModel* krZyrSwitchModels::FindByPollModel(const std::string& text)
{
    // The text alone does not tell port variants apart: SwitchQN gives the 8V row, the first of
    // three. Use FindByPollReply where the exact model matters.
    return FindFirst([&](const krZyrSwitchModel& model) { return text == model.pollModel; });
}

const krZyrSwitchModel* krZyrSwitchModels::FindByPollReply(const std::string& text, int portCount)
{
    return FindFirst([&](const krZyrSwitchModel& model) {
        return text == model.pollModel && model.IsChosenByPortCount(portCount);
    });
}

const krZyrSwitchModel* krZyrSwitchModels::FindByClass(const wxString& className)
{
    return FindFirst([&](const krZyrSwitchModel& model) { return className == model.className; });
}

const krZyrSwitchModel* krZyrSwitchModels::FindByItemType(const wxString& itemType)
{
    // The whole text must match, so the item type of switch8 PR2 does not find the switch8 PR row.
    return FindFirst([&](const krZyrSwitchModel& model) { return itemType == model.itemType; });
}

const krZyrSwitchModel* krZyrSwitchModels::FindByPlatform(unsigned short platform)
{
    // The code is read as a signed 16-bit number: 776 stays 776, while 40000 becomes -25536, which
    // no row holds.
    const int code = static_cast<int16_t>(platform);
    return FindFirst([&](const krZyrSwitchModel& model) {
        // A 0 in the table means the row has no platform code. Without this test, platform 0 would
        // find the first such row, krZYRSwitch18qV2.
        return model.platform != 0 && model.platform == code;
    });
}

bool krZyrSwitchModels::IsTakenWhileNotOnline(const wxString& itemType)
{
    // Only rows identified by address count here, and the item type may have other text around the
    // row's.
    return FindFirst([&](const krZyrSwitchModel& model) {
               return model.identifiedByAddress && itemType.Contains(model.itemType);
           }) != nullptr;
}

const wxChar* krZyrSwitchModels::GetFamilyClass(krZyrSwitchFamily family)
{
    // None and any value not listed give an empty string, never null.
    switch (family)
    {
    case krZyrSwitchFamily::V2:
        return wxT("krZYRSwitchV2");
    case krZyrSwitchFamily::V3:
        return wxT("krZYRSwitchV3");
    case krZyrSwitchFamily::QNV2:
        return wxT("krZYRSwitchQNV2Base");
    case krZyrSwitchFamily::None:
        break;
    }
    return wxT("");
}
