#pragma once

#include <wx/string.h>

#include <array>
#include <string>

// The three families of ZYR switches, each named by a run-time class record: a model's own
// class record or its direct base has the family's name. The switch8 PR belongs to none.
enum class krZyrSwitchFamily
{
    None,
    V2,
    V3,
    QNV2,
};

// How a poll reply's model text tells whether a known network item is a switch of that model.
enum class krZyrSwitchTypeTest
{
    // The item's device code equals the row's.
    DeviceCode,
    // The item is a kind of the row's family.
    Family,
    // No item passes.
    Never,
};

// One ZYR switch model: how its poll replies name it, the class the factory makes for it, its
// Item Type and firmware platform, and what the ZYR-Net dispatcher does with its replies. The
// rows that share a poll model text agree on everything the dispatcher reads by that text
// alone (the type test, the device code, identification by address, the status refresh).
struct krZyrSwitchModel
{
    static constexpr int kAnyPortCount = -1;
    static constexpr int kNoPortCount = -2;

    // The model text of its poll replies (bytes 26 on, up to their zero byte).
    const char* pollModel;
    // The port counts (byte 43) that choose this model among those of its text; kAnyPortCount
    // first takes every count, kNoPortCount second stands for no second count.
    std::array<int, 2> portCounts;
    const char* className;
    const char* itemType;
    // The platform code of the firmware-update scan; 0 for none.
    int platform;
    krZyrSwitchFamily family;
    krZyrSwitchTypeTest typeTest;
    // The device code the DeviceCode type test compares.
    int deviceCode;
    // A switch without an ID of its own: it is known by its address and class only, a poll
    // reply's ID is not taken, and items at other addresses never match its replies. Items
    // whose Item Type contains its Item Type are taken even when not online.
    bool identifiedByAddress;
    // Reads its configuration as soon as a poll reply has created it.
    bool readsOnCreation;
    // A poll reply of a known switch refreshes its status after its sender.
    bool refreshesStatus;

    bool IsChosenByPortCount(int portCount) const;
};

// The table of the ZYR switch models.
namespace krZyrSwitchModels
{
// The rows in table order.
struct Rows
{
    const krZyrSwitchModel* first;
    const krZyrSwitchModel* last;

    const krZyrSwitchModel* begin() const { return first; }
    const krZyrSwitchModel* end() const { return last; }
};

Rows Table();

// The first row whose poll model text is text (exact, case-sensitive); null for none. The rows
// of one text agree on what the dispatcher reads by text, so the first stands for all.
const krZyrSwitchModel* FindByPollModel(const std::string& text);
// The row a poll reply with this model text and port count creates; null for none.
const krZyrSwitchModel* FindByPollReply(const std::string& text, int portCount);
const krZyrSwitchModel* FindByClass(const wxString& className);
const krZyrSwitchModel* FindByItemType(const wxString& itemType);
// The platform compared as a signed 16-bit value; null for none.
const krZyrSwitchModel* FindByPlatform(unsigned short platform);
// Whether an item with this Item Type is taken as the receiver of a datagram even when it is
// not online: the text contains the Item Type of a model identified by address.
bool IsTakenWhileNotOnline(const wxString& itemType);
// The name of the family's run-time class record, as wxClassInfo gives class names; empty for
// None.
const wxChar* GetFamilyClass(krZyrSwitchFamily family);
} // namespace krZyrSwitchModels
