#pragma once

#include "KorvidObjects/krFixtureWizardRunner.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "Wizard/gxWizard.h"

#include <wx/arrstr.h>

#include <memory>

class gxLibFixture;
class wxWizardEvent;

// Leads the user from a fixture type of g_FixtureLibrary, picked from lists or found by a
// search, to a template fixture with its name and, when adding, the number of fixtures, the
// first ID, the patch text and a group name. It adds nothing to the pool: the caller reads the
// results after a run that ended with wxID_OK. The replacing form asks only for the type and
// the name. Finish is refused, with a message, while the chosen type is one the library does
// not hold. User-interface thread only.
class krFixtureWizard : public gxWizard
{
public:
    // The pages, numbered in the order of the flow's definition, not the order shown.
    enum PageId
    {
        kSelectionPage = 6001,
        kManufacturerPage,
        kTypePage,
        kModePage,
        kSearchPage,
        kNamePage,
        kPatchPage,
        kIDPage,
        kGroupPage
    };
    // Page 6001: pick from lists, or search.
    enum Selection
    {
        kPick,
        kSearch
    };

    krFixtureWizard(wxWindow* parent, bool replace);
    ~krFixtureWizard() override;

    gxWizardPage* GetNextPage(int id, gxWizardPage* page) override;

    // Writes the first ID into the template and hands it over; null once handed over.
    std::unique_ptr<krFixture> GetFixture();
    // The first ID proposed: 1 without fixtures in g_Pool, otherwise the highest fixture ID
    // raised to a multiple of 10, plus 1.
    static int GetNextFreeID();

    int GetCount() const { return m_count; }
    const wxString& GetPatchText() const { return m_patchText.GetValue(); }
    const wxString& GetGroupName() const { return m_groupName.GetValue(); }

    // The mode name of a mode entry ("Split (3+3)" gives "Split"): the text before its last
    // blank, empty without one.
    static wxString ModeFromEntry(const wxString& entry);

private:
    // The text of the patch page: the hint, then for two or more parts "Patch " and each
    // part's name, ", " between.
    static wxString PatchPageText(const wxArrayString& partNames);

    gxWizardPage* MakeSelectionPage(gxWizardPage* previous);
    gxWizardPage* MakeSearchPage(gxWizardPage* previous);
    gxWizardPage* MakeManufacturerPage(gxWizardPage* previous);
    gxWizardPage* AfterManufacturer(gxWizardPage* previous);
    gxWizardPage* AfterType(gxWizardPage* previous);
    gxWizardPage* AfterMode(gxWizardPage* previous);
    gxWizardPage* AfterSearch(gxWizardPage* previous);
    gxWizardPage* AfterName(gxWizardPage* previous);
    gxWizardPage* MakePatchPage(gxWizardPage* previous);
    gxWizardPage* MakeGroupPage(gxWizardPage* previous);
    gxWizardPage* MakeNamePage(gxWizardPage* previous);

    // The template's texts for the chosen manufacturer, type and mode; its name becomes the
    // type.
    void WriteChoiceToTemplate();
    // The library's definition of the chosen manufacturer, type and mode, or null.
    gxLibFixture* ChosenLibFixture() const;
    // Why the run may not finish on this page, or empty when it may.
    wxString RefusalOnFinish(const gxWizardPage& page) const;
    wxString RefusalOfIDs() const;
    void OnPageChanging(wxWizardEvent& event);

    std::unique_ptr<krFixture> m_fixture;
    int m_selection = kSearch;
    int m_fixtureID = 1;
    int m_count = 1;
    bool m_replace;
    wxString m_libraryString;
    wxString m_manufacturer;
    wxString m_type;
    wxString m_mode = "-";
    int m_modeIndex = 0;
    wxArrayString m_manufacturerList;
    wxArrayString m_typeList;
    wxArrayString m_modeList;
    gxStringProperty m_patchText;
    gxStringProperty m_groupName;
};

// The program's fixture-wizard runner: creates krFixtureWizard (editing gives the replacing
// form), runs it and, after Finish, hands over the template, count, patch text and group name.
std::unique_ptr<krFixtureWizardRunner> krMakeFixtureWizardRunner();
