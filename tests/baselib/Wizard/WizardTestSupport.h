#pragma once

#include "TestSupport.h"
#include "Wizard/gxWizard.h"
#include "Wizard/gxWizardPage.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/sizer.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace wizardTest
{
constexpr int FIRST = gxWIZARD_FIRST_PAGE_REQUEST;

// What a wizard was asked for and which pages came and went, kept outside the wizard so
// that pages destroyed with it can still write here.
struct PageLog
{
    std::vector<int> asked;     // ids given to GetNextPage, in call order
    std::vector<int> built;     // page ids as their constructors finished
    std::vector<int> destroyed; // page ids as their destructors ran

    long AskedFor(int id) const { return std::count(asked.begin(), asked.end(), id); }
    long Alive(int id) const
    {
        return std::count(built.begin(), built.end(), id) -
               std::count(destroyed.begin(), destroyed.end(), id);
    }
};

// A page with only its caption, counted in a log.
class CountingPage : public gxWizardPage
{
public:
    CountingPage(gxWizard* wizard, int id, gxWizardPage* previous, PageLog& log)
        : gxWizardPage(wizard, id, previous, wxString::Format("Page %d", id)), m_log(log)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        AddCaptionTo(sizer);
        SetSizer(sizer);
        m_log.built.push_back(id);
    }
    ~CountingPage() override { m_log.destroyed.push_back(GetPageId()); }

private:
    PageLog& m_log;
};

// A wizard whose flow the test writes as a function of the asking page's id.
class ScriptWizard : public gxWizard
{
public:
    using Factory = std::function<gxWizardPage*(ScriptWizard& wizard, int id, gxWizardPage* page)>;

    ScriptWizard(wxWindow* parent, PageLog& log, Factory factory,
                 const wxBitmap& bitmap = wxNullBitmap)
        : gxWizard(parent, "Test wizard", bitmap), m_log(log), m_factory(std::move(factory))
    {
    }

    gxWizardPage* GetNextPage(int id, gxWizardPage* page) override
    {
        m_log.asked.push_back(id);
        return m_factory(*this, id, page);
    }

private:
    PageLog& m_log;
    Factory m_factory;
};

// Destroys a wizard as its callers do, then lets the pending deletion happen.
inline void DestroyWizard(gxWizard* wizard)
{
    wizard->Destroy();
    wxTheApp->ProcessIdle();
}

// Runs the wizard for real and calls drive once the run has started; a wizard that drive
// leaves open is cancelled and fails the test, so no test can hang on it.
inline bool RunDriven(gxWizard* wizard, std::function<void()> drive)
{
    // The test hook lets a modal dialog run for real when its answer is wxID_NONE.
    krTest::ModalAnswers::Push(wxID_NONE);
    wizard->CallAfter([wizard, drive] {
        drive();
        if (wizard->IsModal())
        {
            ADD_FAILURE() << "the wizard was left running";
            wizard->EndModal(wxID_CANCEL);
        }
    });
    return wizard->Run();
}

// Clicks one of the wizard's own buttons (wxID_FORWARD, wxID_BACKWARD, wxID_CANCEL).
inline void Press(wxWindow* wizard, int id)
{
    wxWindow* button = wizard->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Delivers a key event to a window; true when a handler took it.
inline bool SendKey(wxWindow* target, wxEventType type, int keyCode)
{
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    event.SetId(target->GetId());
    event.SetEventObject(target);
    return target->GetEventHandler()->ProcessEvent(event);
}

// Delivers the command event a control sends when the user changes it.
inline void SendCommand(wxWindow* control, wxEventType type, int value = 0)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
}

// The first child window of the given class, or null.
template <class T>
T* FindChild(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    }
    return nullptr;
}

// A wizard whose first page (6001) is the page under test, followed by counting page 6002.
class PageTest : public testing::Test
{
protected:
    using Make = std::function<gxWizardPage*(gxWizard* wizard, gxWizardPage* previous)>;

    void TearDown() override { Reset(); }

    // Builds the chain as Run would; an earlier wizard of the test goes first.
    template <class Page>
    Page* First(const Make& make)
    {
        Reset();
        m_wizard = new ScriptWizard(
            nullptr, m_log,
            [this, make](ScriptWizard& wizard, int id, gxWizardPage* page) -> gxWizardPage* {
                if (id == FIRST)
                    return make(&wizard, page);
                if (id == 6001)
                {
                    if (onSuccessorAsked)
                        onSuccessorAsked();
                    return new CountingPage(&wizard, 6002, page, m_log);
                }
                return nullptr;
            });
        return static_cast<Page*>(m_wizard->GetNextPage(FIRST, nullptr));
    }

    // How often the page under test asked again for its successor after it was built.
    long Rebuilds() const { return m_log.AskedFor(6001) - 1; }

    void Reset()
    {
        if (m_wizard)
            DestroyWizard(m_wizard);
        m_wizard = nullptr;
        m_log = PageLog();
    }

    PageLog m_log;
    ScriptWizard* m_wizard = nullptr;
    std::function<void()> onSuccessorAsked;
};
} // namespace wizardTest
