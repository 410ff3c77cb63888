/*
 * Turns messages into rows and keeps the list window in step with them. Text arrives through
 * AddToLog, directly or from the sink installed at program start, is split into lines, stored in
 * m_rows with sender, kind and time, and then shown by the list, which reads the same m_rows.
 * Whatever changes the rows must call ShowRows afterwards. Create has to succeed before rows are
 * added or cleared, since it makes the list.
 */
#include "krLog.h"

#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxObjectWithProperties.h"
#include "krAlertSound.h"
#include "krLogList.h"
#include "krTextExport.h"

#include <wx/datetime.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/thread.h>
#include <wx/translation.h>

krLog* g_Log = nullptr;

namespace
{
// Looks at g_Log on each call, so the sink can be installed before a pane exists and stay
// installed after it is gone; without a pane the line is dropped here.
void AddToProgramLog(const wxString& text, gxObjectWithProperties* sender, bool alert)
{
    if (g_Log)
        g_Log->AddToLog(text, sender, alert);
}

// krLogLine's lines go to the program's log pane while there is one.
[[maybe_unused]] const krLogSink s_replacedLogSink = krSetLogSink(AddToProgramLog);
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(krLog, wxPanel);

krLog::krLog() = default;

krLog::krLog(wxWindow* parent, wxWindowID id, const wxString& name)
{
    Create(parent, id, name);
}

krLog::~krLog()
{
    // The list reads m_rows, which goes before the base class destroys the children.
    DestroyChildren();
    // Cleared only if it still points here, so destroying one pane does not unhook another that
    // was set meanwhile.
    if (g_Log == this)
        g_Log = nullptr;
}

bool krLog::Create(wxWindow* parent, wxWindowID id, const wxString& name)
{
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE, name))
        return false;
    vuRorozer4AriveZavavu::SetBackgroundColor(this);
    vuRorozer4AriveZavavu::SetForegroundColor(this);

    // The list keeps a reference to m_rows rather than a copy, so this pane must outlive it.
    m_list = new krLogList(this, m_rows);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND);
    SetSizer(sizer);

    m_alertSound = krAlertSound::FromResources("logAlert.wav");
    m_fileChooser = std::make_unique<krShowFileChooser>();

    Bind(wxEVT_CONTEXT_MENU, &krLog::OnContextMenu, this);
    Bind(wxEVT_MENU, &krLog::OnClear, this, ID_CLEAR_LOG);
    Bind(wxEVT_MENU, &krLog::OnExport, this, ID_EXPORT_LOG);
    return true;
}

void krLog::AddToLog(const wxString& text, gxObjectWithProperties* sender, bool alert)
{
    wxASSERT_MSG(wxIsMainThread(), "the log is used on the user-interface thread only");
    // Returns before the sound as well. A text of a single line feed is not empty: it adds one
    // blank row.
    if (text.empty())
        return;
    // The time is formatted once per message, so all its lines carry the same one.
    m_rows.AddLines(GetMessageArray(text), GetSenderName(sender), GetSenderType(sender),
                    wxDateTime::Now().Format("%c"));
    m_list->ShowRows();
    if (alert && g_UseLogSound)
        PlaySound();
}

void krLog::Clear()
{
    m_rows.Clear();
    m_list->ShowRows();
}

void krLog::PlaySound()
{
    if (m_alertSound)
        m_alertSound->Play();
}

bool krLog::IsAlertSoundLoaded() const
{
    return m_alertSound && m_alertSound->IsLoaded();
}

bool krLog::ExportToFile(const wxString& chosenPath) const
{
    return m_rows.WriteToFile(GetExportPath(chosenPath));
}

// "a\n\nb" gives "a", "" and "b"; "a\n" gives just "a", because start then equals the length and
// no rest is added.
wxArrayString krLog::GetMessageArray(const wxString& text)
{
    wxArrayString lines;
    size_t start = 0;
    for (size_t feed = text.find('\n'); feed != wxString::npos; feed = text.find('\n', start))
    {
        lines.Add(text.Mid(start, feed - start));
        start = feed + 1;
    }
    if (start < text.length())
        lines.Add(text.Mid(start));
    return lines;
}

wxString krLog::GetSenderName(gxObjectWithProperties* sender)
{
    return sender ? sender->GetPropertyStringByName("GenericName") : wxString();
}

wxString krLog::GetSenderType(gxObjectWithProperties* sender)
{
    if (!sender)
        return wxString();
    // A "Network Item" whose item type is "Node" is shown as "Node"; with "Unknown" or no item
    // type it stays "Network Item".
    const wxString description = sender->GetPropertyStringByName("GenericDescription");
    if (description != "Network Item")
        return description;
    const wxString itemType = sender->GetPropertyStringByName("GenericItem Type");
    return itemType.empty() || itemType == "Unknown" ? description : itemType;
}

// Applying this twice changes nothing, which matters because OnExport hands it to the file chooser
// and ExportToFile applies it again.
wxString krLog::GetExportPath(const wxString& chosenPath)
{
    return krTextExportPath(chosenPath);
}

std::unique_ptr<wxMenu> krLog::CreateContextMenu()
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_CLEAR_LOG, _("Clear Log"));
    menu->Append(ID_EXPORT_LOG, _("Export Log"));
    return menu;
}

void krLog::OnContextMenu(wxContextMenuEvent&)
{
    const std::unique_ptr<wxMenu> menu = CreateContextMenu();
    // PopupMenu returns only after the menu has closed, so the local pointer may own the menu. The
    // chosen command reaches OnClear or OnExport through the bindings made in Create.
    PopupMenu(menu.get());
}

void krLog::OnClear(wxCommandEvent&)
{
    Clear();
}

void krLog::OnExport(wxCommandEvent&)
{
    wxString path;
    if (krChooseFileToWrite(*m_fileChooser, this, _("Save log as"), wxString(),
                            _("Korvid v4 log(*.txt)|*.txt"), GetExportPath, &path))
        ExportToFile(path);
}

void krLog::SetFileChooser(std::unique_ptr<krShowFileChooser> chooser)
{
    m_fileChooser = std::move(chooser);
}
