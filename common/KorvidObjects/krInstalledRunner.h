#pragma once

#include <memory>

class wxWindow;

// The one installed object of an interface the main window reaches a missing part of the
// program through (a wizard not built yet), or the program's own, Missing, while none is
// installed. Tests install doubles. User-interface thread only.
template <class Interface, class Missing>
class krInstalledRunner
{
public:
    static Interface& Get()
    {
        static Missing missing;
        return Installed() ? *Installed() : missing;
    }
    // Null puts the program's own back.
    static void Set(std::unique_ptr<Interface> runner) { Installed() = std::move(runner); }

private:
    static std::unique_ptr<Interface>& Installed()
    {
        static std::unique_ptr<Interface> installed;
        return installed;
    }
};

// The program's own runner of a wizard that is not part of the program yet: Result's answer
// says so. Args are the runner's arguments after the parent.
template <class Interface, class Result, class... Args>
class krWizardNotAvailable : public Interface
{
public:
    Result Run(wxWindow* /*parent*/, Args... /*arguments*/) override
    {
        Result result;
        result.answer = Result::kNotAvailable;
        return result;
    }
};
