#pragma once

#include "FixtureLibrary/gxLibParameter.h"
#include "krControlPanelParameter.h"

class gxLibFixture;
class wxBoxSizer;
class wxCheckBox;
class wxStaticBoxSizer;

// One widget for the matrix cells of a library fixture that share a parameter name, labelled
// "All " and the name: its slider, choice and button act on every same-named cell parameter of
// every selected fixture, matched by name, so that fixtures of other types with cells of that
// name follow too. "Show All" opens a box with an ordinary widget per cell ("Red 1", "Red 2",
// ...); whether it is open is kept on the group's first library parameter, for every fixture
// of the type and across rebuilds of the fixture panel. User-interface thread only.
class krControlPanelGroupedParameter : public krControlPanelParameter
{
    wxDECLARE_DYNAMIC_CLASS(krControlPanelGroupedParameter);

public:
    krControlPanelGroupedParameter() = default;
    // The group holds the fixture's matrix-cell parameters of exactly that name, in library
    // order. The fixture panel is the krFixturePanelHost that shows the widget.
    krControlPanelGroupedParameter(wxWindow* window, gxLibFixture* fixture, wxString name,
                                   wxWindow* fixturePanel);

    wxSizer* CreatePanelSizer(wxPanel* host) override;
    void SetDefault() override;
    void Release() override;
    void SetToCurrentValue(krFixture* fixture, wxPanel* host) override;
    void OnSliderUpdate(wxCommandEvent& event) override;
    void OnChoice(wxCommandEvent& event) override;
    void OnButton(wxCommandEvent& event) override;
    // To every same-named matrix cell of the selected fixtures.
    void SetTakeOverValue(int value) override;
    // Release, highlight and default; a group has no fade-out.
    void SetTakeOverAction(int action) override;

    // The group's controls, the "Show All" switch and the cell box, into the outer sizer.
    void CreatePanel(wxBoxSizer* outer, wxPanel* host);
    // Makes the cell widgets, once.
    void CreateAllParamters();
    void OnShowAll(wxCommandEvent& event);
    // Every cell widget shows the group's value as controlled.
    void UpdateAllGroupedParameters();

    const wxString& GetGroupName() const { return m_groupName; }
    const gxParameterList& GetGroupParameters() const { return m_groupParameters; }
    const krControlPanelParameterList& GetCellWidgets() const { return m_cells; }
    wxCheckBox* GetShowAllBox() const { return m_showAllBox; }
    wxStaticBoxSizer* GetCellBox() const { return m_cellBox; }
    bool IsShowAll() const;

private:
    // Whether the library parameter is a cell of the group's name.
    bool IsGroupCell(const gxLibParameter* parameter) const;
    // Every cell widget shows the value of its cell on the shown fixture, when it has one.
    void ShowShownFixtureValues();
    void LayOutPages();

    krFixturePanelHost* m_fixturePanel = nullptr;
    gxParameterList m_groupParameters;
    wxString m_groupName;
    gxLibFixture* m_libFixture = nullptr;
    wxCheckBox* m_showAllBox = nullptr;
    wxPanel* m_host = nullptr;
    wxBoxSizer* m_outer = nullptr;
    wxStaticBoxSizer* m_cellBox = nullptr;
    krControlPanelParameterList m_cells;
    bool m_cellsCreated = false;
};
