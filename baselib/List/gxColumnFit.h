#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

class wxListCtrl;

// Widens the columns of a report list that still have their default width so that the texts
// shown in them fit; such a column never narrows and never grows beyond about forty characters.
// A column the user sized keeps the user's width. The columns are told in the list's order.
// Text widths are remembered per text for the font last used, a bounded number of them, so that
// rows refreshed with texts seen before are not measured again.
class gxColumnFit
{
public:
    explicit gxColumnFit(wxListCtrl& list);

    // A new last column; fitting when it has the default width.
    void AddColumn(bool fitting);
    void RemoveColumn(int column);
    void RemoveAllColumns() { m_fitting.clear(); }
    // The user gave the column a width of their own.
    void StopFitting(int column);
    bool IsFitting(int column) const;
    // Widens a fitting column for a text shown in it in the font, with extra pixels before the
    // text (an icon).
    void Fit(int column, const wxString& text, const wxFont& font, int extra = 0);

    // Pixels the list leaves around a cell's text.
    static constexpr int kMargin = 16;
    // The widest column fitting makes, in widths of an "M".
    static constexpr int kMaxCharacters = 40;
    // The most texts whose widths are remembered; the memory starts afresh when it is full.
    static constexpr size_t kRememberedTexts = 4096;

    // How many texts were measured since the fitting was made.
    int GetMeasureCount() const { return m_measured; }

private:
    int TextWidth(const wxString& text, const wxFont& font);

    wxListCtrl& m_list;
    std::vector<bool> m_fitting;
    wxFont m_measuredFont;
    std::unordered_map<wxString, int> m_widths;
    int m_measured = 0;
};
