#pragma once

#include "../../baselib/Wizard/WizardTestSupport.h"
#include "TestSupport.h"

#include "Wizards/krFixtureWizard.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <vector>

namespace fixtureWizardTest
{
// Works the pages of a running fixture wizard as the user does: controls are set and the
// events they send when the user changes them are delivered; the wizard's own buttons are
// pressed.
class FixtureWizardDriver
{
public:
    explicit FixtureWizardDriver(krFixtureWizard& wizard) : m_wizard(wizard) {}

    krFixtureWizard& Wizard() const { return m_wizard; }
    gxWizardPage& Page() const { return *static_cast<gxWizardPage*>(m_wizard.GetCurrentPage()); }
    // The shown page's id; 0 once the run has ended.
    int PageId() const
    {
        auto* page = static_cast<gxWizardPage*>(m_wizard.GetCurrentPage());
        return page ? page->GetPageId() : 0;
    }

    void Next() const { wizardTest::Press(&m_wizard, wxID_FORWARD); }
    void Back() const { wizardTest::Press(&m_wizard, wxID_BACKWARD); }
    void Cancel() const { wizardTest::Press(&m_wizard, wxID_CANCEL); }

    // The entry of the radio box on the page.
    void Radio(int index) const
    {
        auto* radio = wizardTest::FindChild<wxRadioBox>(&Page());
        ASSERT_NE(radio, nullptr) << "no radio box on page " << PageId();
        radio->SetSelection(index);
        wizardTest::SendCommand(radio, wxEVT_RADIOBOX, index);
    }
    std::vector<wxString> RadioEntries() const
    {
        std::vector<wxString> entries;
        if (auto* radio = wizardTest::FindChild<wxRadioBox>(&Page()))
            for (unsigned i = 0; i < radio->GetCount(); ++i)
                entries.push_back(radio->GetString(i));
        return entries;
    }

    // The entry of that text in the drop-down list on the page.
    void Choose(const wxString& entry) const
    {
        auto* choice = wizardTest::FindChild<wxChoice>(&Page());
        ASSERT_NE(choice, nullptr) << "no list on page " << PageId();
        const int index = choice->FindString(entry, true);
        ASSERT_NE(index, wxNOT_FOUND) << "no entry \"" << entry << "\"";
        choice->SetSelection(index);
        wizardTest::SendCommand(choice, wxEVT_CHOICE, index);
    }
    std::vector<wxString> ChoiceEntries() const
    {
        std::vector<wxString> entries;
        if (auto* choice = wizardTest::FindChild<wxChoice>(&Page()))
            for (const wxString& entry : choice->GetStrings())
                entries.push_back(entry);
        return entries;
    }
    wxString ChoiceShown() const
    {
        auto* choice = wizardTest::FindChild<wxChoice>(&Page());
        return choice ? choice->GetStringSelection() : wxString();
    }

    // On the search page: the search text, the search timer's tick, then the row of the
    // narrowed list.
    void Search(const wxString& text, long row) const
    {
        auto* box = wizardTest::FindChild<wxSearchCtrl>(&Page());
        auto* list = wizardTest::FindChild<wxListCtrl>(&Page());
        ASSERT_TRUE(box && list) << "no search page: " << PageId();
        box->SetValue(text);
        wxTimer tick(&Page());
        tick.Notify();
        ASSERT_LT(row, list->GetItemCount()) << "search \"" << text << "\"";
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // The page's text field (the first field of a page that has two).
    void Text(const wxString& text) const
    {
        auto* field = dynamic_cast<wxTextCtrl*>(Page().FindWindow(gxWIZARD_CONTROL_ID));
        ASSERT_NE(field, nullptr) << "no text field on page " << PageId();
        field->SetValue(text);
    }
    wxString TextShown() const
    {
        auto* field = dynamic_cast<wxTextCtrl*>(Page().FindWindow(gxWIZARD_CONTROL_ID));
        return field ? field->GetValue() : wxString("(none)");
    }

    // The page's spin control: the number of fixtures, or the ID.
    void Spin(int value) const
    {
        auto* spin = wizardTest::FindChild<wxSpinCtrl>(&Page());
        ASSERT_NE(spin, nullptr) << "no spin control on page " << PageId();
        spin->SetValue(value);
        wizardTest::SendCommand(spin, wxEVT_TEXT);
    }
    int SpinShown() const
    {
        auto* spin = wizardTest::FindChild<wxSpinCtrl>(&Page());
        return spin ? spin->GetValue() : -1;
    }

    // Every static text of the page, the page text among them.
    std::vector<wxString> Texts() const
    {
        std::vector<wxString> texts;
        for (wxWindow* child : Page().GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                texts.push_back(text->GetLabel());
        return texts;
    }

private:
    krFixtureWizard& m_wizard;
};

// The fixture wizard shown modally, or null.
inline krFixtureWizard* OpenFixtureWizard()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* wizard = dynamic_cast<krFixtureWizard*>(window))
            if (wizard->IsModal())
                return wizard;
    return nullptr;
}

// Works the fixture wizard that opens next with drive once it is shown; a wizard that drive
// leaves open fails the test and is cancelled.
inline void DriveFixtureWizardWhenShown(const std::function<void(FixtureWizardDriver&)>& drive)
{
    // The test hook lets a modal dialog run for real when its answer is wxID_NONE.
    krTest::ModalAnswers::Push(wxID_NONE);
    wxTheApp->CallAfter([drive] {
        krFixtureWizard* wizard = OpenFixtureWizard();
        if (!wizard)
        {
            ADD_FAILURE() << "no fixture wizard open";
            return;
        }
        FixtureWizardDriver driver(*wizard);
        drive(driver);
        if (wizard->IsModal())
        {
            ADD_FAILURE() << "the wizard was left running on page " << driver.PageId();
            wizard->EndModal(wxID_CANCEL);
        }
    });
}

// Runs the program's runner and works its wizard with drive; the wizard is gone when this
// returns.
inline krFixtureWizardResult
RunFixtureWizard(bool editing, const wxString& title,
                 const std::function<void(FixtureWizardDriver&)>& drive)
{
    DriveFixtureWizardWhenShown(drive);
    krFixtureWizardResult result = krMakeFixtureWizardRunner()->Run(nullptr, editing, title);
    wxTheApp->ProcessIdle();
    return result;
}
} // namespace fixtureWizardTest
