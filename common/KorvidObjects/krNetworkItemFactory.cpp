/*
 * Chooses the class that stands for a network device and creates its object. An Item Type text, a
 * platform number or an Art-Net OEM code is first turned into a class name; texts and platforms
 * not in the tables here are looked up in krZyrSwitchModels. Create then looks for a creator
 * stored under that name by Register, so a class can be known here and still give null. The name
 * is the sole link between these steps and must be spelled alike in tables and registration.
 */
#include "krNetworkItemFactory.h"

#include "krNetworkItem.h"
#include "krZyrSwitchModels.h"

#include <wx/xml/xml.h>

#include <cstdint>
#include <map>

namespace
{
struct TextEntry
{
    const char* itemType;
    const char* className;
};

// Used for platform numbers and for OEM codes alike; the two tables are separate number spaces, so
// a code has meaning only within its own table.
struct CodeEntry
{
    int code;
    const char* className;
};

// In table order; the first text of a class is the Item Type its objects carry, a later one an
// older text that still names it. The switches' texts are those of the switch-model table.
const TextEntry kItemTypes[] = {
    {"ZYR Korvid node1", "krZYRNode1"},
    {"ZYR Korvid node1(r)", "krZYRNode1r"},
    {"ZYR Korvid node1r", "krZYRNode1r"},
    {"ZYR Korvid node2", "krZYRNode2"},
    {"ZYR Korvid node2r", "krZYRNode2r"},
    {"ZYR Korvid Vesk", "krZYRNode2Vesk"},
    {"ZYR Korvid node3", "krZYRNode3"},
    {"ZYR Korvid node4", "krZYRNode4"},
    {"ZYR Korvid node6q", "krZYRNode6q"},
    {"ZYR Korvid node8", "krZYRNode8"},
    {"ZYR Korvid node8r/tg", "krZYRNode8r"},
    {"ZYR Korvid node8r", "krZYRNode8r"},
    {"ZYR Korvid nodeQN 8", "krZYRNode8q"},
    {"ZYR Korvid nodeQN 4V", "krZYRNodeQN4V"},
    {"ZYR Korvid nodeWV 24", "krZYRNodeWV24"},
    {"ZYR Korvid Cuevault Korvid", "krZYRCuevaultKorvid"},
    {"ZYR Korvid cuevaultQN", "krZYRCuevoultQN"},
    {"OKV Orrin ORS1", "krOKVNode1"},
    {"OKV Orrin ORST/ORSR", "krOKVNode5"},
    {"Tarvel Net Node 1", "krTarvelNode1"},
    {"Tarvel Net Dimrack.net", "krTarvelNode2"},
    {"Tarvel Net Node 3", "krTarvelNode3"},
    {"Tarvel Net Node 3 embedded", "krTarvelNode3emb"},
    {"Tarvel Net Node 3 DIN", "krTarvelNode3din"},
    {"Tarvel Net Node 8", "krTarvelNode8"},
};

// The switches' codes are those of the switch-model table.
const CodeEntry kPlatforms[] = {
    {1, "krZYRNode1"},         {3, "krZYRNode2"},      {4, "krZYRNode2r"},
    {101, "krOKVNode1"},       {102, "krOKVNode5"},    {201, "krTarvelNode1"},
    {202, "krTarvelNode2"},    {203, "krTarvelNode3"}, {204, "krTarvelNode3emb"},
    {205, "krTarvelNode3din"}, {206, "krTarvelNode8"}, {259, "krZYRNode3"},
    {260, "krZYRNode4"},       {262, "krZYRNode6q"},   {263, "krZYRNode2Vesk"},
    {264, "krZYRNode8"},       {265, "krZYRNode8r"},   {266, "krZYRNode8q"},
    {267, "krZYRNodeWV24"},    {273, "krZYRNode1r"},   {513, "krZYRCuevaultKorvid"},
    {515, "krZYRCuevoultQN"},
};

// 0x0093 (the show-storage devices) and the ignored 0x009F are decided in GetClassForOem.
const CodeEntry kOemCodes[] = {
    {0x0090, "krZYRNode2"},       {0x0091, "krZYRNode4"},       {0x0092, "krZYRNode1r"},
    {0x0094, "krZYRNode8"},       {0x0095, "krZYRNode3"},       {0x0099, "krZYRNode6q"},
    {0x009B, "krZYRNode8r"},      {0x009C, "krZYRNode2r"},      {0x009D, "krZYRNode2Vesk"},
    {0x009E, "krZYRNode8q"},      {0x0100, "krZYRNodeWV24"},    {0x0B10, "krOKVNode1"},
    {0x0B12, "krOKVNode5"},       {0x12E0, "krTarvelNode1"},    {0x12E1, "krTarvelNode3"},
    {0x12E2, "krTarvelNode3din"}, {0x12E3, "krTarvelNode3emb"}, {0x12E4, "krTarvelNode8"},
    {0x12E5, "krTarvelNode2"},
};

constexpr int kShowStorageOem = 0x0093;

std::map<wxString, krNetworkItemFactory::Creator>& Creators()
{
    // Built on the first call, so Register also works during static initialisation, whatever order
    // the source files are initialised in.
    static std::map<wxString, krNetworkItemFactory::Creator> creators;
    return creators;
}

// The first match wins. An empty result can stand for no match because no table entry has an empty
// class name.
template <size_t N>
wxString FindCode(const CodeEntry (&table)[N], int code)
{
    for (const CodeEntry& entry : table)
    {
        if (entry.code == code)
            return entry.className;
    }
    return wxString();
}
} // namespace

void krNetworkItemFactory::Register(const wxString& className, Creator creator)
{
    // Registering a name again replaces its earlier creator.
    Creators()[className] = std::move(creator);
}

void krNetworkItemFactory::Clear()
{
    // After this, Create can make the plain class alone until something is registered again.
    Creators().clear();
}

// Has to agree with Create: the plain class needs no registration, any other class does.
bool krNetworkItemFactory::IsAvailable(const wxString& className)
{
    return className == kPlainClass || Creators().count(className) != 0;
}

std::unique_ptr<krNetworkItem> krNetworkItemFactory::Create(const wxString& className)
{
    // Creators are searched first, so one registered under kPlainClass takes the place of the
    // built-in plain item.
    const auto found = Creators().find(className);
    if (found != Creators().end())
        return found->second();
    if (className == kPlainClass)
        return std::make_unique<krNetworkItem>();
    return nullptr;
}

wxString krNetworkItemFactory::GetClassForItemType(const wxString& itemType)
{
    for (const TextEntry& entry : kItemTypes)
    {
        if (itemType == entry.itemType)
            return entry.className;
    }
    const krZyrSwitchModel* model = krZyrSwitchModels::FindByItemType(itemType);
    return model ? wxString(model->className) : wxString();
}

wxString krNetworkItemFactory::GetClassForPlatform(unsigned short platform)
{
    // Read as signed 16-bit: 513 stays 513, but 0xFFFF becomes -1 and matches nothing, as the
    // table holds positive codes. The switch models are searched with the unsigned value.
    const wxString className = FindCode(kPlatforms, static_cast<int16_t>(platform));
    if (!className.empty())
        return className;
    const krZyrSwitchModel* model = krZyrSwitchModels::FindByPlatform(platform);
    return model ? wxString(model->className) : wxString();
}

wxString krNetworkItemFactory::GetClassForOem(int oem, const wxString& longName)
{
    // Empty means that no item is to be made, which differs from an unknown code, where the plain
    // class is returned.
    if (oem == kIgnoredOem)
        return wxString();
    // Two classes share this code and the start of the long name tells them apart. Any other name,
    // an empty one included, gives krZYRCuevaultKorvid.
    if (oem == kShowStorageOem)
        return longName.StartsWith("cuevaultQN") ? "krZYRCuevoultQN" : "krZYRCuevaultKorvid";
    const wxString className = FindCode(kOemCodes, oem);
    return className.empty() ? wxString(kPlainClass) : className;
}

// Reverse of GetClassForItemType, but not always a round trip: "ZYR Korvid node8r" leads to
// krZYRNode8r, whose first entry gives back "ZYR Korvid node8r/tg". Moving table rows can
// therefore change the text returned.
wxString krNetworkItemFactory::GetItemTypeOfClass(const wxString& className)
{
    for (const TextEntry& entry : kItemTypes)
    {
        if (className == entry.className)
            return entry.itemType;
    }
    const krZyrSwitchModel* model = krZyrSwitchModels::FindByClass(className);
    return model ? wxString(model->itemType) : wxString();
}

// Null has two causes: the text names no class, or the class has no creator registered.
std::unique_ptr<krNetworkItem> krNetworkItem::GetNewNetworkItemForString(const wxString& itemType)
{
    const wxString className = krNetworkItemFactory::GetClassForItemType(itemType);
    return className.empty() ? nullptr : krNetworkItemFactory::Create(className);
}

std::unique_ptr<krNetworkItem> krNetworkItem::GetNewNetworkItemForPlatform(unsigned short platform)
{
    const wxString className = krNetworkItemFactory::GetClassForPlatform(platform);
    return className.empty() ? nullptr : krNetworkItemFactory::Create(className);
}

wxString krNetworkItem::GetNetworkItemTypeFromXML(const wxXmlNode* element)
{
    if (!element)
        return wxString();
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        // Text and comment nodes are skipped, and the first element decides. If it has no
        // Item_Type the result is empty, even when a later sibling has one.
        if (child->GetType() == wxXML_ELEMENT_NODE)
            return child->GetAttribute("Item_Type", wxEmptyString);
    }
    return wxString();
}
