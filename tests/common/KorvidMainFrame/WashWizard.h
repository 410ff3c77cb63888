#pragma once

#include "../KorvidObjects/Fixtures/FixtureLibraryText.h"
#include "TestSupport.h"

#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "KorvidObjects/krFixtureWizardRunner.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxPool.h"

#include <wx/filename.h>

#include <memory>
#include <vector>

namespace mainFrameTest
{
// The fixture wizard's answer: a template of the test library's six-channel wash named "Wash"
// with the first ID, three of them patched on from universe 1 address 1, grouped under the
// name when it is not empty. It keeps the windows it was opened over.
class WashWizard : public krFixtureWizardRunner
{
public:
    explicit WashWizard(unsigned int firstID = 1, const wxString& groupName = wxEmptyString)
        : m_firstID(firstID), m_groupName(groupName)
    {
    }

    krFixtureWizardResult Run(wxWindow* parent, bool /*editing*/,
                              const wxString& /*title*/) override
    {
        parents.push_back(parent);
        krFixtureWizardResult result;
        result.answer = krFixtureWizardResult::kOk;
        result.fixture = std::make_unique<krFixture>();
        result.fixture->ManufacturerProperty().SetValue("Test");
        result.fixture->TypeProperty().SetValue("Wash");
        result.fixture->ModeProperty().SetValue("Basic");
        result.fixture->NameProperty().SetValue("Wash");
        result.fixture->IDProperty().SetValue(m_firstID);
        result.fixture->SetLibFixture(g_FixtureLibrary->GetLibFixture("Test", "Wash", "Basic"));
        result.count = 3;
        result.patchText = "1.1";
        result.groupName = m_groupName;
        return result;
    }

    std::vector<wxWindow*> parents;

private:
    unsigned int m_firstID;
    wxString m_groupName;
};

// The library file where the preferences look for it.
inline void PutLibrary()
{
    wxFileName::Mkdir(wxFileName(g_LibraryLocation).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    krTest::WriteBytes(g_LibraryLocation, krTest::FixtureLibraryText());
}

// The pool's objects of the kind, in pool order.
template <class Kind>
std::vector<Kind*> Pooled()
{
    std::vector<Kind*> objects;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
        if (auto* kind = dynamic_cast<Kind*>(object))
            objects.push_back(kind);
    return objects;
}
} // namespace mainFrameTest
