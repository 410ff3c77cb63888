#include "krUniverse.h"

#include "KorvidObjects/krGlobals.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "krSingleTypeList.h"
#include "krUniverseFixture.h"
#include "krUniverseIndex.h"
#include "krUniverseServices.h"
#include "krUniverseSettings.h"

#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(krUniverse, gxCanvasObjectWithProperties);

int g_LastUniverseColorIndex = 0;
krUniverseServices* g_UniverseServices = nullptr;

namespace
{
const wxColour kDefaultColour(80, 73, 177);
constexpr int kSubscriberCapacity = 2147483647;

// The IDs a universe of the type may have; empty (min above max) for an unknown type.
struct IndexRange
{
    unsigned int min;
    unsigned int max;

    bool Contains(unsigned int index) const { return index >= min && index <= max; }
};

IndexRange RangeOfType(unsigned int type)
{
    switch (type)
    {
    case krUNIVERSE_SACN:
        return {1, 63999};
    case krUNIVERSE_ARTNET:
        return {0, 32767};
    case krUNIVERSE_SHOWNET:
        return {1, 128};
    default:
        return {1, 0};
    }
}

wxPGChoices TypeChoices()
{
    wxPGChoices choices;
    choices.Add("sACN", krUNIVERSE_SACN);
    choices.Add("Art-Net", krUNIVERSE_ARTNET);
    choices.Add("Shownet", krUNIVERSE_SHOWNET);
    return choices;
}

unsigned int ClampLogTime(long long seconds)
{
    return static_cast<unsigned int>(
        std::clamp<long long>(seconds, krUniverse::kMinLogTime, krUniverse::kMaxLogTime));
}

void JoinAcn(unsigned int universe)
{
    if (g_UniverseServices)
        g_UniverseServices->JoinAcnUniverse(universe);
}

void LeaveAcn(unsigned int universe)
{
    if (g_UniverseServices)
        g_UniverseServices->LeaveAcnUniverse(universe);
}

// Whether the object's element stores a number for the choice property that none of its
// choices carries. Loading reads such a number as the first choice.
bool StoresUnknownChoice(wxXmlNode* element, const gxEnumProperty& property)
{
    wxXmlNode* holder = property.GetStoredElement(element);
    wxString stored;
    if (!holder || !holder->GetAttribute(property.GetXmlName(), &stored))
        return false;
    const double number = gxGetVariantTruncated(wxVariant(stored));
    return gxFindChoiceByNumber(property.GetChoices(), number) < 0;
}
} // namespace

krUniverse::krUniverse(gxPropertyGrid* grid, bool portPrivate)
    : krObjectWithPropertiesDV(grid), m_private(portPrivate)
{
    if (!portPrivate)
        m_subscribers = std::make_unique<gxPool>(kSubscriberCapacity);
    SetVars();
}

krUniverse::krUniverse() : krUniverse(g_PropertyGrid, false)
{
    SetupDmxHistoryBuffer();
}

krUniverse::krUniverse(bool enableLogging, int minimumLogTime) : krUniverse(g_PropertyGrid, false)
{
    m_enableLogging.SetValue(enableLogging);
    m_minimumLogTime.SetValue(ClampLogTime(minimumLogTime));
    SetupDmxHistoryBuffer();
}

krUniverse::krUniverse(const char* /*portPrivate*/) : krUniverse(nullptr, true)
{
    m_enableLogging.SetValue(false);
    m_noHistory = true;
    SetupDmxHistoryBuffer();
}

krUniverse::~krUniverse()
{
    TellFixturesOfDeletion();
    m_subscribers.reset();
    if (GetType() == krUNIVERSE_SACN)
        LeaveAcn(m_id.GetValue());
    StopBeingFound();
}

void krUniverse::SetVars()
{
    m_artNetHex = g_ArtNetHex;
    SetObjectName("Universe");
    SetUndoController(g_UndoController);

    m_generic.Init(this, "Generic");
    m_id.Init(this, "ID", wxPG_LABEL, gxPROP_READONLY | gxPROP_COLUMN, 1);
    m_name.Init(this, "Name", wxPG_LABEL, gxPROP_COLUMN, "New Universe");
    m_type.Init(this, "Universe Type", TypeChoices(), wxPG_LABEL, gxPROP_COLUMN | gxPROP_TELL_OWNER,
                krUNIVERSE_ARTNET);
    m_location.Init(this, "Location", wxPG_LABEL, gxPROP_COLUMN, wxEmptyString);
    const int liveText = gxPROP_READONLY | gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN;
    m_sender.Init(this, "Sender", wxPG_LABEL, liveText, "-");
    m_info.Init(this, "Info", wxPG_LABEL, liveText, "-");
    m_description.Init(this, "Description", wxPG_LABEL, gxPROP_READONLY, "Universe");
    m_universeColor.Init(this, "Universe Color", wxPG_LABEL, gxPROP_TELL_OWNER, kDefaultColour);
    m_planView.Init(this, "Plan view");
    m_color.Init(this, "Color", wxPG_LABEL, 0, kDefaultColour);
    m_position.Init(this, "Position", false, 0);
    m_logging.Init(this, "Universe Logging");
    m_enableLogging.Init(this, "Enable Logging", wxPG_LABEL, gxPROP_TELL_OWNER, g_LogEnabled);
    m_minimumLogTime.Init(this, "Minimum Log Time", wxPG_LABEL, gxPROP_TELL_OWNER,
                          ClampLogTime(g_LogTime));
    m_multipleSenders.Init(this, "Muliple Senders");
    m_expectedSenders.Init(this, "Expected Senders", wxPG_LABEL, gxPROP_HIDDEN, 1);

    for (gxProperty* property : std::initializer_list<gxProperty*>{
             &m_generic, &m_id, &m_name, &m_type, &m_location, &m_sender, &m_info, &m_description,
             &m_universeColor, &m_planView, &m_color, &m_position, &m_logging, &m_enableLogging,
             &m_minimumLogTime, &m_multipleSenders, &m_expectedSenders})
        AddProperty(property);
    m_id.SetName("GenericUniverseID");
    m_multipleSenders.SetFlags(gxPROP_HIDDEN);
    m_lookupKey = krUniverseIndex::MakeKey(GetIndex(), GetType());
}

unsigned int krUniverse::GetMinimumLogTime() const
{
    return ClampLogTime(m_minimumLogTime.GetValue());
}

unsigned int krUniverse::GetWantedHistorySeconds() const
{
    return IsLoggingEnabled() && !m_noHistory ? GetMinimumLogTime() : 0;
}

bool krUniverse::HoldLogTimeInRange()
{
    const unsigned int held = GetMinimumLogTime();
    if (held == m_minimumLogTime.GetValue())
        return false;
    m_minimumLogTime.SetValue(held);
    return true;
}

bool krUniverse::SetupDmxHistoryBuffer()
{
    const bool held = HoldLogTimeInRange();
    m_receiver.SetupHistory(GetWantedHistorySeconds());
    return held;
}

krUniverse* krUniverse::GetUniverse(int index, int type)
{
    if (index == krUNIVERSE_NONE || type == krUNIVERSE_NONE || !g_Pool || !g_UniverseList)
        return nullptr;
    if (krUniverse* found = FindUniverse(index, type))
        return found;
    if (!UniverseDataIsValid(static_cast<unsigned int>(index), static_cast<unsigned int>(type)))
        return nullptr;

    auto universe = std::make_unique<krUniverse>();
    universe->m_name.SetValue(krUniverseHelper::ToString(type, index));
    universe->m_id.SetValue(static_cast<unsigned int>(index));
    universe->m_type.SetValue(type);
    universe->m_universeColor.SetValue(krUniverseHelper::GetStdColor(g_LastUniverseColorIndex));
    ++g_LastUniverseColorIndex;
    universe->InitUniverseType();
    if (g_UniverseServices)
        g_UniverseServices->PlaceNewObject(universe.get());
    if (!g_Pool->PushBack(universe.get(), false, false))
        return nullptr;

    krUniverse* pooled = universe.release();
    g_Pool->NotifyPending(gxEVT_POOL_CHANGED, pooled, gxPOOL_OBJECT_ADDED);
    // Listed now, so that it is found before the queued notice arrives.
    if (!g_UniverseList->AddObject(pooled))
        std::fputs("Why do I get here?\n", stdout);
    return pooled;
}

krUniverse* krUniverse::FindUniverse(int index, int type)
{
    if (index == krUNIVERSE_NONE || type == krUNIVERSE_NONE || !g_UniverseList)
        return nullptr;
    wxMutexLocker lock(g_UniverseList->GetMutex());
    return lock.IsOk() ? FindUniverseLocked(index, type) : nullptr;
}

krUniverse* krUniverse::FindUniverseLocked(int index, int type)
{
    if (index == krUNIVERSE_NONE || type == krUNIVERSE_NONE || !g_UniverseList)
        return nullptr;
    return krUniverseIndex::Of(*g_UniverseList).Find(krUniverseIndex::MakeKey(index, type));
}

bool krUniverse::UniverseDataIsValid(unsigned int index, unsigned int type)
{
    if (RangeOfType(type).Contains(index))
        return true;
    std::fputs("!!! **** Invalid Universe Request **** !!!\n", stdout);
    return false;
}

void krUniverse::LoadUniverses(wxXmlNode* section)
{
    if (!section)
        return;
    for (wxXmlNode* child = section->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "Universe")
            continue;
        auto universe = std::make_unique<krUniverse>(false, 0);
        // A universe of a type this program does not know would otherwise load as sACN.
        if (StoresUnknownChoice(child, universe->m_type))
            continue;
        universe->LoadFromXml(child);
        const int index = static_cast<int>(universe->m_id.GetValue());
        // Ports read before this section (a file with its sections in another order) made the
        // universe already: it takes the saved settings instead of standing twice.
        if (krUniverse* existing = FindUniverse(index, universe->m_type.GetValue()))
        {
            existing->LoadFromXml(child);
            continue;
        }
        universe->SetupDmxHistoryBuffer();
        const bool inRange = universe->InitUniverseType();
        if (inRange && g_Pool && g_Pool->PushBack(universe.get(), false, false))
            universe.release();
    }
    if (g_UniverseList)
        g_UniverseList->ReCreateList();
}

int krUniverse::GetZYRPacketUniverseID(int index, int type)
{
    if (index < 0)
        return 0;
    // An index past its type's span would run into the next type's words (ShowNet 257 would
    // be Art-Net 0) or out of the 16 bits: such a universe has no word.
    switch (type)
    {
    case krUNIVERSE_SACN:
        return index <= 0xFFFF - 0x300 ? 0x300 + index : 0;
    case krUNIVERSE_ARTNET:
        return index < 256 ? 0x200 + index : 0;
    case krUNIVERSE_SHOWNET:
        return index <= 256 ? 0xFF + index : 0;
    default:
        return 0;
    }
}

int krUniverse::GetZYRPacketUniverseID() const
{
    return GetZYRPacketUniverseID(GetIndex(), GetType());
}

wxString krUniverse::GetPatchString() const
{
    switch (GetType())
    {
    case krUNIVERSE_SACN:
        return wxString::Format("s%d", GetIndex());
    case krUNIVERSE_ARTNET:
        return wxString::Format("a%02X", GetIndex());
    case krUNIVERSE_SHOWNET:
        return wxString::Format("n%d", GetIndex());
    default:
        return wxString();
    }
}

bool krUniverse::InitUniverseType()
{
    PublishLookupKey();
    const int type = GetType();
    m_id.SetDisplayBase(type == krUNIVERSE_ARTNET && m_artNetHex ? 16 : 10);
    if (type == krUNIVERSE_SACN)
    {
        JoinAcn(m_id.GetValue());
        SetAcnRowsShown(true);
        if (m_expectedSenders.GetValue() == 0)
            m_expectedSenders.SetValue(1);
    }
    else
    {
        SetAcnRowsShown(false);
    }
    const IndexRange range = RangeOfType(static_cast<unsigned int>(type));
    if (range.min > range.max)
        return false;
    // The range rules grid edits only; the current ID stays as it is.
    m_id.SetMinAndMax(range.min, range.max);
    return range.Contains(m_id.GetValue());
}

void krUniverse::PropertyChanged(const wxString& name)
{
    if (name == m_type.GetName())
        TypeChanged();
    else if (name == m_universeColor.GetName())
    {
        if (g_UniverseServices)
            g_UniverseServices->SendUniverseInfo();
    }
    else if (name == m_enableLogging.GetName() || name == m_minimumLogTime.GetName())
        LoggingChanged();
}

void krUniverse::Notify(int eventType, void* data, int value, const wxString& text)
{
    if (eventType == gxEVT_OBJECT_CHANGED)
        PublishLookupKey();
    krObjectWithPropertiesDV::Notify(eventType, data, value, text);
}

void krUniverse::TypeChanged()
{
    InitUniverseType();
    if (GetType() != krUNIVERSE_SACN)
        LeaveAcn(m_id.GetValue());
    // The grid's own notice names the grid as changer, which keeps its rows; the sACN-only
    // rows have been shown or hidden, so the rows must be rebuilt.
    NotifyPending(gxEVT_OBJECT_CHANGED);
}

void krUniverse::LoggingChanged()
{
    // The grid shows what was typed until it hears that the value was held in range.
    if (SetupDmxHistoryBuffer())
        NotifyPending(gxEVT_OBJECT_CHANGED);
}

void krUniverse::SetAcnRowsShown(bool shown)
{
    const int flags = shown ? 0 : gxPROP_HIDDEN;
    m_multipleSenders.SetFlags(flags);
    m_expectedSenders.SetFlags(flags);
}

void krUniverse::PublishLookupKey()
{
    const uint64_t key = krUniverseIndex::MakeKey(GetIndex(), GetType());
    if (m_lookupKey.load(std::memory_order_relaxed) == key)
        return;
    if (m_private || !g_UniverseList)
    {
        m_lookupKey = key;
        return;
    }
    wxMutexLocker lock(g_UniverseList->GetMutex());
    m_lookupKey = key;
    // The receive tables still map the old number to this universe: frames for it would land
    // here, and a table of the old type would keep the universe after its deletion. A universe
    // that is not listed (one being created) is in no table.
    if (krUniverseIndex::Of(*g_UniverseList).KeyChanged(this))
        ForgetReceiveLookupsLocked();
}

void krUniverse::ForgetReceiveLookups()
{
    if (m_private || !g_UniverseServices)
        return;
    std::unique_ptr<wxMutexLocker> lock;
    if (g_UniverseList)
        lock = std::make_unique<wxMutexLocker>(g_UniverseList->GetMutex());
    ForgetReceiveLookupsLocked();
}

void krUniverse::ForgetReceiveLookupsLocked()
{
    if (!g_UniverseServices)
        return;
    for (int type : {krUNIVERSE_SACN, krUNIVERSE_ARTNET, krUNIVERSE_SHOWNET})
        g_UniverseServices->ForgetReceiveLookup(type, this);
}

void krUniverse::TellFixturesOfDeletion()
{
    if (!m_subscribers)
        return;
    // A fixture that forgets the universe may leave the subscribers: walk a copy.
    const gxObjectWithPropertiesPool subscribers = *m_subscribers->GetPool();
    for (gxObjectWithProperties* subscriber : subscribers)
        if (auto* fixture = dynamic_cast<krUniverseFixture*>(subscriber))
            fixture->SubscribedUniverseDeleted(this);
}

void krUniverse::StopBeingFound()
{
    // A universe deleted by a pool removal without notice, or before the pool's notice of
    // its removal arrives, would otherwise stay listed for the receive threads to find.
    if (g_UniverseList)
        g_UniverseList->ForgetObject(this);
    // Every type's table: one of another type may still hold it from before a type change.
    ForgetReceiveLookups();
}
