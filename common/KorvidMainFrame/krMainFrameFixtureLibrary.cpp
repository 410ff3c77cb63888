/*
 * Creates the fixture library, passes the menu's update and GDTF import on to it, and deletes it.
 * The window owns the library through m_fixtureLibrary, while g_FixtureLibrary is a plain pointer
 * to the same object for other code. The commands do nothing while no library exists.
 */
#include "krMainFrame.h"

#include "Dialogs/krSettingsDialog.h"
#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

void krMainFrame::CreateFixtureLibrary()
{
    // The callback can run with no settings dialog, hence the test inside.
    krFixtureLibrary::SetPathUpdater([this] {
        if (m_settingsDialog)
            m_settingsDialog->UpdatePath();
    });
    m_fixtureLibrary = std::make_unique<krFixtureLibrary>(this);
    g_FixtureLibrary = m_fixtureLibrary.get();
    g_FixtureLibrary->SetDialogHandler(&m_dialogHandler);
    // What Init reads, without its offer of a missing library: that waits for the window.
    g_FixtureLibrary->LoadParameterTypes();
    g_FixtureLibrary->LoadTests();
}

void krMainFrame::OfferFixtureLibrary()
{
    if (m_fixtureLibrary)
        m_fixtureLibrary->SearchForLibrary(g_LibraryLocation);
}

void krMainFrame::ClearLibraryFixtures()
{
    if (m_fixtureLibrary)
        m_fixtureLibrary->ClearLibFixtures();
}

void krMainFrame::DeleteFixtureLibrary()
{
    // The global goes first, so it does not point to a library being destroyed. The path updater
    // captures this window and is held by the class, not the object, so it has to be emptied
    // separately.
    g_FixtureLibrary = nullptr;
    m_fixtureLibrary.reset();
    krFixtureLibrary::SetPathUpdater({});
}

void krMainFrame::OnUpdateLibrary(wxCommandEvent& /*event*/)
{
    if (m_fixtureLibrary)
        m_fixtureLibrary->UpdateFixtureLibrary(this, &m_dialogHandler, false, false);
}

void krMainFrame::OnImportGDTF(wxCommandEvent& /*event*/)
{
    wxArrayString paths;
    if (!m_fixtureLibrary || !m_showFileChooser->ChooseFiles(this, _("Select GDTF file(s)"),
                                                             "GDTF file(*.gdtf)|*.gdtf", &paths))
        return;
    for (const wxString& path : paths)
        m_fixtureLibrary->ImportGDTF(path);
}
