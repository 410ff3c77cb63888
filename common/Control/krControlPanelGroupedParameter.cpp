#include "krControlPanelGroupedParameter.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(krControlPanelGroupedParameter, krControlPanelParameter);

namespace
{
// An action no parameter answers: what a fade-out is to a group.
constexpr int kNoAction = -1;

// What a cell widget shows of its cell: the take-over value (or where its fade goes), else the
// lock value; -1 when the cell holds neither.
int ShownCellValue(const krFixtureParameter* parameter)
{
    if (!parameter)
        return -1;
    if (parameter->GetControlledValue(krLAYER_TAKE_OVER) != -1)
    {
        const int target = parameter->GetTakeOverFadeTarget();
        return target != -1 ? target : parameter->GetControlledValue(krLAYER_TAKE_OVER);
    }
    return parameter->GetControlledValue(krLAYER_LOCK);
}
} // namespace

krControlPanelGroupedParameter::krControlPanelGroupedParameter(wxWindow* window,
                                                               gxLibFixture* fixture, wxString name,
                                                               wxWindow* fixturePanel)
    : krControlPanelParameter(window, nullptr, nullptr, -2),
      m_fixturePanel(dynamic_cast<krFixturePanelHost*>(fixturePanel)),
      m_groupName(std::move(name)),
      m_libFixture(fixture)
{
    m_name = "All " + m_groupName;
    if (!fixture)
        return;
    for (int i = 0; i < fixture->GetParameterCount(); ++i)
    {
        gxLibParameter* parameter = fixture->GetParameter(i);
        if (IsGroupCell(parameter))
            m_groupParameters.push_back(parameter);
    }
    if (!m_groupParameters.empty())
        m_coarse = m_groupParameters.front();
}

bool krControlPanelGroupedParameter::IsGroupCell(const gxLibParameter* parameter) const
{
    return parameter && parameter->matrixCell && parameter->name == m_groupName;
}

bool krControlPanelGroupedParameter::IsShowAll() const
{
    return !m_groupParameters.empty() && m_groupParameters.front()->showAll;
}

wxSizer* krControlPanelGroupedParameter::CreatePanelSizer(wxPanel* host)
{
    if (!m_coarse || !host)
        return nullptr;
    m_host = host;
    m_outer = new wxBoxSizer(wxVERTICAL);
    CreatePanel(m_outer, host);
    return m_outer;
}

void krControlPanelGroupedParameter::CreatePanel(wxBoxSizer* outer, wxPanel* host)
{
    m_outer = outer;
    m_host = host;
    outer->Add(krControlPanelParameter::CreatePanelSizer(host), 1, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_showAllBox = new wxCheckBox(host, wxID_ANY, wxEmptyString);
    m_showAllBox->SetValue(IsShowAll());
    m_showAllBox->Bind(wxEVT_CHECKBOX, &krControlPanelGroupedParameter::OnShowAll, this);
    row->Add(m_showAllBox, 0, wxALIGN_CENTER_VERTICAL);
    auto* label = new wxStaticText(host, kStaticTextId, _("Show All ") + m_groupName);
    vuRorozer4AriveZavavu::SetForegroundColor(label);
    label->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    outer->Add(row, 0);

    m_cellBox = new wxStaticBoxSizer(wxVERTICAL, host, wxEmptyString);
    if (IsShowAll())
        CreateAllParamters();
    outer->Add(m_cellBox, 0, wxEXPAND | wxALL, 5);

    if (IsShowAll())
        UpdateAllGroupedParameters();
    else
        outer->Hide(m_cellBox);
}

void krControlPanelGroupedParameter::CreateAllParamters()
{
    if (m_cellsCreated || !m_cellBox || !m_host)
        return;
    m_cellsCreated = true;
    // A cell's fine channel, which follows it in the library, moves with it rather than as a
    // cell of its own.
    int number = 1;
    for (size_t i = 0; i < m_groupParameters.size(); ++i)
    {
        gxLibParameter* parameter = m_groupParameters[i];
        if (parameter->fine)
            continue;
        gxLibParameter* next = i + 1 < m_groupParameters.size() ? m_groupParameters[i + 1]
                                                                : nullptr;
        auto cell = std::make_unique<krControlPanelParameter>(
            m_host, parameter, next && next->fine ? next : nullptr, number++);
        m_cellBox->Add(cell->CreatePanelSizer(m_host), 0, wxEXPAND);
        m_cells.push_back(std::move(cell));
    }
}

void krControlPanelGroupedParameter::OnShowAll(wxCommandEvent& /*event*/)
{
    if (!m_showAllBox || m_groupParameters.empty())
        return;
    CreateAllParamters();
    const bool on = m_showAllBox->GetValue();
    m_groupParameters.front()->showAll = on;
    if (on)
        ShowShownFixtureValues();
    m_outer->Show(m_cellBox, on);
    LayOutPages();
}

void krControlPanelGroupedParameter::ShowShownFixtureValues()
{
    krFixture* fixture = m_fixturePanel ? m_fixturePanel->GetFixture() : nullptr;
    for (const auto& cell : m_cells)
    {
        const int value =
            fixture ? ShownCellValue(fixture->GetFixtureParameter(cell->GetCoarseParameter())) : -1;
        if (value != -1)
            cell->SetToValue(value, nullptr);
        cell->OnUpdateUI(false);
    }
}

void krControlPanelGroupedParameter::LayOutPages()
{
    if (m_fixturePanel)
        m_fixturePanel->UpdateCPSizers();
    else if (m_host)
        m_host->Layout();
}

void krControlPanelGroupedParameter::UpdateAllGroupedParameters()
{
    for (const auto& cell : m_cells)
    {
        cell->SetToValue(m_value, nullptr);
        cell->OnUpdateUI(true);
    }
}

void krControlPanelGroupedParameter::SetDefault()
{
    krControlPanelParameter::SetDefault();
    for (const auto& cell : m_cells)
    {
        cell->SetDefault();
        cell->OnUpdateUI(true);
    }
}

void krControlPanelGroupedParameter::Release()
{
    krControlPanelParameter::Release();
    for (const auto& cell : m_cells)
    {
        cell->Release();
        cell->OnUpdateUI(true);
    }
}

void krControlPanelGroupedParameter::SetToCurrentValue(krFixture* fixture, wxPanel* host)
{
    krControlPanelParameter::SetToCurrentValue(fixture, host);
    for (const auto& cell : m_cells)
    {
        cell->SetToCurrentValue(fixture, host);
        cell->OnUpdateUI(true);
    }
}

void krControlPanelGroupedParameter::OnSliderUpdate(wxCommandEvent& event)
{
    if (event.GetId() != kSliderId)
        return;
    krControlPanelParameter::OnSliderUpdate(event);
    UpdateAllGroupedParameters();
}

void krControlPanelGroupedParameter::OnChoice(wxCommandEvent& event)
{
    krControlPanelParameter::OnChoice(event);
    UpdateAllGroupedParameters();
}

void krControlPanelGroupedParameter::OnButton(wxCommandEvent& event)
{
    krControlPanelParameter::OnButton(event);
    for (const auto& cell : m_cells)
    {
        if (cell->IsControlled() && !m_controlled)
            cell->Release();
        else if (!cell->IsControlled() && m_controlled)
            cell->SetDefault();
        cell->OnUpdateUI(true);
    }
}

void krControlPanelGroupedParameter::SetTakeOverValue(int value)
{
    SendValue([this](const gxLibParameter* p) { return IsGroupCell(p); }, value);
}

void krControlPanelGroupedParameter::SetTakeOverAction(int action)
{
    SendAction([this](const gxLibParameter* p) { return IsGroupCell(p); },
               action == kFadeOut ? kNoAction : action);
}
