// The reports of the show: its summary ("Get File Info" and the head of the CSV export), the
// CSV export and the patch check.
#include "krMainFrame.h"
#include "krCsvExport.h"
#include "krMainFrameServices.h"
#include "krPatchCheck.h"
#include "krShowSummary.h"

#include "Dialogs/krListReportDialog.h"
#include "Dialogs/krSelectItemsDialog.h"
#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"
#include "Platform/krSafeFile.h"

#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>

namespace
{
// The blocks the user ticks in "Select Items"; false when the answer was not OK.
bool AskForCsvBlocks(wxWindow* parent, krCsvBlocks* blocks)
{
    // The order of these labels is the order of the ticks read below, and of the krCsvBlocks
    // fields filled from them. A new block needs its label, its tick index and its field at the
    // same position, or one tick would switch on another block.
    wxArrayString labels;
    for (const char* label : {"Include Summary", "Universes", "Network Items", "Fixtures"})
        labels.Add(wxGetTranslation(label));
    krSelectItemsDialog dialog(parent, labels);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Read only after OK, so a cancelled dialog leaves *blocks as it was. The indexes 0 to 3 need
    // one entry for each of the four labels.
    const std::vector<bool> ticked = dialog.GetTicked();
    *blocks = {ticked[0], ticked[1], ticked[2], ticked[3]};
    return true;
}

void ShowPatchErrors(wxWindow* parent, const wxArrayString& report)
{
    // The filler holds the report by reference. The report belongs to OnCheckPatch, so the filler
    // must not be kept beyond this call.
    krShowListReport(parent, _("Patch Errors"), _("The following patch errors were found:"),
                     wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL, [&report](wxListCtrl& list) {
                         list.InsertColumn(0, _("Error"), wxLIST_FORMAT_LEFT, 580);
                         for (const wxString& text : report)
                         {
                             // Inserting at the current item count appends, which keeps the errors
                             // in the order of the report. The returned row is the one to colour.
                             const long row = list.InsertItem(list.GetItemCount(), text);
                             list.SetItemTextColour(row,
                                                    vuRorozer4AriveZavavu::GetForegroundColor());
                         }
                     });
}
} // namespace

wxString krMainFrame::GetFileInfoString()
{
    return krShowSummary(*g_Pool->GetPool());
}

void krMainFrame::OnFileExport(wxCommandEvent& /*event*/)
{
    krCsvBlocks blocks;
    if (!AskForCsvBlocks(this, &blocks))
        return;
    // Cancelling either dialog ends the export before any report is built or file written.
    wxString path;
    if (!m_showFileChooser->Choose(this, _("Export file"), GetShowName() + ".csv",
                                   _("csv files(*.csv)|*.csv"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                                   &path))
        return;
    // The summary text is built only when its block is ticked.
    const wxString summary = blocks.summary ? GetFileInfoString() : wxString();
    const wxString text =
        krCsvReport(m_currentShowPath, blocks, summary, *g_Pool, g_UniverseList->GetPool());
    wxString error;
    // The report goes out as UTF-8 bytes. A failed write is shown with the path and the reason
    // that krWriteFileSafely left in error.
    if (!krWriteFileSafely(std::string(text.utf8_str()), path, &error))
        wxMessageBox(
            wxString::Format(_("The CSV file could not be written to '%s':\n%s"), path, error),
            _("Error"), wxOK | wxCENTRE, this);
}

void krMainFrame::OnCheckPatch(wxCommandEvent& /*event*/)
{
    const wxArrayString report = krCheckPatch(*g_Pool->GetPool(), g_UniverseList->GetPool());
    // An empty report means that no error was found. Only then does the short notice appear
    // instead of the list.
    if (report.empty())
        m_services->ShowNotice(_("Check Patch Result"), _("Patch is ok!"));
    else
        ShowPatchErrors(this, report);
}
