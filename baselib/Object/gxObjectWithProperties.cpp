/*
 * Keeps an object's properties as one ordered list and derives names, TLV tags, lookups, list
 * columns and XML from it. Derived classes build the list with AddProperty, where a category row
 * sets the category for the rows added after it; m_currentCategory and the two counters carry that
 * state from call to call, so the order of calls matters. Lookups for a single property walk the
 * list from the front and return null when nothing matches. CopyFrom pairs the rows of two objects
 * by name, while saving groups rows under the category row before them.
 */
#include "gxObjectWithProperties.h"

#include "gxEvents.h"
#include "gxSortedPool.h"
#include "gxUndoController.h"
#include "PropertyGridBaseClasses/gxMultiProperty.h"
#include "PropertyGridBaseClasses/gxPropertyGrid.h"

#include <wx/listbase.h>
#include <wx/variant.h>
#include <wx/xml/xml.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(gxObjectWithProperties, gxObjectWithReference);

namespace
{
// Puts child in front of `before`, or at the end when `before` is null.
void InsertChildBefore(wxXmlNode* parent, wxXmlNode* child, wxXmlNode* before)
{
    if (before)
        parent->InsertChild(child, before);
    else
        parent->AddChild(child);
}

// Only rows with the multi-value mark are asked, so plain rows cost no cast.
gxMultiProperty* AsMultiProperty(gxProperty* property)
{
    return property->IsMultiValue() ? dynamic_cast<gxMultiProperty*>(property) : nullptr;
}
} // namespace

gxObjectWithProperties::gxObjectWithProperties(gxPropertyGrid* grid) : m_propertyGrid(grid)
{
}

gxObjectWithProperties::~gxObjectWithProperties()
{
    // The undo controller must let go of this object before its memory is gone. The rows in
    // m_properties are not deleted here, since the list does not own them. The base destructor
    // then tells the observers about the deletion.
    if (m_undoController)
        m_undoController->RemoveObjectFromUndoAndRedo(this);
}

wxString gxObjectWithProperties::GetCategoryString(const wxString& text)
{
    wxString category = text;
    // Every blank is replaced, so "Light Setup" becomes "Light_Setup". Category texts are compared
    // in this form, so a text with blanks has to pass through here before it can match.
    category.Replace(" ", "_");
    return category;
}

void gxObjectWithProperties::SetObjectName(const wxString& name)
{
    m_objectName = GetCategoryString(name);
}

void gxObjectWithProperties::AddProperty(gxProperty* property)
{
    if (property->IsCategory())
    {
        m_currentCategory = GetCategoryString(property->GetLabel());
        ++m_categoryCount;
        // Row tags start again at 1 in each category, while category tags count on through the
        // whole object: the second row of the third category gets tag 2 inside tag 3.
        m_rowCount = 0;
        property->SetTlvTag(static_cast<uint32_t>(m_categoryCount));
    }
    else
    {
        // The category is part of the name, with no separator: label "Dimmer" under "Light_Setup"
        // gives "Light_SetupDimmer". Equal labels in different categories therefore stay distinct,
        // and renaming a category renames its rows.
        property->SetName(m_currentCategory.Get() + property->GetLabel());
        ++m_rowCount;
        property->SetTlvTag(static_cast<uint32_t>(m_rowCount));
    }
    property->SetCategory(m_currentCategory.Get());
    // Removal goes by name, so it must follow SetName. A row with a name already in the list
    // replaces the earlier one and moves to the end. Its number is not reused: replacing the
    // second of three rows leaves the tags 1, 3 and 4.
    RemoveProperty(property);
    m_properties.push_back(property);
}

void gxObjectWithProperties::AddPropertyToCategory(gxProperty* property, const wxString& category)
{
    RemoveProperty(property);
    const wxString xmlCategory = property->GetXmlName(category);
    property->SetName(xmlCategory + property->GetLabel());
    property->SetCategory(xmlCategory);
    property->SetXmlName(property->GetLabel());

    const wxString categoryText = GetCategoryString(category);
    uint32_t counter = 0;
    bool inCategory = false;
    // Taken only after RemoveProperty above, because erasing from the vector would invalidate it.
    // It stays at the end when no other category follows.
    auto at = m_properties.end();
    for (auto it = m_properties.begin(); it != m_properties.end(); ++it)
    {
        if (!inCategory)
        {
            // The category row is found by its name as passed in, but the rows behind it are
            // compared with the underscored text.
            inCategory = (*it)->IsCategory() && (*it)->GetName() == category;
            if (!inCategory)
                continue;
        }
        ++counter;
        if ((*it)->GetCategory() != categoryText)
        {
            at = it;
            break;
        }
    }
    // With no such category the property is not inserted, though it has already been renamed and
    // any row with its former name removed.
    if (!inCategory)
        return;
    // For a category with three rows, the category row counts 1 and the rows 2 to 4. A following
    // category row raises the counter to 5, which becomes the tag; at the end of the list the tag
    // is 4.
    property->SetTlvTag(counter);
    m_properties.insert(at, property);
    // Rows the class adds to this category afterwards are numbered after the inserted one, so
    // that no two rows of a category share a tag.
    if (categoryText == m_currentCategory.Get())
        m_rowCount = std::max(m_rowCount, static_cast<int>(counter));
}

void gxObjectWithProperties::AddCategoryAfter(gxProperty* category, const wxString& after,
                                              bool takePosition)
{
    // A second call with the same category name changes nothing.
    if (FindByName(category->GetName()) != m_properties.end())
        return;
    category->SetCategory(GetCategoryString(category->GetLabel()));

    const long categoryRows = std::count_if(m_properties.begin(), m_properties.end(),
                                            [](gxProperty* p) { return p->IsCategory(); });
    auto afterRow = std::find_if(m_properties.begin(), m_properties.end(), [&](gxProperty* p) {
        return p->IsCategory() && p->GetName() == after;
    });
    // The new category goes behind all rows of the one named, in front of the next category row.
    // If the named one is missing, it goes to the end of the list.
    auto next = afterRow == m_properties.end()
                    ? m_properties.end()
                    : std::find_if(afterRow + 1, m_properties.end(),
                                   [](gxProperty* p) { return p->IsCategory(); });
    // Taking the position means sharing the tag of the category that follows; a lookup by tag
    // stops at the first match and so reaches the new one. Otherwise the tag is one above the
    // number of category rows before the insertion, for example 5 when there are four.
    category->SetTlvTag(takePosition && next != m_properties.end() ? (*next)->GetTlvTag()
                                                                   : uint32_t(categoryRows + 1));
    m_properties.insert(next, category);
}

gxPropertyList::iterator gxObjectWithProperties::FindByName(const wxString& name)
{
    return std::find_if(m_properties.begin(), m_properties.end(),
                        [&](gxProperty* p) { return p->GetName() == name; });
}

void gxObjectWithProperties::RemoveProperty(gxProperty* property)
{
    auto it = FindByName(property->GetName());
    if (it != m_properties.end())
        m_properties.erase(it);
}

gxProperty* gxObjectWithProperties::FindPropertyByName(const wxString& name) const
{
    // A multi-value row also answers to its name + "." + a sub-label (its grid child rows);
    // only a name with a "." can be one, and the others need not look at the rows' kinds.
    const bool mayBeSubName = name.find('.') != wxString::npos;
    for (gxProperty* p : m_properties)
    {
        if (p->GetName() == name)
            return p;
        if (!mayBeSubName)
            continue;
        if (gxMultiProperty* multi = AsMultiProperty(p); multi && multi->HasLabel(name))
            return p;
    }
    return nullptr;
}

gxProperty* gxObjectWithProperties::FindPropertyShowing(const wxString& name) const
{
    gxProperty* named = FindPropertyByName(name);
    if (named || name.find('.') != wxString::npos)
        return named;
    // A property standing for several rows of its own (a switch's slave unit) shows them
    // under their plain names.
    for (gxProperty* p : m_properties)
        if (gxMultiProperty* multi = AsMultiProperty(p); multi && multi->HasLabel(name))
            return p;
    return nullptr;
}

gxProperty* gxObjectWithProperties::FindPropertyByLabel(const wxString& label) const
{
    for (gxProperty* p : m_properties)
        if (p->GetLabel() == label)
            return p;
    return nullptr;
}

gxPropertyList* gxObjectWithProperties::GetPropertyList(gxPropertyList* list)
{
    // This is the live list, so changes made through the pointer change the object. A list passed
    // in gets a copy of the pointers, which later additions do not reach.
    if (!list)
        return &m_properties;
    *list = m_properties;
    return list;
}

gxPropertyList* gxObjectWithProperties::GetPropertiesWithColumn(gxPropertyList* list) const
{
    list->clear();
    for (gxProperty* p : m_properties)
        if (p->HasFlag(gxPROP_COLUMN))
            list->push_back(p);
    return list;
}

wxArrayString gxObjectWithProperties::GetPropertiesForCategory(const wxString& category) const
{
    wxArrayString names;
    // The category must be given as the rows store it, with underscores instead of blanks.
    for (gxProperty* p : m_properties)
        if (!p->IsCategory() && p->GetCategory() == category)
            names.Add(p->GetName());
    return names;
}

wxString gxObjectWithProperties::GetPropertyStringByName(const wxString& name) const
{
    // The name is cut at its first ".", so asking for a sub-label yields the value text of the
    // whole property.
    gxProperty* p = FindPropertyByName(name.BeforeFirst('.'));
    return p ? p->GetValueString(nullptr) : wxString();
}

wxString gxObjectWithProperties::GetPropertyColumnStringByName(const wxString& name)
{
    wxString work;
    // Returning by value copies the text before work, which the reference may point to, goes out
    // of scope.
    return GetPropertyColumnText(name, work);
}

const wxString& gxObjectWithProperties::GetPropertyColumnText(const wxString& name, wxString& work)
{
    gxProperty* p = name.find('.') == wxString::npos ? FindPropertyByName(name)
                                                     : FindPropertyByName(name.BeforeFirst('.'));
    if (p)
        return p->GetColumnText(work);
    work.clear();
    return work;
}

wxString gxObjectWithProperties::GetPropertyStringByLabel(const wxString& label) const
{
    gxProperty* p = FindPropertyByLabel(label);
    return p ? p->GetValueString(nullptr) : wxString();
}

gxProperty* gxObjectWithProperties::ObjectHasChangedProperty(const wxString& name) const
{
    gxProperty* p = FindPropertyByName(name);
    return p && p->IsChanged() ? p : nullptr;
}

gxProperty* gxObjectWithProperties::GetPropertyForAcnAddress(unsigned int address) const
{
    for (gxProperty* p : m_properties)
        if (p->GetChangeId() == static_cast<int>(address))
            return p;
    return nullptr;
}

bool gxObjectWithProperties::ObjectHasChangedProperties()
{
    bool anyChanged = false;
    for (gxProperty* p : m_properties)
    {
        // The loop must not stop at the first changed row, because every mark has to be cleared. A
        // second call straight afterwards returns false.
        anyChanged |= p->IsChanged();
        p->SetChanged(false);
    }
    return anyChanged;
}

void gxObjectWithProperties::FillColumnCaches()
{
    // Only the names are cleared here, so callers must make sure that m_columnLabels is empty, or
    // labels would appear twice. Both arrays are filled in step: the same index means the same
    // column. Rows added after the first fill do not show up.
    m_columnNames.Clear();
    for (gxProperty* p : m_properties)
    {
        if (!p->HasFlag(gxPROP_COLUMN))
            continue;
        m_columnLabels.Add(p->GetLabel());
        m_columnNames.Add(p->GetName());
    }
}

wxArrayString gxObjectWithProperties::GetColumnLabels()
{
    if (m_columnLabels.empty())
        FillColumnCaches();
    return m_columnLabels;
}

wxArrayString gxObjectWithProperties::GetColumnNames()
{
    if (m_columnLabels.empty())
        FillColumnCaches();
    return m_columnNames;
}

wxString gxObjectWithProperties::GetColumnText(int column)
{
    if (m_columnNames.empty())
    {
        m_columnLabels.Clear();
        FillColumnCaches();
    }
    if (column < 0 || column >= static_cast<int>(m_columnNames.size()))
        return wxString();
    return GetPropertyColumnStringByName(m_columnNames[static_cast<size_t>(column)]);
}

void gxObjectWithProperties::Select(bool selected, bool notify, int /*modifiers*/)
{
    if (selected == m_selected)
        return;
    // Set before the hook and the event, so a handler that asks for the same state again returns
    // at once instead of recursing.
    m_selected = selected;
    OnSelect(selected);
    if (notify)
        Notify(selected ? gxEVT_OBJECT_SELECTED : gxEVT_OBJECT_DESELECTED, nullptr, -1,
               wxEmptyString);
    if (!m_propertyGrid)
        return;
    if (selected)
        m_propertyGrid->AddToPropertyGrid(this);
    else
        m_propertyGrid->RemoveFromPropertyGrid(this, true);
}

void gxObjectWithProperties::Notify(int eventType, void* data, int value, const wxString& text)
{
    // The mark is set before delivery, so observers already see the object as changed while they
    // handle the event.
    if (eventType == gxEVT_OBJECT_CHANGED)
        SetObjectChanged(data, true);
    gxObjectWithReference::Notify(eventType, data, value, text);
}

void gxObjectWithProperties::SetObjectChanged(void* changer, bool changed)
{
    m_lastChanger = changer;
    m_changed = changed;
}

void gxObjectWithProperties::CopyFrom(gxObjectWithProperties* other)
{
    for (gxProperty* row : m_properties)
    {
        gxProperty* source = other->FindPropertyByName(row->GetName());
        // Rows without a counterpart in the other object keep both value and flags.
        if (!source)
            continue;
        gxMultiProperty* multiSource = AsMultiProperty(source);
        gxMultiProperty* multiRow = multiSource ? AsMultiProperty(row) : nullptr;
        // Only when both sides are multi-value rows can the values be copied directly; any other
        // pairing goes through the value text.
        if (multiRow)
            multiRow->CopyPropertyFrom(multiSource);
        else
            row->SetValueFromVariant(wxVariant(source->GetValueString(nullptr)), 0);
        row->SetFlags(source->GetFlags());
    }
}

gxObjectWithProperties* gxObjectWithProperties::GetClone(gxObjectWithProperties* /*other*/)
{
    // The result has no grid and no rows, and it belongs to the caller.
    return new gxObjectWithProperties(nullptr);
}

void gxObjectWithProperties::SaveToXml(wxXmlNode* parent)
{
    SaveToXmlWithout(parent, wxArrayString());
}

void gxObjectWithProperties::SaveToXmlWithout(wxXmlNode* parent,
                                              const wxArrayString& skippedCategories)
{
    auto* element =
        new wxXmlNode(wxXML_ELEMENT_NODE, gxProperty::EncodeXmlName(m_objectName.Get()));
    InsertChildBefore(parent, element, parent->GetChildren());
    // The extra children are written first so that the first of them can serve as a fixed
    // insertion point. With extras X and Y, categories A and B end up as A, B, X, Y.
    SaveExtraXmlInformation(element);

    // Category elements come in list order, ahead of the extra children.
    wxXmlNode* firstExtra = element->GetChildren();
    wxXmlNode* run = element;
    for (gxProperty* p : m_properties)
    {
        if (p->IsCategory())
        {
            // The element is created even if the category is skipped or has no rows to save.
            run = new wxXmlNode(wxXML_ELEMENT_NODE, p->GetXmlName());
            InsertChildBefore(element, run, firstExtra);
        }
        else if (!p->HasFlag(gxPROP_NO_XML) &&
                 skippedCategories.Index(p->GetCategory()) == wxNOT_FOUND)
        {
            p->SaveToXml(p->GetCategory().empty() ? element : run);
        }
    }
}

void gxObjectWithProperties::LoadFromXml(wxXmlNode* element)
{
    LoadFromXmlWithout(element, wxArrayString());
}

void gxObjectWithProperties::LoadFromXmlWithout(wxXmlNode* element,
                                                const wxArrayString& skippedCategories)
{
    // Each row finds its own category element and keeps its value when there is none; rows
    // outside any category are read back from the object's own element.
    for (gxProperty* p : m_properties)
        if (!p->IsCategory() && !p->HasFlag(gxPROP_NO_XML) &&
            skippedCategories.Index(p->GetCategory()) == wxNOT_FOUND)
            p->LoadFromXml(element);
    // Runs after the rows, so an override can rely on their loaded values.
    LoadExtraXmlInformation(element);
}

void gxObjectWithProperties::SaveObjectsToXml(wxXmlNode* parent, gxObjectWithPropertiesPool* list)
{
    // Each object inserts itself as the first child: saving backwards keeps list order.
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        (*it)->SaveToXml(parent);
}

void gxObjectWithProperties::SaveObjectsSortedToXml(wxXmlNode* parent,
                                                    gxObjectWithPropertiesPool* list,
                                                    const wxString& sortKeys, bool hint)
{
    if (!list || list->empty())
        return;
    gxSortedPool sorted(sortKeys, 2147483647);
    for (gxObjectWithProperties* object : *list)
        sorted.InsertSorted(object, true, false, hint);
    // The pool belongs to the local sorted object, so it has to be saved before this method
    // returns. The caller's list keeps its order.
    SaveObjectsToXml(parent, sorted.GetPool());
}

void gxObjectWithProperties::GetPropertyListItemByName(const wxString& name, wxListItem& item)
{
    item.SetText(GetPropertyColumnStringByName(name));
    item.SetMask(item.GetMask() | wxLIST_MASK_TEXT);
}
