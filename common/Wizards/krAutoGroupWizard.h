#pragma once

#include "Object/gxObjectWithProperties.h"
#include "Wizard/gxWizard.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class krGroup;

// Builds fixture groups from the fixtures of g_Pool: one per fixture kind (manufacturer, type
// and mode), per location, or per kind at each location, as the user ticks; existing groups are
// kept, refilled by name or removed first. Each group holds the IDs of the fixtures a filter
// over the pool selects. The caller runs it and calls CreateGroups after a run that ends with
// wxID_OK. User-interface thread only.
class krAutoGroupWizard : public gxWizard
{
public:
    enum PageId
    {
        kCriteriaPage = gxWIZARD_FIRST_PAGE_REQUEST + 1,
        kReplaceModePage
    };
    // Bits of the criteria.
    enum Criterion
    {
        kSameKind = 1 << 0,
        kSameLocation = 1 << 1,
        kSameKindAtLocation = 1 << 2
    };
    enum ReplaceMode
    {
        kKeepGroups = 0,
        kReplaceSameName = 1,
        kRemoveAllGroups = 2
    };

    explicit krAutoGroupWizard(wxWindow* parent);

    gxWizardPage* GetNextPage(int pageId, gxWizardPage* current) override;

    // Creates, refills or removes the groups of g_Pool as the criteria and the replace mode
    // say; nothing when no criterion is ticked.
    void CreateGroups();
    // Creates the group of the fixtures that pass the filter, named name + " (<count>x)", or
    // refills the group of existingGroups with that name when existingNames holds it. Every "+"
    // of the filter is taken as text; its values come with their other separators escaped
    // (EscapeFilterValue).
    void AddGroupsWithFilter(const wxString& name, const wxString& filter,
                             const wxArrayString& existingNames,
                             const gxObjectWithPropertiesPool* existingGroups);
    // The first group of the list whose "Name" equals name exactly, or null.
    static krGroup* GetGroupByName(const wxString& name, const gxObjectWithPropertiesPool* groups);

    // A value as a filter compares it once AddGroupsWithFilter has escaped every "+": a ","
    // and a backslash that would escape the separator after the value are kept as text.
    static wxString EscapeFilterValue(const wxString& value);

    int GetCriteria() const { return m_criteria; }
    int GetReplaceMode() const { return m_replaceMode; }

private:
    struct Kind
    {
        wxString manufacturer;
        wxString type;
        wxString mode;

        bool operator==(const Kind& other) const
        {
            return manufacturer == other.manufacturer && type == other.type && mode == other.mode;
        }
    };

    // Fills the lists with the groups that existing groups may be refilled from, or removes
    // every group, as the replace mode says.
    void PrepareExistingGroups(gxObjectWithPropertiesPool& groups, wxArrayString& names);
    void RemoveAllGroups();
    // The distinct kinds of the fixtures, in order of first occurrence; with a location only
    // those of the fixtures whose own "Location" text equals it.
    static std::vector<Kind> KindsOf(const gxObjectWithPropertiesPool& fixtures,
                                     const wxString* location = nullptr);
    // The distinct trimmed, non-empty locations of the fixtures, in order of first occurrence.
    static wxArrayString LocationsOf(const gxObjectWithPropertiesPool& fixtures);
    static wxString KindFilter(const Kind& kind);

    int m_replaceMode = kKeepGroups;
    int m_criteria = kSameKind | kSameKindAtLocation;
};
