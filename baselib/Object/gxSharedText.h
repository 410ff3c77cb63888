#pragma once

#include <wx/string.h>

#include <memory>

// A text that many objects hold alike, such as the names, labels and categories that every
// object of a kind gives its properties: equal texts share one copy, which goes with its last
// holder. A universe alone has seventeen properties of four such texts each; held one copy a
// property, they were most of an idle universe's memory.
//
// Any thread. The copy is read by every holder at once: like any wxString read by several
// threads, it must not be converted to a char pointer in place (that writes the string's
// conversion cache).
class gxSharedText
{
public:
    // The empty text, which holds nothing.
    gxSharedText() = default;
    gxSharedText(const wxString& text);
    gxSharedText& operator=(const wxString& text);

    const wxString& Get() const;
    bool IsEmpty() const { return !m_text; }

private:
    std::shared_ptr<const wxString> m_text;
};
