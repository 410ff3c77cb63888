#include "krConnectionTargets.h"

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

namespace
{
constexpr unsigned long long kMaxNumber = 0xFFFFFFFFull;

char Ascii(wxUniChar c)
{
    return c.IsAscii() ? static_cast<char>(c.GetValue()) : '\0';
}

// The universe type a code's letter stands for; -1 for none.
int TypeOfLetter(wxUniChar letter)
{
    switch (Ascii(letter))
    {
    case 'S':
        return krUNIVERSE_SACN;
    case 'A':
        return krUNIVERSE_ARTNET;
    case 'N':
        return krUNIVERSE_SHOWNET;
    default:
        return -1;
    }
}

bool HasLetter(int type)
{
    return type == krUNIVERSE_SACN || type == krUNIVERSE_ARTNET || type == krUNIVERSE_SHOWNET;
}

wxString LetterOfType(int type)
{
    switch (type)
    {
    case krUNIVERSE_SACN:
        return "S";
    case krUNIVERSE_ARTNET:
        return "A";
    case krUNIVERSE_SHOWNET:
        return "N";
    default:
        return wxString();
    }
}

// Plain decimal digits from position `from` to the end, within 32 bits.
bool ReadNumber(const wxString& code, size_t from, unsigned long long& number)
{
    if (from >= code.length() || code.length() - from > 10)
        return false;
    number = 0;
    for (size_t i = from; i < code.length(); ++i)
    {
        const wxUniChar c = code[i];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + static_cast<unsigned long long>(c.GetValue() - '0');
    }
    return number <= kMaxNumber;
}

unsigned long long UniverseNumber(unsigned int id, int type)
{
    return id + (static_cast<unsigned long long>(type) << 32);
}

krConnectionTargets::Key UniverseKey(const krUniverse& universe)
{
    const int type = universe.GetType();
    if (!HasLetter(type))
        return {};
    return {'U', UniverseNumber(static_cast<unsigned int>(universe.GetIndex()), type), wxString()};
}
} // namespace

std::shared_ptr<krConnectionTargets> krConnectionTargets::Shared()
{
    static std::weak_ptr<krConnectionTargets> shared;
    std::shared_ptr<krConnectionTargets> targets = shared.lock();
    if (!targets)
    {
        targets = std::make_shared<krConnectionTargets>();
        shared = targets;
    }
    return targets;
}

gxCanvasObjectWithProperties* krConnectionTargets::AsTarget(gxObjectWithProperties* object,
                                                            Key& key)
{
    // Told apart by class, then by "GenericDescription" where a class's objects may describe
    // themselves otherwise (a console is a network item of its own description). A fixture
    // always describes itself as "Fixture". Made once: comparing with narrow literals would
    // convert them at every call, and the tables are made from thousands of objects.
    static const wxString kNetworkItem("Network Item");
    static const wxString kUniverse("Universe");
    if (auto* fixture = dynamic_cast<krFixture*>(object))
    {
        key = {'F', static_cast<unsigned int>(fixture->GetFixtureID()), wxString()};
        return fixture;
    }
    if (auto* item = dynamic_cast<krNetworkItem*>(object))
    {
        if (item->DescriptionProperty().GetValue() != kNetworkItem)
            return nullptr;
        key = {'N', 0, item->IPAddressProperty().GetValue()};
        return item;
    }
    auto* universe = dynamic_cast<krUniverse*>(object);
    if (!universe || universe->DescriptionProperty().GetValue() != kUniverse)
        return nullptr;
    key = UniverseKey(*universe);
    return universe;
}

wxString krConnectionTargets::CodeOf(gxObjectWithProperties* object)
{
    Key key;
    gxCanvasObjectWithProperties* target = object ? AsTarget(object, key) : nullptr;
    if (!target)
        return wxString();
    if (auto* universe = dynamic_cast<krUniverse*>(target))
        return "U" + LetterOfType(universe->GetType()) +
               wxString::Format("%u", static_cast<unsigned int>(universe->GetIndex()));
    if (key.kind == 'N')
        return "N" + key.address;
    return wxString::Format("F%llu", key.number);
}

krConnectionTargets::Key krConnectionTargets::KeyOf(const wxString& code)
{
    if (code.empty())
        return {};
    unsigned long long number = 0;
    switch (Ascii(code[0]))
    {
    case 'F':
        if (ReadNumber(code, 1, number))
            return {'F', number, wxString()};
        return {};
    case 'N':
        return {'N', 0, code.Mid(1)};
    case 'U':
    {
        const int type = code.length() > 1 ? TypeOfLetter(code[1]) : -1;
        if (type >= 0 && ReadNumber(code, 2, number))
            return {'U', UniverseNumber(static_cast<unsigned int>(number), type), wxString()};
        return {};
    }
    default:
        return {};
    }
}

krConnectionTargets::krConnectionTargets()
{
    Bind(gxEVT_POOL_CHANGED, &krConnectionTargets::OnPoolChanged, this);
    Bind(gxEVT_OBJECT_CHANGED, &krConnectionTargets::OnObjectChanged, this);
    Bind(gxEVT_OBJECT_DELETED, &krConnectionTargets::OnObjectDeleted, this);
}

krConnectionTargets::~krConnectionTargets()
{
    if (m_pool)
        m_pool->RemoveReference(this);
    Clear();
}

gxCanvasObjectWithProperties* krConnectionTargets::Find(const Key& key)
{
    FollowPool(g_Pool);
    if (!m_pool || key.kind == 0)
        return nullptr;
    if (m_stale || m_pool->GetPool()->size() != m_builtSize)
        Rebuild();
    gxCanvasObjectWithProperties* found = Lookup(key);
    if (!found)
        return nullptr;
    // An identity can change without a notice (a device answering from a new address): the
    // object must still carry the key, or the tables are made anew.
    if (Carries(found, key))
        return found;
    Rebuild();
    return Lookup(key);
}

bool krConnectionTargets::Carries(gxCanvasObjectWithProperties* object, const Key& key)
{
    // An object indexed under a key of a kind is of that kind's class.
    switch (key.kind)
    {
    case 'F':
        return static_cast<unsigned int>(static_cast<krFixture*>(object)->GetFixtureID()) ==
               key.number;
    case 'N':
        return static_cast<krNetworkItem*>(object)->IPAddressProperty().GetValue() == key.address;
    case 'U':
        return UniverseKey(*static_cast<krUniverse*>(object)).number == key.number;
    default:
        return false;
    }
}

void krConnectionTargets::FollowPool(gxPool* pool)
{
    if (pool == m_pool)
        return;
    if (m_pool)
        m_pool->RemoveReference(this);
    Clear();
    m_pool = pool;
    if (m_pool)
        m_pool->AddReference(this);
    m_stale = true;
}

void krConnectionTargets::Rebuild()
{
    Clear();
    for (gxObjectWithProperties* object : *m_pool->GetPool())
    {
        Key key;
        if (gxCanvasObjectWithProperties* target = object ? AsTarget(object, key) : nullptr)
            m_indexed.push_back({target, target, std::move(key)});
    }
    // Positions are sorted, not the entries: a key's text would be copied at every move.
    m_byObject.resize(m_indexed.size());
    std::iota(m_byObject.begin(), m_byObject.end(), 0);
    m_byKey = m_byObject;
    const auto bySender = [this](size_t a, size_t b) {
        return std::less<const wxObject*>()(m_indexed[a].sender, m_indexed[b].sender);
    };
    std::sort(m_byObject.begin(), m_byObject.end(), bySender);
    // An object the pool holds twice is observed once.
    m_byObject.erase(std::unique(m_byObject.begin(), m_byObject.end(),
                                 [this](size_t a, size_t b) {
                                     return m_indexed[a].sender == m_indexed[b].sender;
                                 }),
                     m_byObject.end());
    for (size_t i : m_byObject)
        m_indexed[i].object->AddReference(this);
    // Of the objects of one key the earliest in the pool comes first.
    std::stable_sort(m_byKey.begin(), m_byKey.end(), [this](size_t a, size_t b) {
        return KeyLess(m_indexed[a].key, m_indexed[b].key);
    });
    m_builtSize = m_pool->GetPool()->size();
    m_stale = false;
}

void krConnectionTargets::Clear()
{
    for (size_t i : m_byObject)
        if (m_indexed[i].object)
            m_indexed[i].object->RemoveReference(this);
    m_indexed.clear();
    m_byObject.clear();
    m_byKey.clear();
    m_stale = true;
}

gxCanvasObjectWithProperties* krConnectionTargets::Lookup(const Key& key) const
{
    auto it = std::lower_bound(m_byKey.begin(), m_byKey.end(), key, [this](size_t a, const Key& k) {
        return KeyLess(m_indexed[a].key, k);
    });
    return it != m_byKey.end() && m_indexed[*it].key == key ? m_indexed[*it].object : nullptr;
}

bool krConnectionTargets::KeyLess(const Key& a, const Key& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind;
    if (a.number != b.number)
        return a.number < b.number;
    return a.address < b.address;
}

krConnectionTargets::Indexed* krConnectionTargets::Observed(const wxObject* sender)
{
    auto it = std::lower_bound(m_byObject.begin(), m_byObject.end(), sender,
                               [this](size_t a, const wxObject* s) {
                                   return std::less<const wxObject*>()(m_indexed[a].sender, s);
                               });
    if (it == m_byObject.end() || m_indexed[*it].sender != sender || !m_indexed[*it].object)
        return nullptr;
    return &m_indexed[*it];
}

void krConnectionTargets::OnPoolChanged(wxCommandEvent& event)
{
    if (!m_pool || event.GetEventObject() != static_cast<wxObject*>(m_pool))
        return;
    auto* object = static_cast<gxObjectWithProperties*>(event.GetClientData());
    // Additions, removals, bulk changes and sorting: the tables are made anew when next needed.
    // An object that leaves the pool to be deleted tells of its deletion itself.
    if (event.GetInt() == gxPOOL_OBJECT_CHANGED && object)
        CheckIdentity(object);
    else
        m_stale = true;
}

void krConnectionTargets::OnObjectChanged(wxCommandEvent& event)
{
    CheckIdentity(event.GetEventObject());
}

void krConnectionTargets::OnObjectDeleted(wxCommandEvent& event)
{
    const wxObject* sender = event.GetEventObject();
    if (m_pool && sender == static_cast<wxObject*>(m_pool))
    {
        m_pool = nullptr;
        m_stale = true;
        return;
    }
    // The object is being destroyed: forgotten without being touched, and the tables that
    // may name it are made anew before the next look-up.
    if (Indexed* indexed = Observed(sender))
    {
        indexed->object = nullptr;
        m_stale = true;
    }
}

void krConnectionTargets::CheckIdentity(const wxObject* sender)
{
    const Indexed* indexed = Observed(sender);
    if (!indexed)
        return;
    Key now;
    AsTarget(indexed->object, now);
    if (!(now == indexed->key))
        m_stale = true;
}
