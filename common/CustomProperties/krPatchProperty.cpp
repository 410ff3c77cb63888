/*
 * Keeps the patch fields of one fixture part and moves the owner's universe subscription along
 * with them. Most changes build a complete Patch and pass it to Commit, which stores it and hands
 * the former one to FollowUniverse; that step joins the universe now named and leaves the former
 * one unless a sibling part still names it. Siblings are found through the owner's property list,
 * so the outcome depends on state outside this object. The same fields feed the show file, the
 * undo record, the display texts and the sort order. Committing does not tell a universe that its
 * patch changed: callers do that with NotifyUniverse.
 */
#include "krPatchProperty.h"

#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxObjectWithProperties.h"
#include "krPatchNodes.h"
#include "krPatchPartList.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>

// wxWidgets can create the class by name through this, which is why a default constructor has to
// exist.
wxIMPLEMENT_DYNAMIC_CLASS(krPatchProperty, gxMultiProperty);

namespace
{
// The fields' attribute names in show files, GetXmlName of their labels. They are the same for
// every part, so they are made once: opening and saving a show ask for them for every part of
// every fixture.
struct FieldNames
{
    wxString patchMode;
    wxString universe;
    wxString universeType;
    wxString nodeId;
    wxString port;
    wxString address;
};

const FieldNames& GetFieldNames(const gxProperty& property)
{
    // Built from the property of the first call; later arguments are ignored, so these names must
    // not come to depend on the part.
    static const FieldNames names{
        property.GetXmlName("Patch Mode"),    property.GetXmlName("Universe"),
        property.GetXmlName("Universe Type"), property.GetXmlName("Node ID"),
        property.GetXmlName("Port"),          property.GetXmlName("Address")};
    return names;
}

bool IsSet(int universe, int type)
{
    return universe != krUNIVERSE_NONE && type != krUNIVERSE_NONE;
}

const gxObjectWithPropertiesPool* UniverseList()
{
    return g_UniverseList ? g_UniverseList->GetPool() : nullptr;
}

// A universe without a subscriber pool counts as subscribed, so FollowUniverse does not call
// Subscribe on it.
bool IsSubscribed(krUniverse* universe, gxObjectWithProperties* object)
{
    const gxPool* subscribers = universe->GetSubscribers();
    if (!subscribers)
        return true;
    const gxObjectWithPropertiesPool& list = *subscribers->GetPool();
    return std::find(list.begin(), list.end(), object) != list.end();
}

// A show-file number: an optional sign and the leading digits; 0 without them.
int ReadXmlNumber(const wxString& text)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    // Capping at every digit keeps a long digit string from overflowing. The cap is one above
    // INT_MAX so that "-2147483648" still reads exactly, while "2147483648" is clamped to
    // 2147483647 at the end. Reading stops at the first other character: "12ab" gives 12.
    long long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i].GetValue() - '0'), INT_MAX + 1LL);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The fallback stands in for a missing attribute only; one that is present but empty or not a
// number reads as 0.
int ReadXmlAttribute(const wxXmlNode* element, const wxString& name, int fallback)
{
    wxString text;
    return element->GetAttribute(name, &text) ? ReadXmlNumber(text) : fallback;
}

// 1 when a sorts first, -1 when b does, 0 when equal; -1 for an unset a.
int CompareField(int a, int b)
{
    if (a == -1)
        return -1;
    if (a == b)
        return 0;
    // The smaller number sorts first: 3 against 5 gives 1, 5 against 3 gives -1.
    return a < b ? 1 : -1;
}
} // namespace

krPatchProperty::krPatchProperty() = default;

krPatchProperty::krPatchProperty(gxObjectWithProperties* owner, const wxString& label, int align,
                                 int flags)
    : gxMultiProperty(owner), m_align(align), m_patchItem(label)
{
    Set(owner, label, wxPG_LABEL, flags);
}

void krPatchProperty::Init(gxObjectWithProperties* owner, const wxString& label, int align,
                           int flags)
{
    // The old fields are dropped and followed before Set is given the new owner, because
    // FollowUniverse asks GetOwnerObject who has to leave. After Set, the former owner would stay
    // subscribed.
    const Patch before = m_patch;
    m_patch = Patch();
    FollowUniverse(before, false);
    m_align = align;
    m_patchItem = label;
    m_partIndex = 0;
    Set(owner, label, wxPG_LABEL, flags);
}

// Changes one field on a copy and commits the whole. An index outside Field is ignored.
void krPatchProperty::SetValue(int value, unsigned int index)
{
    Patch next = m_patch;
    switch (index)
    {
    case kPatchModeField:
        next.mode = value;
        break;
    case kUniverseField:
        next.universe = value;
        break;
    case kUniverseTypeField:
        next.universeType = value;
        break;
    case kNodeIdField:
        next.nodeId = value;
        break;
    case kPortField:
        next.port = value;
        break;
    case kAddressField:
        next.address = value;
        break;
    case kAlignField:
        // The channel count is not part of Patch and has no bearing on the subscription, so
        // nothing is committed.
        m_align = value;
        return;
    default:
        return;
    }
    // Creates no universe, since universe and type arrive one at a time here: going from universe
    // 3 of type 0 to universe 5 of type 1 passes through universe 5 of type 0, which nobody asked
    // for.
    Commit(next, false);
}

// An unset field also reads -1, so that result alone does not show that the index was wrong.
int krPatchProperty::GetValue(unsigned int index) const
{
    switch (index)
    {
    case kPatchModeField:
        return m_patch.mode;
    case kUniverseField:
        return m_patch.universe;
    case kUniverseTypeField:
        return m_patch.universeType;
    case kNodeIdField:
        return m_patch.nodeId;
    case kPortField:
        return m_patch.port;
    case kAddressField:
        return m_patch.address;
    case kAlignField:
        return m_align;
    default:
        return -1;
    }
}

// Commits both halves together, so the owner never joins the universe of a half-changed pair.
void krPatchProperty::SetUniverseValue(int universe, int type)
{
    Patch next = m_patch;
    next.universe = universe;
    next.universeType = type;
    Commit(next, true);
}

bool krPatchProperty::NamesUniverse(int universe, int type) const
{
    return IsSet(universe, type) && m_patch.universe == universe && m_patch.universeType == type;
}

// The fields keep their pair, so a later commit under the same owner would subscribe it again if
// the universe exists. Call this last.
void krPatchProperty::UnsubscribeOwner()
{
    if (gxObjectWithProperties* owner = GetOwnerObject())
        krUniverse::UnSubscribeFrom(owner, m_patch.universe, m_patch.universeType);
}

// The new fields must be in place before FollowUniverse runs: it takes the current pair from
// m_patch and gets the former one only through its argument.
void krPatchProperty::Commit(const Patch& next, bool createUniverse)
{
    const Patch before = m_patch;
    m_patch = next;
    FollowUniverse(before, createUniverse);
}

void krPatchProperty::FollowUniverse(const Patch& before, bool createUniverse)
{
    gxObjectWithProperties* owner = GetOwnerObject();
    if (!owner)
        return;
    const int universe = m_patch.universe;
    const int type = m_patch.universeType;
    if (IsSet(universe, type))
    {
        // Without creation a missing universe gives null and the owner stays unsubscribed for now.
        // This step runs even when the pair is unchanged, so any later commit catches up once the
        // universe exists.
        krUniverse* joined = createUniverse ? krUniverse::GetUniverse(universe, type)
                                            : krUniverse::FindUniverse(universe, type);
        // Another part may have subscribed the owner already.
        if (joined && !IsSubscribed(joined, owner))
            joined->Subscribe(owner, true);
    }
    // With two parts on universe 1, moving one to universe 2 joins 2 and keeps 1, because the
    // other part still names it; moving the second part as well then leaves 1.
    const bool moved = before.universe != universe || before.universeType != type;
    if (moved && IsSet(before.universe, before.universeType) &&
        !OtherPartNames(before.universe, before.universeType))
        krUniverse::UnSubscribeFrom(owner, before.universe, before.universeType);
}

bool krPatchProperty::OtherPartNames(int universe, int type) const
{
    gxObjectWithProperties* owner = GetOwnerObject();
    if (!owner)
        return false;
    for (gxProperty* property : *owner->GetPropertyList())
    {
        // The property that holds the parts is recognised by also being a krPatchPartList; other
        // properties are skipped.
        const auto* parts = dynamic_cast<const krPatchPartList*>(property);
        if (!parts)
            continue;
        for (size_t i = 0; i < parts->GetPatchPartCount(); ++i)
        {
            const krPatchProperty& part = parts->GetPatchPart(i);
            if (&part != this && part.NamesUniverse(universe, type))
                return true;
        }
    }
    return false;
}

// Looks the universe up without creating it and does nothing when there is none. SetValue,
// HandleXmlNode and SetFromUndoStruct do not call this.
void krPatchProperty::NotifyUniverse() const
{
    if (krUniverse* universe = krUniverse::FindUniverse(m_patch.universe, m_patch.universeType))
        universe->Notify(gxEVT_UNIVERSE_CHANGED);
}

// SaveToXml names its element from the same patch item. The two must agree, or FindXmlElement
// would miss what was saved.
wxString krPatchProperty::GetXmlElementName() const
{
    return gxMultiProperty::GetXmlElementName(m_patchItem);
}

wxXmlNode* krPatchProperty::FindXmlElement(wxXmlNode* parent) const
{
    return parent ? GetChildElement(parent, GetXmlElementName()) : nullptr;
}

void krPatchProperty::SaveToXml(wxXmlNode* parent)
{
    wxXmlNode* element = AddXmlElement(parent, m_patchItem);
    const FieldNames& names = GetFieldNames(*this);
    const auto add = [&](const wxString& name, int value) {
        element->AddAttribute(name, wxString::Format("%d", value));
    };
    // The mode is always written, the other fields only when the mode uses them and they are set.
    // An unpatched part that still names universe 3 is saved with its mode alone and loads with
    // universe -1.
    add(names.patchMode, m_patch.mode);
    const bool universePatch = m_patch.mode == krPATCH_UNIVERSE;
    const bool nodePatch = m_patch.mode == krPATCH_NODE;
    if (universePatch && m_patch.universe != -1)
    {
        add(names.universe, m_patch.universe);
        add(names.universeType, m_patch.universeType);
    }
    if (nodePatch && m_patch.nodeId != -1)
        add(names.nodeId, m_patch.nodeId);
    if (nodePatch && m_patch.port != -1)
        add(names.port, m_patch.port);
    if ((universePatch || nodePatch) && m_patch.address != -1)
        add(names.address, m_patch.address);
}

bool krPatchProperty::HandleXmlNode(wxXmlNode* element)
{
    // A null element, as FindXmlElement gives when there is none, leaves the part as it is and
    // still counts as handled.
    if (!element)
        return true;
    const FieldNames& names = GetFieldNames(*this);
    // Starts from defaults rather than the current fields, so attributes that SaveToXml left out
    // reset theirs.
    Patch next;
    next.mode = ReadXmlAttribute(element, names.patchMode, -1);
    next.universe = ReadXmlAttribute(element, names.universe, -1);
    next.universeType = ReadXmlAttribute(element, names.universeType, 0);
    next.nodeId = ReadXmlAttribute(element, names.nodeId, -1);
    next.port = ReadXmlAttribute(element, names.port, -1);
    next.address = ReadXmlAttribute(element, names.address, -1);
    // A universe named in the show file is created if it does not exist yet.
    Commit(next, true);
    return true;
}

void krPatchProperty::SetValueFromVariant(wxVariant value, int index)
{
    // The order of the patch information's sub-labels.
    static const unsigned int kFields[] = {kPatchModeField, kUniverseField, kNodeIdField,
                                           kPortField,      kAddressField,  kUniverseTypeField};
    // These indexes differ from Field: 2 is the node ID here but the universe type in SetValue.
    // The sign is tested before the value is used as an array index.
    if (index < 0 || index >= static_cast<int>(std::size(kFields)))
        return;
    SetValue(ToInt(GetVariantNumber(value)), kFields[index]);
}

wxString krPatchProperty::UniverseText() const
{
    if (!IsSet(m_patch.universe, m_patch.universeType))
        return "-";
    return krUniverseHelper::GetUniverseName(UniverseList(), m_patch.universeType,
                                             m_patch.universe);
}

// The prefix is used only when the node is not found; a found node supplies the whole text. With
// the prefix "Port " and no node, port 1 gives "Port B" and port 30 gives "Port 31".
wxString krPatchProperty::PortText(const wxString& none) const
{
    if (m_patch.port == -1)
        return "-";
    if (krZYRNode* node = krFindPatchNode(m_patch.nodeId))
        return node->GetDMXPortNameString(m_patch.port);
    // Without the node its ports are lettered; a port beyond the letters (only from a show
    // file or a switch's unit) keeps its number.
    if (m_patch.port < 0 || m_patch.port >= 26)
        return none + wxString::Format("%d", m_patch.port + 1);
    return none + wxString(wxUniChar('A' + m_patch.port));
}

wxString krPatchProperty::AddressText(int address)
{
    return address == -1 ? wxString() : wxString::Format("%d", address);
}

wxString krPatchProperty::GetValueString(wxPGProperty* /*row*/)
{
    const wxString address = m_patch.address == -1 ? wxString("-") : AddressText(m_patch.address);
    switch (m_patch.mode)
    {
    case krPATCH_UNPATCHED:
        return "Unpatched";
    case krPATCH_UNIVERSE:
        return UniverseText() + "." + address;
    case krPATCH_NODE:
    {
        // Node 3, port 1 and address 10 show as "Node Id 3 Port B.10" when the node is not found.
        const wxString node = m_patch.nodeId == -1 ? wxString("-")
                                                   : wxString::Format("%d", m_patch.nodeId);
        const wxString port = m_patch.port == -1 ? wxString("Port -") : PortText("Port ");
        return "Node Id " + node + " " + port + "." + address;
    }
    default:
        return wxString();
    }
}

wxString krPatchProperty::GetColumnString()
{
    const wxString address = m_patch.address == -1 ? wxString("-") : AddressText(m_patch.address);
    switch (m_patch.mode)
    {
    case krPATCH_UNPATCHED:
        return "-";
    case krPATCH_UNIVERSE:
        return UniverseText() + "." + address;
    case krPATCH_NODE:
    {
        // Without a prefix the same patch reads "3.B.10", the three-item form SetPatchFromString
        // takes.
        const wxString node = m_patch.nodeId == -1 ? wxString("-")
                                                   : wxString::Format("%d", m_patch.nodeId);
        return node + "." + PortText(wxEmptyString) + "." + address;
    }
    default:
        return wxString();
    }
}

int krPatchProperty::CompareWith(gxProperty* other)
{
    // A null or foreign property compares as equal.
    const auto* that = dynamic_cast<const krPatchProperty*>(other);
    if (!that)
        return 0;
    const Patch& a = m_patch;
    const Patch& b = that->m_patch;
    switch (a.mode)
    {
    case krPATCH_UNPATCHED:
        // Two unpatched parts are equal even if they still hold different universes.
        return b.mode == krPATCH_UNPATCHED ? 0 : -1;
    case krPATCH_UNIVERSE:
        if (b.mode == krPATCH_UNPATCHED || b.mode == krPATCH_NODE)
            return 1;
        if (a.universeType != b.universeType)
            return a.universeType < b.universeType ? 1 : -1;
        // The first difference decides: within universe 1, address 10 against address 20 gets past
        // type and universe and returns 1.
        if (const int byUniverse = CompareField(a.universe, b.universe); byUniverse != 0)
            return byUniverse;
        return CompareField(a.address, b.address);
    case krPATCH_NODE:
        if (b.mode == krPATCH_UNPATCHED)
            return 1;
        if (b.mode == krPATCH_UNIVERSE)
            return -1;
        if (const int byNode = CompareField(a.nodeId, b.nodeId); byNode != 0)
            return byNode;
        if (const int byPort = CompareField(a.port, b.port); byPort != 0)
            return byPort;
        return CompareField(a.address, b.address);
    default:
        return 0;
    }
}

// Copying goes through an undo record, so channel count, patch item and part index come along and
// the subscription follows. The temporary record lives until the call returns.
void krPatchProperty::CopyPropertyFrom(gxMultiProperty* source)
{
    if (const auto* other = dynamic_cast<const krPatchProperty*>(source); other && other != this)
        SetFromUndoStruct(*other->GetUndoPatchStruct());
}

// A snapshot by value that the caller owns. A field added to Patch has to be added to S_UndoPatch,
// here and in SetFromUndoStruct, or undo and copying would lose it.
std::unique_ptr<S_UndoPatch> krPatchProperty::GetUndoPatchStruct() const
{
    auto record = std::make_unique<S_UndoPatch>();
    record->patchMode = m_patch.mode;
    record->universe = m_patch.universe;
    record->universeType = m_patch.universeType;
    record->nodeId = m_patch.nodeId;
    record->port = m_patch.port;
    record->address = m_patch.address;
    record->align = m_align;
    record->patchItem = m_patchItem;
    record->partIndex = m_partIndex;
    return record;
}

void krPatchProperty::SetFromUndoStruct(const S_UndoPatch& record)
{
    Patch next;
    next.mode = record.patchMode;
    next.universe = record.universe;
    next.universeType = record.universeType;
    next.nodeId = record.nodeId;
    next.port = record.port;
    next.address = record.address;
    m_align = record.align;
    m_patchItem = record.patchItem;
    m_partIndex = record.partIndex;
    // Restoring does not recreate a universe that has gone; the fields name it again, but the
    // owner is not subscribed.
    Commit(next, false);
}

// Prints the stored numbers, not the display forms: port B appears as 1 and unset fields as -1.
void krPatchProperty::PrintInfo()
{
    const wxString text =
        "Name: " + GetName() + ", Label: " + GetLabel() + "\nPatch Item: " + m_patchItem + "\n" +
        wxString::Format("Patch Mode: %d\nUniverse: %d\nUniverse Type: %d\nNode Id: %d\nPort: "
                         "%d\nAddress: %d\nDefault Align: %d\nPatch part: %d\n",
                         m_patch.mode, m_patch.universe, m_patch.universeType, m_patch.nodeId,
                         m_patch.port, m_patch.address, m_align, m_partIndex);
    std::fputs(text.utf8_str(), stdout);
}
