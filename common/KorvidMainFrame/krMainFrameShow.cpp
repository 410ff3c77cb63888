// The show the main window holds: opening, starting anew, saving and emptying it.
#include "krMainFrame.h"

#include "ConfigFile/gxXmlChildReader.h"
#include "Dialogs/krLoadingShowDialog.h"
#include "Dialogs/krSettingsStore.h"
#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "Log/krLog.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "Socket/krNetworkServices.h"
#include "krShellSteps.h"
#include "krShowFile.h"
#include "krZipBundle.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

#include <cstdio>

namespace
{
// Reports the same step to the dialog and to krShellStep. The last one of a load, for example,
// goes out as "open: 100 Loading Done", with the text in the user's language.
void ShowProgress(krLoadingShowDialog& dialog, int value, const wxString& text)
{
    dialog.UpdateProgress(value, text);
    krShellStep(wxString::Format("open: %d %s", value, text));
}
} // namespace

// Pauses the application and leaves it to each way out to resume it: StartNewShow for an empty
// path, the refusal branch for a file that cannot be read, and LoadSections for a load that goes
// through. A return added here has to do the same.
bool krMainFrame::OpenFile(const wxString& path)
{
    std::printf(" [ Opening File: %s ]\n", static_cast<const char*>(path.utf8_str()));
    std::fflush(stdout);
    PauseApplication(true);
    if (path.empty())
    {
        StartNewShow();
        return true;
    }

    const bool isBundle = path.EndsWith(".zip");
    // An ordinary file gets an empty result here, which is not used further on. A bundle that gave
    // no show file leaves showPath empty, and that counts as missing without trying to open
    // anything.
    const krZipBundle::Unpacked bundle = isBundle ? UnpackBundle(path) : krZipBundle::Unpacked();
    const wxString showPath = isBundle ? bundle.showFile : path;
    gxXmlChildReader file;
    const krShowFile::ReadResult result = showPath.empty() ? krShowFile::ReadResult::missing
                                                           : krShowFile::Open(showPath, file);
    // Nothing of the open show has been cleared yet, so after a refusal the user carries on with
    // it.
    if (result != krShowFile::ReadResult::ok)
    {
        // A bundle that could not be unpacked was reported where it was unpacked.
        if (!showPath.empty())
            wxMessageBox(krShowFile::DescribeFailure(result, showPath), _("Error"), wxOK | wxCENTRE,
                         this);
        PauseApplication(false);
        return false;
    }

    // A bundle whose show is refused leaves the library settings as they were.
    if (isBundle)
        UseBundleLibraries(bundle);
    // A recovery stands for the show file it was kept for: that file is the one saved.
    const bool recovery = krShowFile::IsRecovery(file.GetRoot());
    // For a recovery a.krl kept for b.krl, the current path becomes b.krl and the recovery path
    // a.krl, so saving writes b.krl and then removes a.krl. If the show was never saved, keptFor
    // is empty, the current path stays empty and saving asks for a name.
    const wxString keptFor = krShowFile::RecoveredFrom(file.GetRoot());
    // Must come before the recovery path is set, because it clears that path as well.
    ForgetShowState(recovery && !keptFor.empty() ? keptFor : path);
    m_currentShowPath = recovery ? keptFor : showPath;
    if (recovery)
        m_recoveryPath = showPath;
    m_readOnly = krShowFile::IsReadOnly(file.GetRoot());
    if (m_readOnly)
        wxMessageBox(_("This is a read only file. Nodes can't be programmed."), _("Message"),
                     wxOK | wxCENTRE, this);
    LoadDefaultLayout(0);
    // The old objects go before the sections are read, so that the two shows do not mix in the
    // pool.
    ClearShow();
    LoadSections(file);
    return true;
}

// Resets what is kept beside the pool. The objects themselves stay until ClearShow, so a caller
// that changes shows needs both.
void krMainFrame::ForgetShowState(const wxString& path)
{
    g_Log->Clear();
    m_placedFixtures = 0;
    m_placedUniverses = 0;
    m_placedNetworkItems = 0;
    g_UndoController->Clear();
    ClearToolList();
    g_FileName = path;
    m_savedShow.clear();
    m_recoveryPath.clear();
}

// Expects the current path and the recovery path to be set already, as the title, the file history
// and the saved text depend on them. It also ends the pause that OpenFile began.
void krMainFrame::LoadSections(gxXmlChildReader& file)
{
    krLoadingShowDialog dialog(this, m_currentShowPath, _("Loading Show"));
    dialog.Show();
    dialog.Raise();
    // Paired with the end event after the load, so that the two enclose all the pool changes made
    // by the sections. Keep both if steps are added between them.
    g_Pool->GeneratePoolMultiChangeEvent();
    // The show holds what the file holds: the file's sections are the show as saved. A recovery
    // has not been saved yet.
    m_showSections->Load(
        file,
        [&dialog](const krShowSection& section) {
            ShowProgress(dialog, section.progress, section.progressText);
        },
        m_recoveryPath.empty() ? &m_savedShow : nullptr);
    g_Pool->GeneratePoolMultiChangeEndEvent(false);

    SetFrameTitle();
    ShowProgress(dialog, 100, _("Loading Done"));
    dialog.Hide();
    // A recovery of a show never saved has no file of its own yet.
    if (!m_currentShowPath.empty())
        m_fileHistory.AddFileToHistory(m_currentShowPath);
    Refresh();
    PauseApplication(false);
    RefreshToolbar();
    UpdateToolbar();
}

void krMainFrame::StartNewShow()
{
    ForgetShowState(wxString());
    gxObjectWithPropertiesPool layouts;
    // Collected before anything is cleared, while the layouts are still in the pool. If there are
    // none, the question below is not asked and the default layout is loaded.
    g_Pool->GetFilteredPool(&layouts, "GenericDescription==Layout");
    ShowAllTools();
    if (!layouts.empty() && wxMessageBox(_("Keep Layouts?"), _("Layouts"),
                                         wxYES_NO | wxICON_QUESTION | wxCENTRE, this) == wxYES)
    {
        // The kept layouts leave the pool so that ClearShow does not reach them, and are put back
        // afterwards in the same order. Meanwhile only the local list points to them, so Remove
        // must leave the objects alive.
        for (gxObjectWithProperties* layout : layouts)
            g_Pool->Remove(layout, false, true, false);
        ClearShow();
        for (gxObjectWithProperties* layout : layouts)
            g_Pool->PushBack(layout, true, false);
    }
    else
    {
        ClearShow();
        LoadDefaultLayout(0);
    }
    m_currentShowPath.clear();
    SetFrameTitle();
    PauseApplication(false);
}

void krMainFrame::ClearShow()
{
    // The selection, the undo steps, the lists and the network let go of the objects before
    // krDeleteShowObjects runs. In the other order they could be left pointing at deleted objects.
    g_Pool->DeselectAll(true);
    g_UndoController->Clear();
    m_universeList->Clear();
    m_networkItemList->Clear();
    m_network->ClearZyrnetItems();
    m_network->ClearMANetConsoles();
    std::fputs("All Cleared\n", stdout);
    std::fflush(stdout);
    ShowAllTools();

    krDeleteShowObjects();
    m_showSections->ForgetKept();
    ClearLibraryFixtures();
}

bool krMainFrame::SaveFile(const wxString& path, bool readOnly)
{
    wxString target = path;
    // Asks only when the path has no file name, and cancelling changes nothing.
    if (!krShowFile::HasName(target) && !ChooseShowPath(_("Save file as"), "Korvid.krl", &target))
        return false;
    // Done before the document is built, so that the file references, the written file and the
    // paths recorded below all go by the same final name.
    target = krShowFile::WithExtension(target);

    std::unique_ptr<wxXmlDocument> document = BuildShowFor(target, readOnly);
    wxString error;
    if (!krShowFile::Write(*document, target, &error))
    {
        wxMessageBox(wxString::Format(_("The show could not be saved to '%s':\n%s"), target, error),
                     _("Error"), wxOK | wxCENTRE, this);
        // Returns before any state is updated, so the show keeps its old path, its recovery file
        // and its unsaved changes.
        return false;
    }
    // ContentText takes the document over, so this has to follow Write, which still needs it.
    m_savedShow = m_showSections->ContentText(std::move(document));
    g_FileName = target;
    m_currentShowPath = target;
    m_fileHistory.AddFileToHistory(target);
    SetFrameTitle();
    m_settingsStore->WriteLastShow(target);
    // What the recovery held is in the show file now.
    if (!m_recoveryPath.empty())
    {
        // Keeps a failed removal from raising a log message, since the show itself is saved by
        // now. The path is forgotten either way.
        wxLogNull quiet;
        wxRemoveFile(m_recoveryPath);
        m_recoveryPath.clear();
    }
    return true;
}

std::unique_ptr<wxXmlDocument> krMainFrame::BuildShowFor(const wxString& path, bool readOnly)
{
    // File references inside the show are written relative to the file's folder.
    const wxString previousFileName = g_FileName;
    // Swapped only while the document is built. Putting the old name back lets IsShowAsSaved build
    // a document just for comparison, and lets SaveFile fail, without changing the name in use.
    g_FileName = path;
    std::unique_ptr<wxXmlDocument> document = m_showSections->BuildDocument(readOnly);
    g_FileName = previousFileName;
    return document;
}

bool krMainFrame::IsShowAsSaved()
{
    // An empty saved text, as after a new show or an opened recovery, counts as not saved and
    // skips the rest. Otherwise the whole show is built again and compared as text, so each call
    // costs about as much as preparing a save.
    return !m_savedShow.empty() &&
           m_showSections->ContentText(BuildShowFor(m_currentShowPath, false)) == m_savedShow;
}

bool krMainFrame::ChooseShowPath(const wxString& caption, const wxString& defaultFile,
                                 wxString* path)
{
    // PartiallySave adds no extension of its own, so it relies on the rule passed along here.
    return krChooseFileToWrite(*m_showFileChooser, this, caption, defaultFile,
                               _("Korvid v4 settings(*.krl)|*.krl"), krShowFile::WithExtension,
                               path);
}

void krMainFrame::SetShowFileChooser(std::unique_ptr<krShowFileChooser> chooser)
{
    // The window owns the chooser and the previous one is destroyed here. Pass a real one, because
    // the file commands use it without checking for null.
    m_showFileChooser = std::move(chooser);
}
