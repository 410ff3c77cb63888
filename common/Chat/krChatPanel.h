#pragma once

#include "List/gxListLetterKeys.h"
#include "Socket/krZyrnetSocket.h"
#include "krChatRepeatFilter.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class krAlertSound;
class krShowFileChooser;
class wxButton;
class wxContextMenuEvent;
class wxListCtrl;
class wxMenu;
class wxTextCtrl;
struct tZyrChatPacket;

class krChatPanel;

// The program's one chat pane; set by the main window while it exists.
extern krChatPanel* g_ChatPanel;

// Talk between running copies of the program on one network. A message typed here is
// broadcast over ZYR-Net and shown in every other copy's pane with the sender's account name;
// while someone types, the others see a "Typing.." row for that name; "Call" makes every other
// copy's pane flash red and white for three seconds. Rows live only in the pane; the user can
// clear them and export them as text.
//
// User-interface thread only: button, text and timer events, and the ZYR-Net dispatcher's
// calls (GlobalPaneHandlers).
class krChatPanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(krChatPanel);

public:
    enum
    {
        // The context menu's commands.
        ID_CLEAR = 6000,
        ID_EXPORT = 6001,
        ID_SEND = 6002,
        ID_CALL = 6003,
        ID_FLASH_TIMER = 6004
    };
    enum Column
    {
        COLUMN_TIME,
        COLUMN_SENDER,
        COLUMN_MESSAGE
    };

    static constexpr int kTimerIntervalMs = 300;
    static constexpr int kFlashMs = 3000;
    static constexpr int kTypingCountdownMs = 1000;
    static const char* const kTypingText;

    // The text colours of the rows.
    static wxColour OwnColour() { return wxColour(255, 0, 0); }
    static wxColour ReceivedColour() { return wxColour(0, 255, 0); }
    static wxColour TypingColour() { return wxColour(255, 255, 255); }

    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // For creation by class name; Create builds the pane.
    krChatPanel();
    // socket: the ZYR-Net socket the pane sends through; not owned, may be null (then nothing
    // is sent).
    krChatPanel(wxWindow* parent, wxWindowID id, krZyrnetSocket* socket);
    ~krChatPanel() override;
    krChatPanel(const krChatPanel&) = delete;
    krChatPanel& operator=(const krChatPanel&) = delete;
    bool Create(wxWindow* parent, wxWindowID id, krZyrnetSocket* socket);

    // What the ZYR-Net socket hands to g_ChatPanel while there is one: chat packets to
    // HandleChatPacket, calls to Call.
    static krZyrnetSocket::Handlers GlobalPaneHandlers();

    // A received chat packet of length bytes from sender (host order): a typing notice goes to
    // HandleTypingPacket; a message is shown in green with the sender's name (its dotted
    // address when the name is empty), unless it is a repeat of one shown within the last
    // minute (krChatRepeatFilter), and plays the alert sound. A packet too short to hold its
    // kind is dropped.
    void HandleChatPacket(const uint8_t* packet, size_t length, unsigned int sender);
    // Typing: a white "Typing.." row for a name that has none; stopped: that row goes.
    void HandleTypingPacket(const tZyrChatPacket& packet);
    // Starts the call flash (kFlashMs), also again during a flash.
    void Call();
    // Sends the input's text with the next message counter and shows it in red as "Me";
    // nothing for an empty input.
    void SendMessage();
    // The typing notice: typing, or stopped typing.
    void SendTyping(bool typing);
    // Appends a row with the local time and scrolls it into view.
    void AddMessage(const wxString& message, const wxString& sender, const wxColour& colour);
    // Deletes the uppermost "Typing.." row of the name; the name leaves the typing names
    // either way. True when a row was deleted.
    bool RemoveLastTypingMessageFrom(const wxString& name);
    // Plays the alert sound asynchronously when it is loaded and no sound is playing.
    void PlaySound();
    // Asks for a file ("Save chat as") and writes the rows there.
    void Export();
    // Writes every row from the top as "Time Sender Message" lines to the chosen path, with
    // ".txt" appended when it does not end so. False when the file could not be written;
    // nothing is shown.
    bool ExportToFile(const wxString& chosenPath) const;

    // "Clear" (ID_CLEAR) and "Export" (ID_EXPORT).
    static std::unique_ptr<wxMenu> CreateContextMenu();

    // Where Export asks for the file; tests answer it.
    void SetFileChooser(std::unique_ptr<krShowFileChooser> chooser);
    // The clock that times repeats; tests give their own (default: steady_clock).
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    wxListCtrl* GetList() const { return m_list; }
    wxTextCtrl* GetInput() const { return m_input; }
    wxTimer& GetFlashTimer() { return m_flashTimer; }
    int GetFlashTime() const { return m_flashTime; }
    int GetMessageCounter() const { return m_messageCounter; }
    int GetTypingCountdown() const { return m_typingCountdown; }
    const wxArrayString& GetTypingNames() const { return m_typingNames; }
    bool IsAlertSoundLoaded() const;
    // The cell's text; empty outside the rows.
    wxString GetCell(long row, Column column) const;

private:
    void OnSend(wxCommandEvent& event);
    void OnCall(wxCommandEvent& event);
    void OnTyping(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnContextMenuResult(wxCommandEvent& event);
    // One tick of the call flash, then of the own typing countdown.
    void Flash();
    void CountDownTyping();
    void SetPaneBackground(const wxColour& colour);

    wxListCtrl* m_list = nullptr;
    std::unique_ptr<gxListLetterKeys> m_listLetterKeys;
    wxTextCtrl* m_input = nullptr;
    wxTimer m_flashTimer;
    int m_flashTime = 0;
    int m_messageCounter = -1;
    int m_typingCountdown = 0;
    wxArrayString m_typingNames;
    krZyrnetSocket* m_socket = nullptr;
    std::unique_ptr<krAlertSound> m_alertSound;
    std::unique_ptr<krShowFileChooser> m_fileChooser;
    krChatRepeatFilter m_repeats;
    Clock m_clock = [] { return std::chrono::steady_clock::now(); };

    wxDECLARE_EVENT_TABLE();
};
