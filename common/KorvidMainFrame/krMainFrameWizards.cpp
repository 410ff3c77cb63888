#include "krMainFrame.h"

#include "Control/krControlPanelFixtureTest.h"
#include "Control/krControlPanelScene.h"
#include "Control/krControlSubPanel.h"
#include "TabPanel/krNewTabRunner.h"
#include "Wizards/krDrawObjectWizard.h"
#include "Wizards/krFixtureWizard.h"
#include "Wizards/krNewTabWizard.h"
#include "Wizards/krSceneWizard.h"

void krMainFrame::InstallWizardsAndPanels()
{
    krSetFixtureWizardRunner(krMakeFixtureWizardRunner());
    krSetSceneWizardRunner(krMakeSceneWizardRunner());
    krSetDrawObjectWizardRunner(krMakeDrawObjectWizardRunner());
    krSetNewTabRunner(krMakeNewTabRunner());
    krSetFixtureTestPageMaker(krMakeFixtureTestPage);
    krSetControlSubPanelMaker(krControlSubPanelKind::Scene, krMakeControlPanelScene);
}
