#include "krNewTabRunner.h"

#include "KorvidObjects/krGlobals.h"

#include <wx/intl.h>

namespace
{
class krNoNewTabRunner : public krNewTabRunner
{
public:
    wxWindow* Run(wxWindow* /*parent*/) override
    {
        if (!m_said)
            krLogLine(wxString::Format(_("%s is not available in this version"), _("Add Tab")),
                      nullptr, false);
        m_said = true;
        return nullptr;
    }

private:
    bool m_said = false;
};

std::unique_ptr<krNewTabRunner>& InstalledRunner()
{
    static std::unique_ptr<krNewTabRunner> runner;
    return runner;
}
} // namespace

krNewTabRunner& krGetNewTabRunner()
{
    std::unique_ptr<krNewTabRunner>& runner = InstalledRunner();
    if (!runner)
        runner = std::make_unique<krNoNewTabRunner>();
    return *runner;
}

void krSetNewTabRunner(std::unique_ptr<krNewTabRunner> runner)
{
    InstalledRunner() = std::move(runner);
}
