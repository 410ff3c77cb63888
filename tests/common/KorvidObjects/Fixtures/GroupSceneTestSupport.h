#pragma once

#include "KorvidObjects/krFixtureServices.h"
#include "KorvidObjects/krSceneWizardRunner.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace krTest
{
// Gives the scene one record of these values for the fixture ID, as a show file holds it.
inline void LoadSceneRecord(krScene& scene, int fixtureID, const std::vector<int>& values)
{
    wxXmlNode element(wxXML_ELEMENT_NODE, "Scene");
    auto* list = new wxXmlNode(wxXML_ELEMENT_NODE, "SceneFixtures");
    element.AddChild(list);
    auto* record = new wxXmlNode(wxXML_ELEMENT_NODE, "SceneFixture");
    list->AddChild(record);
    record->AddAttribute("ID", wxString::Format("%d", fixtureID));
    record->AddAttribute("ParameterCount", wxString::Format("%d", static_cast<int>(values.size())));
    for (size_t i = 0; i < values.size(); ++i)
        record->AddAttribute(wxString::Format("Val%d", static_cast<int>(i + 1)),
                             wxString::Format("%d", values[i]));
    scene.LoadExtraXmlInformation(&element);
}

// The windows' services as a script: each question is answered with the next answer (none
// left: cancelled); questions, warnings and "not available" words are recorded.
class FixtureServicesDouble : public krFixtureServices
{
public:
    struct Question
    {
        wxWindow* parent;
        wxString title;
        wxString prompt;
        wxString proposed;
    };

    bool AskForText(wxWindow* parent, const wxString& title, const wxString& prompt,
                    wxString* text) override
    {
        questions.push_back({parent, title, prompt, *text});
        if (answers.empty())
            return false;
        const wxString answer = answers.front();
        answers.erase(answers.begin());
        if (answer.empty())
            return false;
        *text = answer;
        return true;
    }
    void ShowWarning(wxWindow* parent, const wxString& caption, const wxString& message) override
    {
        warnings.push_back({parent, caption, message});
    }
    void SayNotAvailable(const wxString& command) override { notAvailable.push_back(command); }
    void ShowOnPlanTab(gxCanvasObjectWithProperties* object, const wxString& name) override
    {
        shown.emplace_back(object, name);
    }

    struct Warning
    {
        wxWindow* parent;
        wxString caption;
        wxString message;
    };

    // An empty answer cancels.
    std::vector<wxString> answers;
    std::vector<Question> questions;
    std::vector<Warning> warnings;
    std::vector<wxString> notAvailable;
    std::vector<std::pair<gxCanvasObjectWithProperties*, wxString>> shown;
};

// The scene wizard as a script: records its calls and answers with answer; on OK it runs
// record on the scene it was given, or hands over the scene made by make.
class SceneRunnerDouble : public krSceneWizardRunner
{
public:
    struct Call
    {
        wxWindow* parent;
        krScene* scene;
        int scope;
    };

    krSceneWizardResult Run(wxWindow* parent, krScene* scene, int scope) override
    {
        calls.push_back({parent, scene, scope});
        krSceneWizardResult result;
        result.answer = answer;
        if (answer != krSceneWizardResult::kOk)
            return result;
        if (scene && record)
            record(*scene);
        if (!scene && make)
            result.scene = make();
        return result;
    }

    krSceneWizardResult::Answer answer = krSceneWizardResult::kOk;
    std::function<void(krScene&)> record;
    std::function<std::unique_ptr<krScene>()> make;
    std::vector<Call> calls;
};

// Installs a runner double for the life of the object; the program's own comes back after.
class InstalledSceneRunner
{
public:
    InstalledSceneRunner()
    {
        auto runner = std::make_unique<SceneRunnerDouble>();
        double_ = runner.get();
        krSetSceneWizardRunner(std::move(runner));
    }
    ~InstalledSceneRunner() { krSetSceneWizardRunner(nullptr); }
    InstalledSceneRunner(const InstalledSceneRunner&) = delete;
    InstalledSceneRunner& operator=(const InstalledSceneRunner&) = delete;

    SceneRunnerDouble& operator*() { return *double_; }
    SceneRunnerDouble* operator->() { return double_; }

private:
    SceneRunnerDouble* double_;
};
} // namespace krTest
