#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// Answers filter-string queries over a source list of objects.
//
// A filter is groups separated by "," that must all match; a group is up to ten
// alternatives separated by "+" of which one must match; "\" before either separator keeps
// it as text. An alternative compares a property's list-column text with a value
// ("==", "!=", "=" for a case-insensitive substring, "<" and ">" for numbers) or is a
// bare word searched in the joined texts of the alias properties.
class gxFilter
{
public:
    enum Operator : int
    {
        gxFILTER_CONTAINS = 0,
        gxFILTER_EQUALS = 1,
        gxFILTER_DIFFERS = 2,
        gxFILTER_LESS = 3,
        gxFILTER_GREATER = 4,
    };

    static constexpr int MAX_RULES = 10;

    struct Rule
    {
        wxString value;
        wxString property; // empty for a bare word
        int op = gxFILTER_CONTAINS;
        // Set when the rule is built: the value read as a number, for "<" and ">".
        bool valueIsNumber = false;
        double number = 0;
    };

    explicit gxFilter(gxObjectWithPropertiesPool* source);
    gxFilter(const gxFilter&) = delete;
    gxFilter& operator=(const gxFilter&) = delete;
    ~gxFilter() = default;

    // The list searched; its owner may replace it, also with none (queries then find nothing).
    void SetSource(gxObjectWithPropertiesPool* source) { m_source = source; }
    gxObjectWithPropertiesPool* GetSource() const { return m_source; }

    // Appends the source objects to list, then removes from the whole list every object
    // that fails the filter (objects that were there before are filtered too).
    void GetObjectPool(gxObjectWithPropertiesPool* list, const wxString& filter);
    // Removes from list every object that fails the filter, keeping the others' order.
    void FilterList(gxObjectWithPropertiesPool* list, const wxString& filter);
    // The filter's own result list, valid until its next query.
    gxObjectWithPropertiesPool* GetObjectPool(const wxString& filter);
    void Filter(const wxString& filter);
    gxObjectWithProperties* GetObject(const wxString& filter);

    // One alias per property name (compared case-sensitively).
    void AddAlias(const wxString& word, const wxString& name);
    void RemoveAlias(const wxString& word, const wxString& name);
    void RemoveAllAlias();

    // Builds the rules of one group; returns their number (0 to 10).
    int GenerateFilterRules(const wxString& group);
    bool TestObject(gxObjectWithProperties* object);
    static wxArrayString DivideInBlocks(const wxString& text, wchar_t separator);

    // The object's text for a property part, looked up directly and then through aliases.
    wxString GetPropertyString(gxObjectWithProperties* object, const wxString& property);

    // An empty rule beyond the rules of the last group built (or before the first group).
    const Rule& GetRule(int index) const;
    int GetRuleCount() const { return m_ruleCount; }

private:
    // wxTolower with the answers for ASCII looked up in a table filled for each group (the
    // locale may change between queries).
    struct LowerCase
    {
        // Empty until the first group: most filters (every pool has one) never see one.
        std::vector<wxStringCharType> ascii;

        void Fill();
        wxStringCharType operator()(wxStringCharType c) const;
    };

    struct RuleGroup
    {
        std::vector<Rule> rules;
        int count;
    };

    static void PrefetchAhead(gxObjectWithPropertiesPool& objects, size_t i);
    // Whether the object matches one of the first count rules.
    bool TestRules(gxObjectWithProperties* object, const std::vector<Rule>& rules, int count);
    // Whether text, lower-cased character by character, contains lowered (already lower-case).
    bool ContainsNoCase(const wxString& text, const wxString& lowered) const;
    bool TestRule(gxObjectWithProperties* object, const Rule& rule);
    // GetPropertyString without a new string per object: valid until the next call.
    const wxString& PropertyText(gxObjectWithProperties* object, const wxString& property);
    void JoinAliasTexts(gxObjectWithProperties* object);

    gxObjectWithPropertiesPool* m_source;
    gxObjectWithPropertiesPool m_result;
    int m_ruleCount = 0;
    wxArrayString m_aliasNames;
    wxArrayString m_aliasWords;
    // MAX_RULES of them once a group was built; empty before, so that an unused filter stays
    // small.
    std::vector<Rule> m_rules;
    // Work areas of the tests, kept to reuse their storage from object to object.
    wxString m_joined;
    wxString m_text;
    LowerCase m_lower;
};
