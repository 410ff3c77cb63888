/*
 * Shows a chat log with an input line, and exchanges messages, typing notices and calls through a
 * krZyrnetSocket. Incoming packets reach the panel through the handlers from GlobalPaneHandlers,
 * which look up g_ChatPanel each time, and end up as rows in the list. Outgoing text passes
 * through SendMessage, while text changes drive the typing notices. One repeating timer runs both
 * the background flash that a call starts and the countdown that ends a typing notice. The list
 * itself is the message store: export and removal of typing rows read its cells back.
 */
#include "krChatPanel.h"

#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "List/gxListCurrentRow.h"
#include "Log/krAlertSound.h"
#include "Log/krTextExport.h"
#include "Socket/krZyrNetBroadcast.h"
#include "krChatPacket.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <algorithm>
#include <cstdio>

// May be null; the socket handlers test it on every call.
krChatPanel* g_ChatPanel = nullptr;

// Serves both as the text shown and as the mark by which RemoveLastTypingMessageFrom recognises a
// typing row.
const char* const krChatPanel::kTypingText = "Typing..";

namespace
{
constexpr int kListMinHeight = 20;
constexpr int kLastCounter = 255;

// The order must match the Column values, because cells are written and read by those indexes.
// Titles are translated when the columns are added.
const struct
{
    const char* title;
    int width;
} kColumns[] = {{"Time", 65}, {"Sender", 115}, {"Message", 300}};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(krChatPanel, wxPanel);

wxBEGIN_EVENT_TABLE(krChatPanel, wxPanel)
    EVT_TIMER(krChatPanel::ID_FLASH_TIMER, krChatPanel::OnTimer)
    EVT_BUTTON(krChatPanel::ID_SEND, krChatPanel::OnSend)
    EVT_TEXT_ENTER(wxID_ANY, krChatPanel::OnSend)
    EVT_BUTTON(krChatPanel::ID_CALL, krChatPanel::OnCall)
    EVT_TEXT(wxID_ANY, krChatPanel::OnTyping)
    EVT_CONTEXT_MENU(krChatPanel::OnContextMenu)
    EVT_MENU(wxID_ANY, krChatPanel::OnContextMenuResult)
wxEND_EVENT_TABLE()

krChatPanel::krChatPanel() = default;

krChatPanel::krChatPanel(wxWindow* parent, wxWindowID id, krZyrnetSocket* socket)
{
    Create(parent, id, socket);
}

krChatPanel::~krChatPanel()
{
    // Another panel may have taken the global pointer, so it is cleared only if it still points
    // here.
    if (g_ChatPanel == this)
        g_ChatPanel = nullptr;
}

// Must succeed before the panel is used, as it creates the list and the input. Both are child
// windows, which wxWidgets destroys along with the panel.
bool krChatPanel::Create(wxWindow* parent, wxWindowID id, krZyrnetSocket* socket)
{
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE, "Chat"))
        return false;
    m_flashTimer.SetOwner(this, ID_FLASH_TIMER);
    m_socket = socket;
    m_fileChooser = std::make_unique<krShowFileChooser>();
    vuRorozer4AriveZavavu::SetBackgroundColor(this);
    vuRorozer4AriveZavavu::SetForegroundColor(this);

    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxBORDER_NONE);
    m_list->SetMinSize(wxSize(-1, kListMinHeight));
    m_listLetterKeys = std::make_unique<gxListLetterKeys>(*m_list);
    for (const auto& column : kColumns)
        m_list->AppendColumn(_(column.title), wxLIST_FORMAT_LEFT, column.width);
    vuRorozer4AriveZavavu::SetBackgroundColor(m_list);
    vuRorozer4AriveZavavu::SetForegroundColor(m_list);
    gxKeepACurrentRowForRightPresses(*m_list);

    // Without wxTE_PROCESS_ENTER the control would not raise the event that lets Enter send the
    // message.
    m_input = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_PROCESS_ENTER);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(m_input, 1);
    line->Add(new wxButton(this, ID_SEND, _("Send")));
    line->Add(new wxButton(this, ID_CALL, _("Call")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND);
    sizer->Add(line, 0, wxEXPAND);
    SetSizer(sizer);
    Layout();

    m_alertSound = krAlertSound::FromResources("chatAlert.wav");
    m_flashTimer.Start(kTimerIntervalMs);
    return true;
}

// The lambdas capture no panel, so the handlers can outlive it and then do nothing. The length
// test also keeps a negative length from becoming a huge size_t.
krZyrnetSocket::Handlers krChatPanel::GlobalPaneHandlers()
{
    krZyrnetSocket::Handlers handlers;
    handlers.chatPacket = [](const uint8_t* packet, int length, unsigned int sender) {
        if (g_ChatPanel && length > 0)
            g_ChatPanel->HandleChatPacket(packet, static_cast<size_t>(length), sender);
    };
    handlers.call = [] {
        if (g_ChatPanel)
            g_ChatPanel->Call();
    };
    return handlers;
}

void krChatPanel::HandleChatPacket(const uint8_t* packet, size_t length, unsigned int sender)
{
    tZyrChatPacket chat;
    if (!tZyrChatPacket::Unpack(packet, length, chat))
        return;
    // Typing notices branch off before the repeat check, so they neither count as repeats nor
    // change m_messageCounter.
    if (chat.kind != krZyrNetBroadcast::kChatMessage)
    {
        HandleTypingPacket(chat);
        return;
    }
    if (m_repeats.IsRepeat(chat.user, chat.counter, chat.text, m_clock()))
        return;
    // Own messages continue from the last counter received: after 41 arrives, the next one sent
    // carries 42.
    m_messageCounter = chat.counter;
    // A message without a user name is listed under the sender's IP address.
    const wxString name = chat.user.empty() ? krNetworkItem::UInt32ToIPString(sender) : chat.user;
    // The message takes the place of its sender's typing row, so that row goes first.
    if (m_typingNames.Index(name) != wxNOT_FOUND)
        RemoveLastTypingMessageFrom(name);
    AddMessage(chat.text.Strip(wxString::both), name, ReceivedColour());
    PlaySound();
}

void krChatPanel::HandleTypingPacket(const tZyrChatPacket& packet)
{
    // Every kind other than "typing" that gets here is treated as the end of typing.
    if (packet.kind != krZyrNetBroadcast::kChatTyping)
    {
        RemoveLastTypingMessageFrom(packet.user);
        return;
    }
    // Repeated notices from one name add no second row while the name is still listed.
    if (m_typingNames.Index(packet.user) != wxNOT_FOUND)
        return;
    AddMessage(kTypingText, packet.user, TypingColour());
    m_typingNames.Add(packet.user);
}

// Only sets the remaining flash time; the colour changes follow on timer ticks, and a further call
// restarts the full time.
void krChatPanel::Call()
{
    m_flashTime = kFlashMs;
}

void krChatPanel::SendMessage()
{
    std::fputs("Send Message!\n", stdout);
    const wxString text = m_input->GetValue();
    if (text.empty())
        return;
    // A text change like any other: the typing rule sees it.
    m_input->Clear();
    // The counter travels in one byte, so 255 is followed by 0.
    m_messageCounter = m_messageCounter >= kLastCounter ? 0 : m_messageCounter + 1;
    if (m_socket)
        m_socket->SendChatPacket(text, m_messageCounter);
    AddMessage(text, _("Me"), OwnColour());
    // Clearing the input has just run OnTyping, which restarted the countdown. Resetting it here,
    // after the clear, keeps the timer from sending a second stop notice later.
    m_typingCountdown = 0;
    SendTyping(false);
}

void krChatPanel::SendTyping(bool typing)
{
    std::printf("Send Typing: %d\n", typing ? 1 : 0);
    if (m_socket)
        m_socket->SendChatTypingPacket(typing);
}

void krChatPanel::AddMessage(const wxString& message, const wxString& sender,
                             const wxColour& colour)
{
    // Inserting at the item count appends the row and fills its first column, the time in the
    // locale's format.
    const long row = m_list->InsertItem(m_list->GetItemCount(), wxDateTime::Now().Format("%X"));
    m_list->SetItem(row, COLUMN_SENDER, sender);
    m_list->SetItem(row, COLUMN_MESSAGE, message);
    m_list->SetItemTextColour(row, colour);
    m_list->EnsureVisible(row);
}

// Searches from the top and deletes the first typing row under this name. Returns false if there
// is none, though the name is forgotten either way.
bool krChatPanel::RemoveLastTypingMessageFrom(const wxString& name)
{
    // The name leaves with its row, so that its next typing notice shows a row again.
    const int index = m_typingNames.Index(name);
    if (index != wxNOT_FOUND)
        m_typingNames.RemoveAt(static_cast<size_t>(index));
    for (long row = 0; row < m_list->GetItemCount(); ++row)
    {
        // Returning at once means the loop never goes on with row numbers shifted by the deletion.
        if (GetCell(row, COLUMN_SENDER) == name && GetCell(row, COLUMN_MESSAGE) == kTypingText)
            return m_list->DeleteItem(row);
    }
    return false;
}

void krChatPanel::PlaySound()
{
    if (m_alertSound)
        m_alertSound->Play();
}

bool krChatPanel::IsAlertSoundLoaded() const
{
    return m_alertSound && m_alertSound->IsLoaded();
}

void krChatPanel::Export()
{
    wxString path;
    if (krChooseFileToWrite(*m_fileChooser, this, _("Save chat as"), "Korvid v4 chat",
                            _("Korvid v4 chat(*.txt)|*.txt"), krTextExportPath, &path))
        ExportToFile(path);
}

// Writes one line per row, with time, sender and message separated by spaces, and returns whether
// writing succeeded. The path goes through krTextExportPath here too, so direct callers get the
// same treatment as the dialog.
bool krChatPanel::ExportToFile(const wxString& chosenPath) const
{
    wxString text;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
    {
        text += GetCell(row, COLUMN_TIME) + " " + GetCell(row, COLUMN_SENDER) + " " +
                GetCell(row, COLUMN_MESSAGE) + "\n";
    }
    return krWriteTextFile(krTextExportPath(chosenPath), text);
}

std::unique_ptr<wxMenu> krChatPanel::CreateContextMenu()
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_CLEAR, _("Clear"));
    menu->Append(ID_EXPORT, _("Export"));
    return menu;
}

// Takes ownership and replaces the chooser made in Create, which Export dereferences; it must
// therefore not be null.
void krChatPanel::SetFileChooser(std::unique_ptr<krShowFileChooser> chooser)
{
    m_fileChooser = std::move(chooser);
}

// A row outside the list gives an empty string.
wxString krChatPanel::GetCell(long row, Column column) const
{
    if (row < 0 || row >= m_list->GetItemCount())
        return wxString();
    return m_list->GetItemText(row, column);
}

void krChatPanel::OnSend(wxCommandEvent&)
{
    SendMessage();
}

void krChatPanel::OnCall(wxCommandEvent&)
{
    if (m_socket)
        m_socket->SendCall();
}

// Only the first change after a pause sends a notice. Each further change just restarts the
// countdown, so steady typing does not send one packet per key.
void krChatPanel::OnTyping(wxCommandEvent&)
{
    if (m_typingCountdown == 0)
        SendTyping(true);
    m_typingCountdown = kTypingCountdownMs;
}

void krChatPanel::OnTimer(wxTimerEvent&)
{
    Flash();
    CountDownTyping();
}

// Alternates white and red on each tick while time remains. The tick that brings the time to 0
// keeps the theme colour chosen at the start, which ends the flash.
void krChatPanel::Flash()
{
    wxColour colour = vuRorozer4AriveZavavu::GetBackgroundColor();
    if (m_flashTime > 0)
    {
        m_flashTime = std::max(0, m_flashTime - kTimerIntervalMs);
        if (m_flashTime > 0)
            colour = GetBackgroundColour() == *wxWHITE ? *wxRED : *wxWHITE;
    }
    SetPaneBackground(colour);
}

void krChatPanel::SetPaneBackground(const wxColour& colour)
{
    // An idle pane is not repainted at every tick.
    if (colour == GetBackgroundColour())
        return;
    SetBackgroundColour(colour);
    m_list->SetBackgroundColour(colour);
    Refresh();
}

// Sends the stop notice once, on the tick where the countdown reaches 0 or passes it; the early
// return keeps idle ticks silent.
void krChatPanel::CountDownTyping()
{
    if (m_typingCountdown <= 0)
        return;
    m_typingCountdown -= kTimerIntervalMs;
    if (m_typingCountdown <= 0)
    {
        m_typingCountdown = 0;
        SendTyping(false);
    }
}

void krChatPanel::OnContextMenu(wxContextMenuEvent&)
{
    const std::unique_ptr<wxMenu> menu = CreateContextMenu();
    // PopupMenu does not take ownership, so the menu is freed when this method ends.
    PopupMenu(menu.get());
}

void krChatPanel::OnContextMenuResult(wxCommandEvent& event)
{
    if (event.GetId() == ID_CLEAR)
        m_list->DeleteAllItems();
    else if (event.GetId() == ID_EXPORT)
        Export();
}
