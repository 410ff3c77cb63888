/*
 * Turns a fixture's comma-separated patch text into the patches of its parts, and those into grid
 * rows, show-file elements and undo records. The name and align lists come first: BuildParts makes
 * one part per name, and from then on each part holds its own patch. Grid edits enter through
 * UpdatePropertyValue, which hands the fixture's row to SetPatchFromString and a row below it to
 * the part it belongs to. Lists, sub-labels and parts must stay in step, so Init and
 * CopyPropertyFrom replace them together.
 */
#include "krMultiPatchProperty.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(krMultiPatchProperty, gxMultiProperty);

namespace
{
// Both the property's label and, through GetXmlElementName, the name HandleXmlNode looks for. With
// another text here, the patches in existing show files would be passed over.
const char* const kPatchLabel = "Patch";
// The name of the only part of a fixture whose definition has one.
const char* const kSinglePartName = "All";
// The order fixes the sub-label positions: those of part i start at 7 * i, so ".Port" of the
// second part is number 7 + 4 = 11.
const char* const kPartLabelSuffixes[] = {"",      ".Patch Mode", ".Universe",     ".Node ID",
                                          ".Port", ".Address",    ".Universe Type"};

// Child n of a row; null without the row or such a child.
wxPGProperty* ChildRow(wxPGProperty* row, size_t n)
{
    return row && n < row->GetChildCount() ? row->Item(static_cast<unsigned int>(n)) : nullptr;
}
} // namespace

krMultiPatchProperty::krMultiPatchProperty()
{
    // Both lists get one entry although no part is built, so GetDefaultAlign(0) gives 0 while
    // GetAddress(0) gives -2.
    m_names.Add(wxEmptyString);
    m_aligns.Add(0);
}

krMultiPatchProperty::krMultiPatchProperty(gxObjectWithProperties* owner,
                                           const wxArrayString& names, const wxArrayInt& aligns,
                                           int flags)
    : gxMultiProperty(owner)
{
    Init(owner, names, aligns, flags);
}

krMultiPatchProperty::~krMultiPatchProperty() = default;

krMultiPatchProperty* krMultiPatchProperty::Init(gxObjectWithProperties* owner,
                                                 const wxArrayString& names,
                                                 const wxArrayInt& aligns, int flags)
{
    // The new parts start unpatched: the owner keeps none of the universes the old ones named.
    UnsubscribeOwner();
    m_parts.clear();
    m_names = names;
    m_aligns = aligns;
    // A single name is replaced whatever the caller passed, so the show-file element and the
    // sub-labels of a one-part fixture do not depend on its definition.
    if (m_names.size() == 1)
        m_names[0] = kSinglePartName;
    Set(owner, kPatchLabel, wxPG_LABEL, flags);
    // BuildParts reads an align for each name, so a short list is filled up with 1: three names
    // with the one align 4 become 4, 1, 1.
    while (m_aligns.size() < m_names.size())
        m_aligns.Add(1);
    SetLabels();
    BuildParts(owner);
    return this;
}

// Appends to m_parts without emptying it, so Init clears the old parts first. The part index
// equals the position here, which is how UndoProperty finds a part's record.
void krMultiPatchProperty::BuildParts(gxObjectWithProperties* owner)
{
    for (size_t i = 0; i < m_names.size(); ++i)
    {
        auto part = std::make_unique<krPatchProperty>(owner, m_names[i], m_aligns[i], 0);
        part->SetPartIndex(static_cast<int>(i));
        m_parts.push_back(std::move(part));
    }
}

void krMultiPatchProperty::SetLabels()
{
    wxArrayString labels;
    for (const wxString& name : m_names)
        for (const char* suffix : kPartLabelSuffixes)
            labels.Add(name + suffix);
    gxMultiProperty::SetLabels(labels);
}

bool krMultiPatchProperty::SetPatchFromString(const wxString& text, gxProperty* previous,
                                              wxPGProperty* row)
{
    const wxArrayString items = GetValueArray(text, ',');
    // Extra items are ignored and parts without an item keep their patch: two items on a fixture
    // of three parts leave the third alone.
    const size_t count = std::min(items.size(), m_parts.size());
    // All records are taken before the first change, because a refusal at a later item has to
    // bring back the parts already patched.
    std::vector<std::unique_ptr<S_UndoPatch>> before;
    for (size_t i = 0; i < count; ++i)
        before.push_back(m_parts[i]->GetUndoPatchStruct());
    for (size_t i = 0; i < count; ++i)
    {
        // The rollback below covers only the parts before i, so it relies on a part that refuses
        // its item having left itself unchanged.
        if (!m_parts[i]->SetPatchFromString(items[i], previous, ChildRow(row, i)))
        {
            // A refused item refuses the whole text: the parts already patched go back, and
            // the owner's subscriptions with them.
            for (size_t j = 0; j < i; ++j)
            {
                m_parts[j]->SetFromUndoStruct(*before[j]);
                if (wxPGProperty* partRow = ChildRow(row, j))
                    m_parts[j]->ChangePatchMode(partRow);
            }
            RefreshGridRows();
            return false;
        }
        RefreshGridRows();
    }
    return true;
}

// Does nothing without a main grid or an owner, so a patch can also be set while no grid exists.
void krMultiPatchProperty::RefreshGridRows() const
{
    gxObjectWithProperties* owner = GetOwnerObject();
    if (g_PropertyGrid && owner)
        g_PropertyGrid->UpdatePropertyList(owner);
}

int krMultiPatchProperty::GetAddress(int n) const
{
    // Only an n past the end is answered here: with two parts, 2 gives -2. A negative n passes
    // this test and ends as -1 below, like a part that has no address.
    if (n >= 0 && static_cast<size_t>(n) >= m_parts.size())
        return -2;
    const krPatchProperty* part = FindPart(n);
    return part ? part->GetAddress() : -1;
}

krUniverse* krMultiPatchProperty::GetUniverse(int n) const
{
    // The base class is named because this method hides the inherited one; an unqualified call
    // would call itself without end.
    return krPatchPartList::GetUniverse(n);
}

wxString krMultiPatchProperty::GetPatchItem(int n) const
{
    const krPatchProperty* part = FindPart(n);
    return part ? part->GetPatchItem() : wxString();
}

// Adds up the align list and not the parts, so aligns 4, 1, 1 give 6 even before any part is
// built.
int krMultiPatchProperty::GetDefaultAlign() const
{
    int sum = 0;
    for (const int align : m_aligns)
        sum += align;
    return sum;
}

int krMultiPatchProperty::GetDefaultAlign(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= m_aligns.size())
        return -1;
    return m_aligns[static_cast<size_t>(n)];
}

// The align is kept twice, in the list for the sums and in the part for its texts, so both are
// written. An n outside the list changes nothing.
void krMultiPatchProperty::SetDefaultAlign(int align, int n)
{
    if (n < 0 || static_cast<size_t>(n) >= m_aligns.size())
        return;
    m_aligns[static_cast<size_t>(n)] = align;
    // The part reads its own align when a text is checked or continued from.
    if (static_cast<size_t>(n) < m_parts.size())
        m_parts[static_cast<size_t>(n)]->SetValue(align, krPatchProperty::kAlignField);
}

wxArrayInt krMultiPatchProperty::GetPatchPartParameters(const krUniverse* universe) const
{
    if (!universe)
        return m_aligns;
    wxArrayInt parameters;
    for (const auto& part : m_parts)
    {
        // One entry is added per part even when it is not in the universe, so positions keep their
        // meaning: aligns 4 and 1 with only the second part in the universe give 0, 1.
        const bool inUniverse = part->GetPatchMode() == krPATCH_UNIVERSE &&
                                part->NamesUniverse(universe->GetIndex(), universe->GetType());
        parameters.Add(inUniverse ? part->GetDefaultAlign() : 0);
    }
    return parameters;
}

wxArrayInt krMultiPatchProperty::GetPatchPartsUsingUniverse(const krUniverse* universe) const
{
    wxArrayInt indexes;
    if (!universe)
        return indexes;
    // Holds positions only of the parts that match, so the result can be shorter than the part
    // list: parts 0 and 2 in the universe give 0, 2.
    for (size_t i = 0; i < m_parts.size(); ++i)
    {
        const krPatchProperty& part = *m_parts[i];
        if (part.GetPatchMode() == krPATCH_UNIVERSE && part.GetAddress() != -1 &&
            part.NamesUniverse(universe->GetIndex(), universe->GetType()))
            indexes.Add(static_cast<int>(i));
    }
    return indexes;
}

krPatchProperty* krMultiPatchProperty::GetPatchPropertyForPatchPart(int n) const
{
    // Searches by the index stored in the part, not by its position in m_parts; the first match is
    // returned.
    for (const auto& part : m_parts)
        if (part->GetPartIndex() == n)
            return part.get();
    return nullptr;
}

void krMultiPatchProperty::UnsubscribeOwner()
{
    for (const auto& part : m_parts)
        part->UnsubscribeOwner();
}

wxPGProperty* krMultiPatchProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    auto* row = new wxStringProperty(GetLabel(), GetName(), wxEmptyString);
    row->SetHelpString(_("Type Universe.Address/Align to patch to a universe with a custom "
                         "align\nType Node Id.Port.Address to patch the fixture to a port with "
                         "the default align\nDivide Patch items with a comma"));
    if (grid)
        grid->Append(row);
    // The part rows must be made in the order of m_parts, because PartOfRow and ChildRow pair rows
    // and parts by position.
    for (const auto& part : m_parts)
        part->GetProperty(row);
    return row;
}

bool krMultiPatchProperty::IsOwnRow(const wxPGProperty* row) const
{
    return row->GetName() == GetName();
}

krPatchProperty* krMultiPatchProperty::PartOfRow(const wxPGProperty* row) const
{
    // A part row stands under this property's row, its children under it. Parts of one
    // definition may share a name, so the position of the part row tells them apart.
    const wxPGProperty* partRow = row;
    // Two steps are enough for a part row or its child. For a child of the second part's row, the
    // first step moves up to the part row, and the second finds this property's row above it and
    // returns m_parts[1].
    for (int depth = 0; depth < 2 && partRow; ++depth)
    {
        const wxPGProperty* parent = partRow->GetParent();
        if (parent && IsOwnRow(parent))
        {
            const size_t index = partRow->GetIndexInParent();
            return index < m_parts.size() ? m_parts[index].get() : nullptr;
        }
        partRow = parent;
    }
    return nullptr;
}

bool krMultiPatchProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* previous)
{
    if (!row || RowNameParts(row).empty())
        return false;
    // This property's row holds the text of all parts and is passed on so that each part can reach
    // its own child row.
    if (IsOwnRow(row))
        SetPatchFromString(GetRowText(row), previous, row);
    else if (krPatchProperty* part = PartOfRow(row))
        part->UpdatePropertyValue(row, previous);
    // Each path returns false, so the result does not tell whether the text was accepted.
    return false;
}

void krMultiPatchProperty::InvalidateCheck(wxPGProperty* row)
{
    if (!row || !IsOwnRow(row))
        return;
    // Stops at the shorter of parts and rows, so neither a missing row nor a missing part is
    // touched.
    for (size_t i = 0; i < m_parts.size() && i < row->GetChildCount(); ++i)
        m_parts[i]->InvalidateCheck(ChildRow(row, i));
}

void krMultiPatchProperty::SaveToXml(wxXmlNode* parent)
{
    wxXmlNode* element = AddXmlElement(parent, kPatchLabel);
    for (const auto& part : m_parts)
        part->SaveToXml(element);
}

// Returns true even when there is nothing to read; the parts then keep the patch they have. Only
// the first child element of the given one is considered.
bool krMultiPatchProperty::HandleXmlNode(wxXmlNode* element)
{
    wxXmlNode* patch = element ? GetFirstChildElement(element) : nullptr;
    if (!patch || patch->GetName() != GetXmlElementName(kPatchLabel))
        return true;
    // Each part's element goes before those of the parts saved earlier, so the file holds the
    // parts last first. The elements of one name, taken from the last, meet the parts of that
    // name in part order: parts that share a name each get their own element back.
    std::map<wxString, std::vector<wxXmlNode*>> byName;
    for (wxXmlNode* child = patch->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            byName[child->GetName()].push_back(child);
    for (const auto& part : m_parts)
    {
        const auto found = byName.find(part->GetXmlElementName());
        // A part with no element left under its name is skipped and keeps its current patch.
        if (found == byName.end() || found->second.empty())
            continue;
        // With two parts named "Head" the file holds the second part's element first. The first
        // part takes the last element, and removing it leaves the other for the second part.
        part->HandleXmlNode(found->second.back());
        found->second.pop_back();
    }
    return true;
}

wxString krMultiPatchProperty::GetValueString(wxPGProperty* /*row*/)
{
    wxString text;
    for (size_t i = 0; i < m_parts.size(); ++i)
        text += (i == 0 ? "" : " | ") + m_parts[i]->GetValueString();
    return text;
}

// The first part that differs decides. Parts beyond the shorter list are not compared, so two
// fixtures that agree on their common parts count as equal, as does a property of another type.
int krMultiPatchProperty::CompareWith(gxProperty* other)
{
    const auto* that = dynamic_cast<const krMultiPatchProperty*>(other);
    if (!that)
        return 0;
    for (size_t i = 0; i < m_parts.size() && i < that->m_parts.size(); ++i)
        if (const int result = m_parts[i]->CompareWith(that->m_parts[i].get()); result != 0)
            return result;
    return 0;
}

void krMultiPatchProperty::CopyPropertyFrom(gxMultiProperty* other)
{
    const auto* source = dynamic_cast<const krMultiPatchProperty*>(other);
    // Copying from itself must stop here, since moving m_parts out below would empty the source as
    // well.
    if (!source || source == this)
        return;
    m_names = source->m_names;
    m_aligns = source->m_aligns;
    SetLabels();
    gxObjectWithProperties* owner = GetOwnerObject();
    // The old parts stay alive until the new ones are complete. Only then can NamesUniverse, which
    // looks at the new parts, tell which universes are no longer named; leaving them earlier would
    // also drop those that old and new share.
    const std::vector<std::unique_ptr<krPatchProperty>> old = std::move(m_parts);
    m_parts.clear();
    for (const auto& from : source->m_parts)
    {
        auto part =
            std::make_unique<krPatchProperty>(owner, from->GetLabel(), from->GetDefaultAlign(), 0);
        part->CopyPropertyFrom(from.get());
        m_parts.push_back(std::move(part));
    }
    // The owner leaves what only the old parts named.
    for (const auto& part : old)
        if (!NamesUniverse(part->GetUniverse(), part->GetUniverseType()))
            part->UnsubscribeOwner();
}

bool krMultiPatchProperty::NamesUniverse(int universe, int type) const
{
    return std::any_of(m_parts.begin(), m_parts.end(),
                       [&](const auto& part) { return part->NamesUniverse(universe, type); });
}

void* krMultiPatchProperty::GetPropertyUndoStruct()
{
    std::vector<S_UndoPatch> records;
    for (const auto& part : m_parts)
        records.push_back(*part->GetUndoPatchStruct());
    // UndoProperty uses the part index as position in this list, so the records are sorted by it.
    std::stable_sort(
        records.begin(), records.end(),
        [](const S_UndoPatch& a, const S_UndoPatch& b) { return a.partIndex < b.partIndex; });
    return MakeUndoSnapshot(std::move(records));
}

void krMultiPatchProperty::UndoProperty(void* snapshot)
{
    // A snapshot that yields no record list leaves the patch as it is, and the owner is not
    // notified.
    const auto* records = UndoSnapshotValue<std::vector<S_UndoPatch>>(snapshot);
    if (!records)
        return;
    for (const auto& part : m_parts)
    {
        const int index = part->GetPartIndex();
        // A part whose index has no record keeps its patch: with two records, a part of index 2 is
        // left alone.
        if (index >= 0 && static_cast<size_t>(index) < records->size())
            part->SetFromUndoStruct((*records)[static_cast<size_t>(index)]);
    }
    // The owner binds what follows the patch (a fixture's parameters) as after an edit.
    if (gxObjectWithProperties* owner = GetOwnerObject())
        owner->PropertyChanged(GetName());
}

void krMultiPatchProperty::PrintInfo()
{
    const wxString text = "Name: " + GetName() + ", Label: " + GetLabel() + "\n";
    std::fputs(text.utf8_str(), stdout);
    for (const auto& part : m_parts)
        part->PrintInfo();
}
