#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>

class krNetworkItem;

// Makes the device-model objects of network items. Three tables name a model by its class
// name: the "Item Type" texts (show files, templates, duplication, switch slave units), the
// platform codes of the firmware-update scan and the Art-Net OEM codes of the maker's devices.
// The switches' Item Types and platform codes come from the switch-model table
// (krZyrSwitchModels).
//
// A model's code registers its creator under the class name from an explicit registration
// function that start-up calls; until then the model is not available and the factory makes
// nothing for it, never a plain krNetworkItem in its place. The plain network item itself
// ("krNetworkItem") is always available.
//
// User-interface thread only.
class krNetworkItemFactory
{
public:
    using Creator = std::function<std::unique_ptr<krNetworkItem>()>;

    static constexpr const char* kPlainClass = "krNetworkItem";
    // The OEM code whose replies discovery ignores.
    static constexpr int kIgnoredOem = 0x009F;

    // Replaces an earlier creator of the class.
    static void Register(const wxString& className, Creator creator);
    // Forgets every registered creator.
    static void Clear();
    static bool IsAvailable(const wxString& className);
    // A new object of the class, or null when the class is not available.
    static std::unique_ptr<krNetworkItem> Create(const wxString& className);

    // The class of an Item Type text (exact, case-sensitive); empty when the table has none.
    static wxString GetClassForItemType(const wxString& itemType);
    // The class of a platform code, compared as a signed 16-bit value; empty when none.
    static wxString GetClassForPlatform(unsigned short platform);
    // The class for a signed 16-bit OEM code of a maker device: kPlainClass for a code not in
    // the table, empty for kIgnoredOem. The long name tells the two show-storage devices of
    // 0x0093 apart.
    static wxString GetClassForOem(int oem, const wxString& longName);
    // The first Item Type text of the class; empty when the table has none.
    static wxString GetItemTypeOfClass(const wxString& className);
};
