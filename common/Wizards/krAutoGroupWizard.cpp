/*
 * Creates fixture groups from what the fixtures have in common: kind, location or both. The wizard
 * pages are given m_criteria and m_replaceMode to fill, and CreateGroups acts on them. It first
 * deals with the groups already there, then collects the distinct kinds and locations, and for
 * each one builds a filter text that AddGroupsWithFilter runs against g_Pool to find the members.
 * Values pass through EscapeFilterValue on their way into a filter, because commas and plus signs
 * separate conditions there.
 */
#include "krAutoGroupWizard.h"

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"
#include "Wizard/gxWizardPageCheckListBox.h"
#include "Wizard/gxWizardPageRadio.h"

#include <wx/bitmap.h>
#include <wx/intl.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace
{
const char* const kFixtureFilter = "GenericDescription==Fixture";
const char* const kGroupFilter = "GenericDescription==Group";

wxArrayString Translated(std::initializer_list<const char*> entries)
{
    wxArrayString translated;
    for (const char* entry : entries)
        translated.Add(wxGetTranslation(entry));
    return translated;
}

krFixture& AsFixture(gxObjectWithProperties* object)
{
    // Only the objects of the fixture filter come here.
    return *static_cast<krFixture*>(object);
}

wxString Trimmed(wxString text)
{
    text.Trim(true).Trim(false);
    return text;
}
} // namespace

krAutoGroupWizard::krAutoGroupWizard(wxWindow* parent)
    : gxWizard(parent, _("Auto Generate Groups"), wxBitmap(vuRorozer4AriveZavavu::GetLogo218()))
{
    SetPageSize(wxSize(400, -1));
}

// Chains the pages by the id of the current one: criteria first, then replace mode, then null as
// there is no further page. A new page needs its own case here.
gxWizardPage* krAutoGroupWizard::GetNextPage(int pageId, gxWizardPage* current)
{
    switch (pageId)
    {
    case gxWIZARD_FIRST_PAGE_REQUEST:
        return new gxWizardPageCheckListBox(
            this, kCriteriaPage, current, &m_criteria, _("Create groups with the same"),
            Translated({"Same Manufacturer/Type/Mode", "Same Location",
                        "Same Manufacturer/Type/Mode and Location"}),
            wxEmptyString);
    case kCriteriaPage:
        return new gxWizardPageRadio(
            this, kReplaceModePage, current, &m_replaceMode, _("Replace Mode"),
            Translated({"Keep all existing groups", "Replace groups with the same name",
                        "Remove all existing groups"}),
            wxEmptyString);
    default:
        return nullptr;
    }
}

// Needs the choices of both pages. The criteria are separate bits, so several can be set and each
// adds its own groups.
void krAutoGroupWizard::CreateGroups()
{
    // With no criterion chosen nothing happens at all, not even the removal of existing groups.
    // The helpers called next use g_Pool unchecked, so the null test has to come first.
    if (m_criteria == 0 || !g_Pool)
        return;
    gxObjectWithPropertiesPool existingGroups;
    wxArrayString existingNames;
    // Has to run before any group is added, as the removing mode would otherwise delete the new
    // groups too.
    PrepareExistingGroups(existingGroups, existingNames);

    gxObjectWithPropertiesPool fixtures;
    g_Pool->GetFilteredPool(&fixtures, kFixtureFilter);
    const wxArrayString locations = LocationsOf(fixtures);

    if (m_criteria & kSameKind)
    {
        for (const Kind& kind : KindsOf(fixtures))
            AddGroupsWithFilter("All " + kind.type + " " + kind.mode,
                                KindFilter(kind) + "," + kFixtureFilter, existingNames,
                                &existingGroups);
    }
    if (m_criteria & kSameLocation)
    {
        for (const wxString& location : locations)
            AddGroupsWithFilter("All Fixtures at " + location,
                                "GenericLocation==" + EscapeFilterValue(location) + "," +
                                    kFixtureFilter,
                                existingNames, &existingGroups);
    }
    if (m_criteria & kSameKindAtLocation)
    {
        for (const wxString& location : locations)
        {
            for (const Kind& kind : KindsOf(fixtures, &location))
                AddGroupsWithFilter(location + " " + kind.type + " " + kind.mode,
                                    KindFilter(kind) + ",GenericLocation==" +
                                        EscapeFilterValue(location) + "," + kFixtureFilter,
                                    existingNames, &existingGroups);
        }
    }
}

// Fills both lists only when groups of the same name are to be replaced. They stay empty in the
// other modes, so AddGroupsWithFilter then finds no group to reuse.
void krAutoGroupWizard::PrepareExistingGroups(gxObjectWithPropertiesPool& groups,
                                              wxArrayString& names)
{
    if (m_replaceMode == kRemoveAllGroups)
    {
        RemoveAllGroups();
        return;
    }
    if (m_replaceMode != kReplaceSameName)
        return;
    g_Pool->GetFilteredPool(&groups, kGroupFilter);
    for (gxObjectWithProperties* object : groups)
    {
        if (auto* group = dynamic_cast<krGroup*>(object))
            names.Add(group->NameProperty().GetValue());
    }
}

void krAutoGroupWizard::RemoveAllGroups()
{
    gxObjectWithPropertiesPool groups;
    g_Pool->GetFilteredPool(&groups, kGroupFilter);
    // The start and end events bracket the removals as one bulk change and have to stay paired.
    // The loop runs over the filtered list, not over the pool it removes from.
    g_Pool->GeneratePoolMultiChangeEvent();
    for (gxObjectWithProperties* group : groups)
        g_Pool->Remove(group, true, false, true);
    g_Pool->GeneratePoolMultiChangeEndEvent(false);
}

// Finds the members with the filter, then either updates an existing group of the same full name
// or adds a new one.
void krAutoGroupWizard::AddGroupsWithFilter(const wxString& name, const wxString& filter,
                                            const wxArrayString& existingNames,
                                            const gxObjectWithPropertiesPool* existingGroups)
{
    if (!g_Pool)
        return;
    wxString literalPlus = filter;
    // Each plus sign in the filter comes from a value, since the fixed parts contain none, so all
    // are escaped here: "A+B" becomes "A\+B". EscapeFilterValue leaves them alone, or they would
    // be escaped twice.
    literalPlus.Replace("+", "\\+");
    gxObjectWithPropertiesPool members;
    g_Pool->GetFilteredPool(&members, literalPlus);
    wxArrayInt fixtureIDs;
    for (gxObjectWithProperties* member : members)
    {
        if (auto* fixture = dynamic_cast<krFixture*>(member))
            fixtureIDs.Add(static_cast<int>(fixture->IDProperty().GetValue()));
    }
    // The count is part of the name that is compared: four members give "All Fixtures at Stage
    // (4x)", and a group named with "(3x)" does not match it.
    const wxString fullName = name + wxString::Format(" (%dx)", static_cast<int>(members.size()));

    krGroup* group = nullptr;
    if (existingNames.Index(fullName, true) != wxNOT_FOUND)
        group = GetGroupByName(fullName, existingGroups);
    if (group)
    {
        // The group object stays in the pool and only its member list is replaced.
        group->m_FixtureIDs = fixtureIDs;
        return;
    }
    krGroup::AddToPool(fullName, fixtureIDs);
}

// Returns the first group with exactly this name, or null when there is none or no list was given.
krGroup* krAutoGroupWizard::GetGroupByName(const wxString& name,
                                           const gxObjectWithPropertiesPool* groups)
{
    if (!groups)
        return nullptr;
    for (gxObjectWithProperties* object : *groups)
    {
        auto* group = dynamic_cast<krGroup*>(object);
        if (group && group->NameProperty().GetValue() == name)
            return group;
    }
    return nullptr;
}

wxString krAutoGroupWizard::EscapeFilterValue(const wxString& value)
{
    // The filter reads a backslash as an escape only right before "," or "+", and drops just
    // that one backslash: a backslash inside the value stays as it is, one before an escaped
    // separator keeps its own place, and one that ends the value is parted from the following
    // separator by a blank, which the filter trims off the value.
    wxString escaped;
    for (const wxUniChar c : value)
    {
        // For example, "Left, rear" becomes "Left\, rear", so the comma does not end the
        // condition.
        if (c == ',')
            escaped << '\\';
        escaped << c;
    }
    if (escaped.EndsWith("\\"))
        escaped << ' ';
    return escaped;
}

// Lists each combination of manufacturer, type and mode once, in the order the fixtures come; a
// location limits it to the fixtures there. Ten fixtures of two kinds give two entries, hence two
// groups.
std::vector<krAutoGroupWizard::Kind>
krAutoGroupWizard::KindsOf(const gxObjectWithPropertiesPool& fixtures, const wxString* location)
{
    std::vector<Kind> kinds;
    for (gxObjectWithProperties* object : fixtures)
    {
        krFixture& fixture = AsFixture(object);
        if (location && fixture.LocationProperty().GetValue() != *location)
            continue;
        Kind kind{fixture.ManufacturerProperty().GetValue(), fixture.TypeProperty().GetValue(),
                  fixture.ModeProperty().GetValue()};
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(std::move(kind));
    }
    return kinds;
}

wxArrayString krAutoGroupWizard::LocationsOf(const gxObjectWithPropertiesPool& fixtures)
{
    wxArrayString locations;
    for (gxObjectWithProperties* object : fixtures)
    {
        // Blanks around a location are dropped before comparing, so "Stage" and " Stage " give one
        // entry, and a blank location gives none. Case counts: "stage" would be a second entry.
        const wxString location = Trimmed(AsFixture(object).LocationProperty().GetValue());
        if (!location.empty() && locations.Index(location, true) == wxNOT_FOUND)
            locations.Add(location);
    }
    return locations;
}

// Builds the conditions for one kind without a trailing comma; callers append the comma and the
// fixture condition.
wxString krAutoGroupWizard::KindFilter(const Kind& kind)
{
    return "GenericMode==" + EscapeFilterValue(kind.mode) +
           ",GenericType==" + EscapeFilterValue(kind.type) +
           ",GenericManufacturer==" + EscapeFilterValue(kind.manufacturer);
}
