/*
 * Keeps the hovered row apart from the chosen one: moving the mouse changes the list selection
 * alone, while a click makes the selected row m_currentItem, sends its text to m_handler and
 * closes the popup.
 */
#include "wxListViewComboPopup.h"

// clang-format off
wxBEGIN_EVENT_TABLE(wxListViewComboPopup, wxListView)
    EVT_MOTION(wxListViewComboPopup::OnMouseMove)
    EVT_LEFT_DOWN(wxListViewComboPopup::OnMouseClick)
wxEND_EVENT_TABLE()
// clang-format on

bool wxListViewComboPopup::Create(wxWindow* parent)
{
    if (!wxListView::Create(parent, kListId, wxPoint(0, 0), wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxBORDER_NONE))
        return false;
    InsertColumn(0, wxEmptyString);
    return true;
}

void wxListViewComboPopup::SetStringValue(const wxString& text)
{
    // A text that isn't in the list leaves the current item and the selection as they were.
    const long item = wxListView::FindItem(-1, text);
    if (item == wxNOT_FOUND)
        return;
    m_currentItem = static_cast<int>(item);
    Select(item);
}

wxString wxListViewComboPopup::GetStringValue() const
{
    // Covers -1, for no choice, and an index left from a longer list.
    if (m_currentItem < 0 || m_currentItem >= GetItemCount())
        return wxString();
    return GetItemText(m_currentItem);
}

void wxListViewComboPopup::OnMouseMove(wxMouseEvent& event)
{
    const int y = event.GetPosition().y;
    for (long item = 0; item < GetItemCount(); ++item)
    {
        wxRect rect;
        GetItemRect(item, rect);
        Select(item, y >= rect.GetTop() && y <= rect.GetBottom());
    }
    event.Skip();
}

void wxListViewComboPopup::OnMouseClick(wxMouseEvent&)
{
    if (GetItemCount() > 0)
    {
        // Set before GetStringValue, which reads it. With no row selected it becomes -1 and the
        // choice carries an empty text.
        m_currentItem = static_cast<int>(GetFirstSelected());
        wxCommandEvent choice(wxEVT_COMBOBOX, -1);
        choice.SetString(GetStringValue());
        if (m_handler)
            m_handler->ProcessEvent(choice);
    }
    Dismiss();
}
