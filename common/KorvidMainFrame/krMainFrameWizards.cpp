/*
 * Registers the wizards, the new-tab runner, the fixture test page, the scene sub panel and the
 * web page view with the setters of the modules that use them. Runners are made here and handed
 * over, while the page and panel makers are passed as functions to be called later.
 */
#include "krMainFrame.h"

#include "Control/krControlPanelFixtureTest.h"
#include "Control/krControlPanelScene.h"
#include "Control/krControlSubPanel.h"
#include "KorvidObjects/krGlobals.h"
#include "TabPanel/krNewTabRunner.h"
#include "TabPanel/krTabPanel.h"
#include "Webview/krWebview.h"
#include "Wizards/krDrawObjectWizard.h"
#include "Wizards/krFixtureWizard.h"
#include "Wizards/krNewTabWizard.h"
#include "Wizards/krSceneWizard.h"

namespace
{
// A device's web page opens as the flex tab of the main tab panel.
void ShowWebPageTab(const wxString& url, const wxString& title)
{
    // Without a main window or its tab panel, the page is silently not opened.
    krTabPanel* panel = g_MainFrame ? g_MainFrame->GetMainTabPanel() : nullptr;
    if (panel)
        panel->AddTab(new krWebview(panel, -1, url, title), wxString(), krTabPanel::kFlex);
}
} // namespace

void krMainFrame::InstallWizardsAndPanels()
{
    krSetFixtureWizardRunner(krMakeFixtureWizardRunner());
    krSetSceneWizardRunner(krMakeSceneWizardRunner());
    krSetDrawObjectWizardRunner(krMakeDrawObjectWizardRunner());
    krSetNewTabRunner(krMakeNewTabRunner());
    krSetFixtureTestPageMaker(krMakeFixtureTestPage);
    krSetControlSubPanelMaker(krControlSubPanelKind::Scene, krMakeControlPanelScene);
    krSetWebPageShower(ShowWebPageTab);
}
