/*
 * Handles the universes a DMX port names, the soft-patch editor it opens and its timing counters.
 * A universe is an (index, type) pair that is translated to and from the 16-bit word of the port
 * records and the choice values of the property grid. Text from the grid goes through
 * SetUniverseValueFromString to TakeUniverse, which refuses what the records cannot carry and
 * otherwise lets MoveUniverse change the member and the owner's subscriptions together. Code that
 * writes a member directly would leave those subscriptions behind.
 */
#include "krBasePortProperty.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"

#include <wx/intl.h>
#include <wx/propgrid/props.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(krBasePortProperty, gxMultiProperty);

namespace
{
const char* const kUniverseFilter = "GenericDescription==Universe";

// The universes of g_Pool; empty without a pool.
gxObjectWithPropertiesPool PoolUniverses()
{
    gxObjectWithPropertiesPool universes;
    if (g_Pool)
        g_Pool->GetFilteredPool(&universes, kUniverseFilter);
    return universes;
}

// Types other than sACN and ShowNet read as Art-Net, none included, so CheckInvalidateUniverse
// tests for none before it asks.
wxString TypeText(int type)
{
    switch (type)
    {
    case krUNIVERSE_SACN:
        return "sACN";
    case krUNIVERSE_SHOWNET:
        return "Shownet";
    default:
        return "Art-Net";
    }
}
} // namespace

// The RDM mode is copied from the global setting when the port is made; a later change of the
// global reaches the port only through SetRdmMode.
krBasePortProperty::krBasePortProperty() : m_rdmMode(g_RdmMode)
{
    CreateViewUniverse();
}

krBasePortProperty::krBasePortProperty(gxObjectWithProperties* owner, bool takeOver,
                                       int packetPortNr)
    : gxMultiProperty(owner),
      m_rdmMode(g_RdmMode),
      m_takeOverAllowed(takeOver),
      m_packetPortNr(packetPortNr)
{
    CreateViewUniverse();
}

krBasePortProperty::~krBasePortProperty()
{
    CloseSoftpatchEditor();
    // The devices outlive the port in g_Pool; they must not reach it through their link.
    FlushRDMDevices();
}

bool krBasePortProperty::OpenSoftpatchEditor(krSoftpatchEditorRequest request)
{
    CloseSoftpatchEditor();
    gxObjectWithProperties* owner = GetOwnerObject();
    const wxString name = GetName();
    // The callbacks may outlast the port, so they hold copies of the owner and the name and do not
    // touch the port itself. Once the port is destroyed its m_alive is gone, lock() gives null and
    // the notice is dropped.
    const std::weak_ptr<bool> alive = m_alive;
    request.portChanged = [owner, name, alive] {
        if (owner && alive.lock())
            owner->PropertyChanged(name);
    };
    // Wrapped only when the request has one: a wrapper around an empty function would look
    // callable and throw when called.
    if (request.moveFlexUniverse)
        request.moveFlexUniverse = [move = std::move(request.moveFlexUniverse), alive](int index,
                                                                                       int type) {
            return alive.lock() && move(index, type);
        };
    // Taken first: a generation-3 editor already changes the tables as it draws its rows.
    void* before = GetPropertyUndoStruct();
    wxWindow* editor = krMakeSoftpatchEditor(request);
    gxUndoController* undo = owner ? owner->GetUndoController() : nullptr;
    // The snapshot either goes to the undo controller under a mark of its own or is deleted here.
    // This comes before the return for a missing editor, which would otherwise leave the snapshot
    // behind.
    if (editor && undo && before)
    {
        undo->AddNewUndoMark();
        undo->AddUndoProperty(this, before);
    }
    else if (before)
    {
        DeleteUndoProperty(before);
    }
    if (!editor)
        return false;
    m_softpatchEditor = editor;
    editor->Show();
    if (owner)
        owner->PropertyChanged(name);
    return true;
}

void krBasePortProperty::CloseSoftpatchEditor()
{
    // Destroy may put off the deletion of a top-level window, so the pointer is cleared below
    // without waiting for it.
    if (m_softpatchEditor)
        m_softpatchEditor->Destroy();
    m_softpatchEditor = nullptr;
}

void krBasePortProperty::CreateViewUniverse()
{
    m_viewUniverse = std::make_unique<krUniverse>("port");
    m_viewUniverse->SetNoHistory(true);
    m_viewUniverse->SetStatus(krUNIVERSE_STATUS_OK);
}

void krBasePortProperty::ReadUniverse(int word, int& type, int& index)
{
    // The high byte selects the type, and each type counts from its own base. Words 512 to 767 are
    // Art-Net 0 to 255 (530 is Art-Net 18), 256 to 511 are ShowNet 1 to 256, and from 768 on they
    // are sACN (769 is sACN 1). A word below 256 names no universe.
    const int high = (word >> 8) & 0xFF;
    if (high == 2)
    {
        type = krUNIVERSE_ARTNET;
        index = word - 512;
    }
    else if (high == 1)
    {
        type = krUNIVERSE_SHOWNET;
        index = word - 255;
    }
    else if (high >= 3)
    {
        type = krUNIVERSE_SACN;
        index = word - 768;
    }
    else
    {
        type = krUNIVERSE_NONE;
        index = krUNIVERSE_NONE;
    }
}

bool krBasePortProperty::VerifyUniverse(int word, int type, int index)
{
    int wordType = krUNIVERSE_NONE;
    int wordIndex = krUNIVERSE_NONE;
    ReadUniverse(word, wordType, wordIndex);
    if (wordType == krUNIVERSE_NONE)
        return index == krUNIVERSE_NONE || type == krUNIVERSE_NONE;
    return type == wordType && index == wordIndex;
}

void krBasePortProperty::SetUniverseInPacket(unsigned short& word, int type, int index)
{
    // The record holds the word big-endian, whatever the host's order.
    PutUniverse(reinterpret_cast<uint8_t*>(&word), {index, type});
}

int krBasePortProperty::GetChoiceValue(int index, int type)
{
    if (index == krUNIVERSE_NONE)
        return kChoiceNone;
    switch (type)
    {
    case krUNIVERSE_SACN:
        return kChoiceSacn + index;
    case krUNIVERSE_ARTNET:
        // Art-Net up to 256 stays in the low range: 18 gives 530 and 256 gives 768. From 257 on it
        // moves to the high range, 257 giving 65793, because 769 already means sACN 1.
        return index <= kChoiceSacn - kChoiceArtNet ? kChoiceArtNet + index
                                                    : kChoiceArtNetHigh + index;
    case krUNIVERSE_SHOWNET:
        return kChoiceShowNet + index;
    default:
        return kChoiceNone;
    }
}

void krBasePortProperty::DecodeChoiceValue(int value, int& index, int& type)
{
    // The ranges are tested from the highest down, so each test needs only its lower bound. The
    // sACN test leaves out 768 itself, which falls through to Art-Net 256, the universe
    // GetChoiceValue gives that value.
    if (value >= kChoiceArtNetHigh)
    {
        type = krUNIVERSE_ARTNET;
        index = value - kChoiceArtNetHigh;
    }
    else if (value > kChoiceSacn)
    {
        type = krUNIVERSE_SACN;
        index = value - kChoiceSacn;
    }
    else if (value >= kChoiceArtNet)
    {
        type = krUNIVERSE_ARTNET;
        index = value - kChoiceArtNet;
    }
    else if (value > kChoiceShowNet)
    {
        type = krUNIVERSE_SHOWNET;
        index = value - kChoiceShowNet;
    }
    else
    {
        // The choice value -1 comes back as index -1 without a type, the pair by which
        // GetChoiceIndex finds the "- None" row.
        type = krUNIVERSE_NONE;
        index = value;
    }
}

void krBasePortProperty::GetAvailableUniverses(wxPGChoices* choices)
{
    choices->Add(_("- None"), kChoiceNone);
    for (gxObjectWithProperties* object : PoolUniverses())
    {
        auto* universe = dynamic_cast<krUniverse*>(object);
        if (!universe)
            continue;
        const int type = universe->GetType();
        const int index = universe->GetIndex();
        // A universe the port records cannot carry is not offered, since TakeUniverse would refuse
        // it when chosen.
        if (!RecordCarries(index, type))
            continue;
        choices->Add(universe->GetName() + " (" + krUniverseHelper::GetUniverseID(type, index) +
                         " " + TypeText(type) + ")",
                     GetChoiceValue(index, type));
    }
}

int krBasePortProperty::GetChoiceIndex(int index, int type, const wxPGChoices* choices)
{
    for (unsigned int i = 0; i < choices->GetCount(); ++i)
    {
        int choiceIndex = 0;
        int choiceType = 0;
        DecodeChoiceValue(choices->GetValue(i), choiceIndex, choiceType);
        if (choiceIndex == index && choiceType == type)
            return static_cast<int>(i);
    }
    return -1;
}

void krBasePortProperty::DisplayUniverseInProperty(wxEditEnumProperty* property, int index,
                                                   int type)
{
    if (index == krUNIVERSE_NONE)
    {
        property->SetValueFromString(_("- None"), wxPG_PROGRAMMATIC_VALUE);
        return;
    }
    const wxPGChoices& choices = property->GetChoices();
    // A universe without a row among the choices is shown by its name from the pool instead.
    const int position = GetChoiceIndex(index, type, &choices);
    property->SetValueFromString(position >= 0 ? choices.GetLabel(position)
                                               : GetUniverseName(index, type),
                                 wxPG_PROGRAMMATIC_VALUE);
}

wxString krBasePortProperty::GetUniverseName(int index, int type)
{
    if (index == krUNIVERSE_NONE || type == krUNIVERSE_NONE)
        return wxEmptyString;
    const gxObjectWithPropertiesPool universes = PoolUniverses();
    return krUniverseHelper::GetUniverseName(&universes, type, index);
}

wxString krBasePortProperty::GetExtendedUniverseName(int index, int type)
{
    const gxObjectWithPropertiesPool universes = PoolUniverses();
    return krUniverseHelper::GetExtendedUniverseName(&universes, type, index);
}

void krBasePortProperty::UnsubscribeOwner(const krPortUniverse& universe)
{
    if (gxObjectWithProperties* owner = GetOwnerObject())
        krUniverse::UnSubscribeFrom(owner, universe.index, universe.type);
}

bool krBasePortProperty::NamesUniverse(const krPortUniverse& universe)
{
    for (const krPortUniverse* member : GetUniverseMembers())
        if (member->Is(universe.index, universe.type))
            return true;
    return false;
}

void krBasePortProperty::LeaveUniverse(const krPortUniverse& universe)
{
    gxObjectWithProperties* owner = GetOwnerObject();
    // A pair with either half none was not a universe, so there is nothing to leave.
    if (!owner || !universe.IsSet())
        return;
    // The owner's subscription is one entry per universe, shared by all its ports.
    for (gxProperty* property : *owner->GetPropertyList())
        if (auto* port = dynamic_cast<krBasePortProperty*>(property);
            port && port->NamesUniverse(universe))
            return;
    krUniverse::UnSubscribeFrom(owner, universe.index, universe.type);
}

void krBasePortProperty::JoinUniverse(const krPortUniverse& universe)
{
    if (gxObjectWithProperties* owner = GetOwnerObject())
        krUniverse::SubscribeTo(owner, universe.index, universe.type);
}

bool krBasePortProperty::RecordCarries(int index, int type)
{
    // The pair is encoded and decoded again, so ReadUniverse stays the one rule for what a word
    // means. Art-Net 255 fits word 767, while 256 would need 768, which reads as sACN.
    const int word = krUniverse::GetZYRPacketUniverseID(index, type);
    int wordType = krUNIVERSE_NONE;
    int wordIndex = krUNIVERSE_NONE;
    ReadUniverse(word, wordType, wordIndex);
    return wordType == type && wordIndex == index;
}

bool krBasePortProperty::AcceptsUniverse(const krPortUniverse& value)
{
    // No universe passes at once, so a member can be cleared whatever it held.
    if (!value.IsSet() || RecordCarries(value.index, value.type))
        return true;
    // Written into the record it would silently become no universe, or another one, on the
    // device.
    krLogLine(wxString::Format(_("%s cannot be set on %s: the node cannot address it"),
                               krUniverseHelper::ToString(value.type, value.index), GetPortName()),
              GetOwnerObject(), false);
    return false;
}

bool krBasePortProperty::TakeUniverse(krPortUniverse& member, const krPortUniverse& value)
{
    if (!AcceptsUniverse(value))
        return false;
    MoveUniverse(member, value);
    return true;
}

void krBasePortProperty::TakeShowUniverse(krPortUniverse& member, const krPortUniverse& value)
{
    if (TakeUniverse(member, value))
        return;
    // The member's own index and type stay as they were. SavedIndex and SavedType now answer the
    // pair from the file, and the word of -1 makes WaitsForDeviceUniverse true until the device's
    // word is learnt.
    member.keepsDevice = true;
    member.deviceWord = -1;
    member.shownIndex = value.index;
    member.shownType = value.type;
}

bool krBasePortProperty::WaitsForDeviceUniverse()
{
    // Both tests are needed, because deviceWord is also -1 in an ordinary member that has nothing
    // to do with the device's universe.
    for (const krPortUniverse* member : GetUniverseMembers())
        if (member->keepsDevice && member->deviceWord < 0)
            return true;
    return false;
}

void krBasePortProperty::MoveUniverse(krPortUniverse& member, const krPortUniverse& value)
{
    // The old universe is copied and the member overwritten before LeaveUniverse runs. That
    // function searches the owner's ports, this one among them, and would otherwise find the old
    // universe still named and keep its subscription. For the same reason, taking the universe
    // already held does not leave it.
    const krPortUniverse held = member;
    // A universe taken here is the port's own: nothing is left to the device any more.
    member = krPortUniverse{};
    member.index = value.index;
    member.type = value.type;
    LeaveUniverse(held);
    JoinUniverse(member);
}

void krBasePortProperty::ReleaseUniverses()
{
    for (krPortUniverse* member : GetUniverseMembers())
        ClearUniverse(*member);
}

void krBasePortProperty::UnsubscribeAll()
{
    // GetUniverseMembers is virtual, and in the destructor of this base it would give the base's
    // empty list. Derived destructors therefore have to call this themselves, while their members
    // still exist. The members keep their values; only the subscriptions go.
    for (const krPortUniverse* member : GetUniverseMembers())
        UnsubscribeOwner(*member);
}

void krBasePortProperty::SetUniverseValueFromString(const wxString& text, krPortUniverse& universe)
{
    // The text is parsed into a copy, so a failed parse cannot leave the member half changed. A
    // text that is not readable but leaves both halves none counts as a wish for no universe and
    // clears the member.
    krPortUniverse read = universe;
    const bool readable = krUniverseHelper::ToTypeAndIndex(text, read.type, read.index);
    // A number that cannot be read names no universe the user asked for: nothing changes.
    if (!readable && !(read.index == krUNIVERSE_NONE && read.type == krUNIVERSE_NONE))
        return;
    TakeUniverse(universe, read);
}

void krBasePortProperty::SetUniverseValue(wxEditEnumProperty* property, krPortUniverse& universe)
{
    SetUniverseValueFromString(property->GetValueAsString(0).Strip(wxString::both), universe);
}

void krBasePortProperty::CheckInvalidateUniverse(wxPGProperty* property, int child, int type,
                                                 int index)
{
    wxPGProperty* row = property->Item(static_cast<unsigned int>(child));
    if (!row)
        return;
    const wxString shown = row->GetValueAsString(0);
    const wxPGChoices& choices = row->GetChoices();
    const int position = GetChoiceIndex(index, type, &choices);
    // A pair with just one half none does not match the "- None" choice, which decodes to none in
    // both, so that text is chosen by hand below.
    wxString expected;
    if (position >= 0)
        expected = choices.GetLabel(static_cast<unsigned int>(position));
    else if (type == krUNIVERSE_NONE || index == krUNIVERSE_NONE)
        expected = _("- None");
    else
        expected = krUniverseHelper::GetUniverseID(type, index) + " " + TypeText(type);
    if (shown != expected)
    {
        row->SetValueToUnspecified();
        property->SetValueToUnspecified();
    }
}

void krBasePortProperty::HandleTimer(int elapsedMs)
{
    wxMutexLocker lock(m_portMutex);
    // The limit is tested before the tick is added, so the time can end a little above it: at 190
    // a tick of 25 gives 215, and there it stays.
    if (m_waitTime < kWaitTimeLimit)
        m_waitTime += elapsedMs;
    // The hold-off stands still while RDM is off, globally or on this port. It stops at 0: with 10
    // left, a tick of 25 gives 0 and not -15.
    if (g_GlobalRDMEnabled && m_rdmActive && m_holdOff > 0)
        m_holdOff = std::max(0, m_holdOff - elapsedMs);
}

void krBasePortProperty::SetWaitTime(int ms)
{
    // HandleTimer reads, adds and writes back under the same mutex; without the lock a tick
    // running at that moment could overwrite the new value.
    wxMutexLocker lock(m_portMutex);
    m_waitTime = ms;
}

void krBasePortProperty::SetHoldOff(int ms)
{
    // The calling thread must not hold the port mutex already, as it is not made recursive and a
    // second lock could block for good.
    wxMutexLocker lock(m_portMutex);
    m_holdOff = ms;
}
