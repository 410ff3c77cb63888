#pragma once

#include "krLogRows.h"

#include <wx/arrstr.h>
#include <wx/panel.h>

#include <memory>

class gxObjectWithProperties;
class krAlertSound;
class krLogList;
class krShowFileChooser;
class wxContextMenuEvent;
class wxMenu;

class krLog;

// The program's one log pane; set by the main window while it exists.
extern krLog* g_Log;

// The event log for the user: one row per line of a message, newest on top, with the object
// the message is about, its kind and the local time. The user can clear the rows and export
// them as a text file. Every row is kept for as long as the pane lives (not with the show).
//
// User-interface thread only: a worker thread hands its message to that thread first.
class krLog : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(krLog);

public:
    // The context menu's commands.
    enum
    {
        ID_CLEAR_LOG = 6000,
        ID_EXPORT_LOG = 6001
    };

    // For creation by class name; Create builds the pane.
    krLog();
    krLog(wxWindow* parent, wxWindowID id, const wxString& name = "Log");
    ~krLog() override;
    krLog(const krLog&) = delete;
    krLog& operator=(const krLog&) = delete;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& name = "Log");

    // Adds each line of the text as a row on top (the last line ends up uppermost), all with
    // the sender's name and kind (empty without a sender) and the same time. An alert plays
    // the alert sound when g_UseLogSound is set. An empty text adds nothing and plays nothing.
    void AddToLog(const wxString& text, gxObjectWithProperties* sender, bool alert);
    // Deletes every row.
    void Clear();
    // Plays the alert sound asynchronously when it is loaded and no sound is playing.
    void PlaySound();
    // Writes the rows, newest first, to the chosen path with ".txt" appended when it does not
    // end so (case-sensitive). False when the file could not be written; nothing is shown.
    bool ExportToFile(const wxString& chosenPath) const;

    // The lines of a message: split at line feeds; a piece before a line feed is a line even
    // when empty, the rest after the last line feed only when it is not empty.
    static wxArrayString GetMessageArray(const wxString& text);
    // The sender's "GenericName", empty without a sender or that property.
    static wxString GetSenderName(gxObjectWithProperties* sender);
    // The sender's "GenericDescription"; for a "Network Item" its Item Type instead, unless
    // that is "Unknown" or missing. Empty without a sender.
    static wxString GetSenderType(gxObjectWithProperties* sender);
    static wxString GetExportPath(const wxString& chosenPath);
    // "Clear Log" (ID_CLEAR_LOG) and "Export Log" (ID_EXPORT_LOG).
    static std::unique_ptr<wxMenu> CreateContextMenu();

    // Where "Export Log" asks for the file; tests answer it.
    void SetFileChooser(std::unique_ptr<krShowFileChooser> chooser);

    const krLogRows& GetRows() const { return m_rows; }
    krLogList* GetList() const { return m_list; }
    bool IsAlertSoundLoaded() const;

private:
    void OnContextMenu(wxContextMenuEvent& event);
    void OnClear(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);

    krLogRows m_rows;
    // Child window over m_rows; destroyed before the rows go.
    krLogList* m_list = nullptr;
    std::unique_ptr<krAlertSound> m_alertSound;
    std::unique_ptr<krShowFileChooser> m_fileChooser;
};
