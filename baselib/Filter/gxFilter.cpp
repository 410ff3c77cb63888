/*
 * Selects objects from a list by a text filter. Commas separate groups that all have to pass, and
 * '+' separates the alternatives within a group, of which one is enough. FilterList turns each
 * group into rules through GenerateFilterRules and runs them on the objects, where a rule reads
 * its text through PropertyText with the aliases as fallback. The rules, the letter table and the
 * text buffers are members that get overwritten on the way, so calls on one gxFilter must not
 * overlap.
 */
#include "gxFilter.h"

#include "Object/gxSortHelper.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <algorithm>
#include <vector>

namespace
{

wxString Trimmed(wxString text)
{
    text.Trim(true).Trim(false);
    return text;
}

} // namespace

void gxFilter::LowerCase::Fill()
{
    ascii.resize(128);
    for (size_t c = 0; c < ascii.size(); ++c)
        ascii[c] = static_cast<wxStringCharType>(wxTolower(static_cast<wxChar>(c)));
}

wxStringCharType gxFilter::LowerCase::operator()(wxStringCharType c) const
{
    const auto code = static_cast<size_t>(c);
    // Codes beyond the 128 entries, or any code while the table is still empty, go to wxTolower,
    // so a missing Fill costs only time.
    return code < ascii.size() ? ascii[code] : static_cast<wxStringCharType>(wxTolower(c));
}

// The search text must already be in lower case, since only the other side is converted. "Motor"
// contains "to": starts 0 and 1 fail on the first letter, start 2 matches both. An empty search
// text is found everywhere.
bool gxFilter::ContainsNoCase(const wxString& text, const wxString& lowered) const
{
    const size_t n = text.length();
    const size_t m = lowered.length();
    if (m == 0)
        return true;
    if (m > n)
        return false;
    const wxStringCharType* t = text.wx_str();
    const wxStringCharType* v = lowered.wx_str();
    for (size_t start = 0; start + m <= n; ++start)
    {
        size_t j = 0;
        while (j < m && m_lower(t[start + j]) == v[j])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

gxFilter::gxFilter(gxObjectWithPropertiesPool* source) : m_source(source)
{
}

void gxFilter::GetObjectPool(gxObjectWithPropertiesPool* list, const wxString& filter)
{
    if (!m_source || !list)
        return;
    if (list == m_source)
    {
        // The insert may reallocate the list it would be reading from, so the source is copied
        // first.
        const gxObjectWithPropertiesPool copy(*m_source);
        list->insert(list->end(), copy.begin(), copy.end());
    }
    else
    {
        list->insert(list->end(), m_source->begin(), m_source->end());
    }
    // Entries the list held before the call are filtered as well.
    FilterList(list, filter);
}

void gxFilter::FilterList(gxObjectWithPropertiesPool* list, const wxString& filter)
{
    if (!list)
        return;
    // Every group is built first, then each object meets them in turn while its data is at
    // hand; it meets a later group only when it passed the earlier ones.
    std::vector<RuleGroup> groups;
    for (const wxString& group : DivideInBlocks(filter, ','))
    {
        // Each call overwrites m_rules, so the group keeps a copy. The last group's rules remain
        // there and are what TestObject uses afterwards.
        GenerateFilterRules(group);
        groups.push_back({m_rules, m_ruleCount});
    }
    // An empty filter makes no group and leaves the list as it is.
    if (groups.empty())
        return;
    gxObjectWithPropertiesPool& objects = *list;
    size_t kept = 0;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        PrefetchAhead(objects, i);
        gxObjectWithProperties* object = objects[i];
        const bool passes = std::all_of(groups.begin(), groups.end(), [&](const RuleGroup& g) {
            return TestRules(object, g.rules, g.count);
        });
        // kept never passes i, so survivors move forward in order without overwriting an unread
        // entry: with B failing, A B C becomes A C.
        if (passes)
            objects[kept++] = object;
    }
    objects.resize(kept);
}

void gxFilter::PrefetchAhead(gxObjectWithPropertiesPool& objects, size_t i)
{
    // The objects lie scattered over the heap and a test follows pointers from an object to
    // its row list and its rows: ask for those of the objects a few places ahead, one step
    // of the chain at a time, so the waits overlap with the tests.
    constexpr size_t rowsAhead = 8;
    const size_t n = objects.size();
    // For i = 0 this asks for object 8, the row array of object 4, the first eight rows of object
    // 2 and the names of object 1's rows. The later steps dereference the objects, so the list
    // must hold no null.
    if (i + 8 < n)
        __builtin_prefetch(objects[i + 8]);
    if (i + 4 < n)
        __builtin_prefetch(objects[i + 4]->GetPropertyList()->data());
    if (i + 2 < n)
    {
        const gxPropertyList& rows = *objects[i + 2]->GetPropertyList();
        for (size_t r = 0; r < rows.size() && r < rowsAhead; ++r)
            __builtin_prefetch(rows[r]);
    }
    // A row is found by its name, whose characters lie apart from the row.
    if (i + 1 < n)
    {
        const gxPropertyList& rows = *objects[i + 1]->GetPropertyList();
        for (size_t r = 0; r < rows.size() && r < rowsAhead; ++r)
            __builtin_prefetch(rows[r]->GetName().wx_str());
    }
}

void gxFilter::Filter(const wxString& filter)
{
    m_result.clear();
    GetObjectPool(&m_result, filter);
}

gxObjectWithPropertiesPool* gxFilter::GetObjectPool(const wxString& filter)
{
    Filter(filter);
    // The pool belongs to the filter and is refilled by the next Filter or GetObject call, so a
    // caller that needs it longer has to copy it.
    return &m_result;
}

gxObjectWithProperties* gxFilter::GetObject(const wxString& filter)
{
    Filter(filter);
    return m_result.empty() ? nullptr : m_result.front();
}

void gxFilter::AddAlias(const wxString& word, const wxString& name)
{
    // Words and names pair up by index. Only the name has to be unique: one word may stand for
    // several names, which PropertyText tries in the order added.
    if (m_aliasNames.Index(name, true) != wxNOT_FOUND)
        return;
    m_aliasWords.Add(word);
    m_aliasNames.Add(name);
}

void gxFilter::RemoveAlias(const wxString& word, const wxString& name)
{
    const int wordIndex = m_aliasWords.Index(word, true);
    if (wordIndex != wxNOT_FOUND)
        m_aliasWords.RemoveAt(static_cast<size_t>(wordIndex));
    const int nameIndex = m_aliasNames.Index(name, true);
    if (nameIndex != wxNOT_FOUND)
        m_aliasNames.RemoveAt(static_cast<size_t>(nameIndex));
}

void gxFilter::RemoveAllAlias()
{
    m_aliasWords.Clear();
    m_aliasNames.Clear();
}

// Split at '+', a\+b+c gives "a+b" and "c". The \+ passes the earlier split at commas untouched,
// because a backslash counts only before the separator in use. "a," gives one block, "a,,b" gives
// three with an empty middle one.
wxArrayString gxFilter::DivideInBlocks(const wxString& text, wchar_t separator)
{
    wxArrayString blocks;
    wxString pending;
    size_t begin = 0;
    const size_t length = text.length();
    while (begin < length)
    {
        const size_t found = text.find(separator, begin);
        const bool hasSeparator = found != wxString::npos;
        const size_t end = hasSeparator ? found : length;
        wxString piece = text.substr(begin, end - begin);
        begin = hasSeparator ? end + 1 : length;

        // A backslash escapes only a separator that really follows it.
        if (hasSeparator && piece.EndsWith("\\"))
        {
            piece.RemoveLast();
            pending << piece << separator;
            continue;
        }
        blocks.Add(Trimmed(pending + piece));
        pending.clear();
    }
    // An escaped separator at the very end still yields its text as a last block.
    if (!pending.empty())
        blocks.Add(Trimmed(pending));
    return blocks;
}

int gxFilter::GenerateFilterRules(const wxString& group)
{
    m_rules.assign(MAX_RULES, Rule());
    m_lower.Fill();

    const wxArrayString alternatives = DivideInBlocks(group, '+');
    // Alternatives beyond MAX_RULES are dropped.
    const int count = std::min(static_cast<int>(alternatives.size()), MAX_RULES);
    for (int i = 0; i < count; ++i)
    {
        const wxString& text = alternatives[static_cast<size_t>(i)];
        Rule& rule = m_rules[static_cast<size_t>(i)];
        // Both two-character operators contain '=', so they are tested before the plain one.
        if (text.Contains("=="))
        {
            rule.op = gxFILTER_EQUALS;
            rule.property = Trimmed(text.BeforeFirst('='));
            rule.value = Trimmed(text.AfterLast('='));
        }
        else if (text.Contains("!="))
        {
            rule.op = gxFILTER_DIFFERS;
            rule.property = Trimmed(text.BeforeFirst('!'));
            rule.value = Trimmed(text.AfterFirst('='));
        }
        else if (text.Contains("="))
        {
            rule.op = gxFILTER_CONTAINS;
            rule.property = Trimmed(text.BeforeFirst('='));
            // ContainsNoCase expects a lowered value; the values of == and != keep their case and
            // are compared exactly.
            rule.value = Trimmed(text.AfterFirst('=')).Lower();
        }
        else if (text.Contains("<") || text.Contains(">"))
        {
            const wxUniChar sign = text.Contains("<") ? '<' : '>';
            rule.op = sign == '<' ? gxFILTER_LESS : gxFILTER_GREATER;
            rule.property = Trimmed(text.BeforeFirst(sign));
            rule.value = Trimmed(text.AfterFirst(sign));
            // The number is parsed once here rather than for each object. A value that is no
            // number makes the rule fail for every object.
            rule.valueIsNumber = gxSortHelper::ReadNumber(rule.value, &rule.number);
        }
        else
        {
            rule.op = gxFILTER_CONTAINS;
            rule.value = Trimmed(text).Lower();
        }
    }
    m_ruleCount = count;
    return count;
}

const gxFilter::Rule& gxFilter::GetRule(int index) const
{
    static const Rule none;
    // An index out of range gets the static default rule, so the returned reference stays valid.
    return index >= 0 && static_cast<size_t>(index) < m_rules.size()
               ? m_rules[static_cast<size_t>(index)]
               : none;
}

bool gxFilter::TestObject(gxObjectWithProperties* object)
{
    return TestRules(object, m_rules, m_ruleCount);
}

bool gxFilter::TestRules(gxObjectWithProperties* object, const std::vector<Rule>& rules, int count)
{
    for (int i = 0; i < count; ++i)
        if (TestRule(object, rules[static_cast<size_t>(i)]))
            return true;
    // A count of 0 also ends here: without a rule no object passes.
    return false;
}

bool gxFilter::TestRule(gxObjectWithProperties* object, const Rule& rule)
{
    // An empty property part in the contains form (a bare word, or "=word") searches the
    // aliases.
    if (rule.property.empty() && rule.op == gxFILTER_CONTAINS)
    {
        JoinAliasTexts(object);
        return ContainsNoCase(m_joined, rule.value);
    }

    const wxString& text = PropertyText(object, rule.property);
    switch (rule.op)
    {
    case gxFILTER_EQUALS:
        return text == rule.value;
    case gxFILTER_DIFFERS:
        return text != rule.value;
    case gxFILTER_LESS:
    case gxFILTER_GREATER:
    {
        double number = 0;
        // A text that is no number fails both < and >. So does an equal number, as both
        // comparisons are strict.
        if (!rule.valueIsNumber || !gxSortHelper::ReadNumber(text, &number))
            return false;
        return rule.op == gxFILTER_LESS ? number < rule.number : number > rule.number;
    }
    default:
        return ContainsNoCase(text, rule.value);
    }
}

// Hands out a copy, as the reference from PropertyText may point to m_text and change with the
// next lookup.
wxString gxFilter::GetPropertyString(gxObjectWithProperties* object, const wxString& property)
{
    return PropertyText(object, property);
}

const wxString& gxFilter::PropertyText(gxObjectWithProperties* object, const wxString& property)
{
    const wxString& text = object->GetPropertyColumnText(property, m_text);
    if (!text.empty())
        return text;
    // An alias is tried only when the property itself gives no text, and the first alias name with
    // text wins. Alias words match regardless of case.
    for (size_t i = 0; i < m_aliasWords.size(); ++i)
    {
        if (m_aliasWords[i].CmpNoCase(property) != 0)
            continue;
        const wxString& aliasText = object->GetPropertyColumnText(m_aliasNames[i], m_text);
        if (!aliasText.empty())
            return aliasText;
    }
    m_text.clear();
    return m_text;
}

void gxFilter::JoinAliasTexts(gxObjectWithProperties* object)
{
    m_joined.clear();
    // The texts gather in m_joined because each PropertyText call may reuse m_text.
    for (const wxString& name : m_aliasNames)
        m_joined << PropertyText(object, name);
}
