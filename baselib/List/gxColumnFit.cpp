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
    int widest = 0;
    int height = 0;
    m_list.GetTextExtent("M", &widest, &height, nullptr, nullptr, &shown);
    const int width = m_list.GetColumnWidth(column);
    // Rows come often: a text too short to overflow in the widest letters is not measured.
    if (static_cast<int>(text.length()) * widest + kMargin + extra <= width)
        return;
    int textWidth = 0;
    m_list.GetTextExtent(text, &textWidth, &height, nullptr, nullptr, &shown);
    const int needed = std::min(textWidth + kMargin + extra, kMaxCharacters * widest);
    if (needed > width)
        m_list.SetColumnWidth(column, needed);
}
