// The File menu's import of chosen sections of another show file into the show in memory.
#include "krMainFrame.h"

#include "Dialogs/krSelectItemsDialog.h"
#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxPool.h"
#include "krImportFileWizardRunner.h"
#include "krShowFile.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

namespace
{
// The boxes of the choice in the order shown, each with the section of the show file it
// imports. The other sections are never imported.
struct ImportChoice
{
    const char* label;
    const char* section;
};

const ImportChoice kImportChoices[] = {
    {wxTRANSLATE("Universes"), "Universes"}, {wxTRANSLATE("Network Items"), "NetworkItems"},
    {wxTRANSLATE("Fixtures"), "Fixtures"},   {wxTRANSLATE("Groups"), "Groups"},
    {wxTRANSLATE("Layouts"), "Layouts"},     {wxTRANSLATE("Tools"), "Tools"},
    {wxTRANSLATE("Scenes"), "Scenes"},       {wxTRANSLATE("DrawObjects"), "DrawObjects"},
};

// The sections whose boxes the user left ticked, with the loaders of the show's own table.
bool ChooseSections(wxWindow* parent, krShowSections& all, krShowSections* chosen)
{
    wxArrayString labels;
    for (const ImportChoice& choice : kImportChoices)
        labels.Add(wxGetTranslation(choice.label));
    krSelectItemsDialog dialog(parent, labels);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const std::vector<bool> ticked = dialog.GetTicked();
    for (size_t i = 0; i < ticked.size(); ++i)
    {
        const krShowSection* section = ticked[i] ? all.Find(kImportChoices[i].section) : nullptr;
        if (section)
            chosen->Set(*section);
    }
    return true;
}
} // namespace

void krMainFrame::OnImport(wxCommandEvent& /*event*/)
{
    krShowSections chosen;
    if (!ChooseSections(this, *m_showSections, &chosen))
        return;
    wxString path;
    if (!m_showFileChooser->Choose(this, _("Open import file"), m_currentShowPath,
                                   _("Korvid v4 settings(*.krl)|*.krl"),
                                   wxFD_OPEN | wxFD_FILE_MUST_EXIST, &path) ||
        path.empty())
        return;
    wxXmlDocument document;
    const krShowFile::ReadResult result = krShowFile::Read(path, document);
    // The version and the read-only mark of the file are not examined: any show file imports.
    if (result != krShowFile::ReadResult::ok && result != krShowFile::ReadResult::wrongVersion)
    {
        wxMessageBox(krShowFile::DescribeFailure(result, path), _("Error"), wxOK | wxCENTRE, this);
        return;
    }
    g_Pool->GeneratePoolMultiChangeEvent();
    chosen.Load(document.GetRoot(), nullptr);
    g_Pool->GeneratePoolMultiChangeEndEvent(false);
}

void krMainFrame::OnFileImport(wxCommandEvent& /*event*/)
{
    krImportFileWizardRunner& wizard = krGetImportFileWizardRunner();
    const int answer = wizard.Run(this);
    if (answer == krImportFileWizardRunner::kNotAvailable)
        SayNotAvailable(_("Import Patch"));
    else if (answer == wxID_OK)
        wizard.Import();
}
