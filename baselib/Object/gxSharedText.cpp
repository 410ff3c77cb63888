#include "gxSharedText.h"

#include <mutex>
#include <string_view>
#include <unordered_map>

namespace
{
std::wstring_view ViewOf(const wxString& text)
{
    return {text.wx_str(), text.length()};
}

// The copies held now, by their text. An entry whose copy is going (its last holder let it
// go, and its release waits for the lock) is replaced by the next equal text.
struct Table
{
    std::mutex lock;
    std::unordered_map<std::wstring_view, std::weak_ptr<const wxString>> copies;
};

Table& TheTable()
{
    // Never destroyed: texts held by statics may go after it.
    static auto* table = new Table;
    return *table;
}

void Release(const wxString* copy)
{
    Table& table = TheTable();
    {
        std::lock_guard<std::mutex> lock(table.lock);
        const auto entry = table.copies.find(ViewOf(*copy));
        // An equal text made meanwhile has an entry of its own, which stays.
        if (entry != table.copies.end() && entry->second.expired())
            table.copies.erase(entry);
    }
    delete copy;
}

std::shared_ptr<const wxString> Share(const wxString& text)
{
    if (text.empty())
        return nullptr;
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.lock);
    const auto entry = table.copies.find(ViewOf(text));
    if (entry != table.copies.end())
    {
        if (std::shared_ptr<const wxString> held = entry->second.lock())
            return held;
        // Its key lies in the copy that is going.
        table.copies.erase(entry);
    }
    std::shared_ptr<const wxString> copy(new wxString(text), Release);
    table.copies.emplace(ViewOf(*copy), copy);
    return copy;
}
} // namespace

gxSharedText::gxSharedText(const wxString& text) : m_text(Share(text))
{
}

gxSharedText& gxSharedText::operator=(const wxString& text)
{
    m_text = Share(text);
    return *this;
}

const wxString& gxSharedText::Get() const
{
    static const wxString empty;
    return m_text ? *m_text : empty;
}
