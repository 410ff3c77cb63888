/*
 * Keeps one flag per list column and widens the flagged columns to fit their texts. Fit leaves
 * early for an unflagged column, an empty text or one too short to overflow, and otherwise sets
 * the width from TextWidth, which looks a text up before measuring it. Flags match columns by
 * position, so each column added to or removed from the list must be reported here too.
 */
#include "gxColumnFit.h"

#include <wx/listctrl.h>

#include <algorithm>

gxColumnFit::gxColumnFit(wxListCtrl& list) : m_list(list)
{
}

void gxColumnFit::AddColumn(bool fitting)
{
    m_fitting.push_back(fitting);
}

void gxColumnFit::RemoveColumn(int column)
{
    if (column >= 0 && static_cast<size_t>(column) < m_fitting.size())
        m_fitting.erase(m_fitting.begin() + column);
}

void gxColumnFit::StopFitting(int column)
{
    if (column >= 0 && static_cast<size_t>(column) < m_fitting.size())
        m_fitting[static_cast<size_t>(column)] = false;
}

bool gxColumnFit::IsFitting(int column) const
{
    return column >= 0 && static_cast<size_t>(column) < m_fitting.size() &&
           m_fitting[static_cast<size_t>(column)];
}

void gxColumnFit::Fit(int column, const wxString& text, const wxFont& font, int extra)
{
    if (!IsFitting(column) || text.empty())
        return;
    const wxFont& shown = font.IsOk() ? font : m_list.GetFont();
    const int widest = TextWidth("M", shown);
    const int width = m_list.GetColumnWidth(column);
    // Rows come often: a text too short to overflow in the widest letters is not measured.
    if (static_cast<int>(text.length()) * widest + kMargin + extra <= width)
        return;
    // With an M 10 pixels wide and no extra, a 300 pixel text needs 316, while a 900 pixel text is
    // held to 400.
    const int needed = std::min(TextWidth(text, shown) + kMargin + extra, kMaxCharacters * widest);
    if (needed > width)
        m_list.SetColumnWidth(column, needed);
}

int gxColumnFit::TextWidth(const wxString& text, const wxFont& font)
{
    // Remembered widths hold for one font only, so another font empties the map before anything is
    // looked up.
    if (!m_measuredFont.IsOk() || font != m_measuredFont)
    {
        m_measuredFont = font;
        m_widths.clear();
    }
    else if (const auto found = m_widths.find(text); found != m_widths.end())
        return found->second;
    if (m_widths.size() >= kRememberedTexts)
        m_widths.clear();
    int width = 0;
    int height = 0;
    m_list.GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
    ++m_measured;
    m_widths.emplace(text, width);
    return width;
}
