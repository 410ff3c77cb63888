#pragma once

#include "KorvidObjects/krFixtureServices.h"
#include "KorvidObjects/krSceneWizardRunner.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

namespace krTest
{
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
    void ShowWarning(wxWindow*, const wxString&, const wxString& message) override
    {
        warnings.push_back(message);
    }
    void SayNotAvailable(const wxString& command) override { notAvailable.push_back(command); }
    void ShowOnPlanTab(gxCanvasObjectWithProperties*, const wxString&) override {}

    // An empty answer cancels.
    std::vector<wxString> answers;
    std::vector<Question> questions;
    std::vector<wxString> warnings;
    std::vector<wxString> notAvailable;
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
