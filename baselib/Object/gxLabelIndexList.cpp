/*
 * Finds a label by linear search and adds it when absent, so the cost grows with the number of
 * distinct texts.
 */
#include "gxLabelIndexList.h"

gxLabelIndexList LabelIndexList;

wxString* gxLabelIndexList::GetLabelIndex(const wxString& text)
{
    for (const auto& label : m_labels)
        if (*label == text)
            return label.get();
    m_labels.push_back(std::make_unique<wxString>(text));
    return m_labels.back().get();
}
