#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

// Stores each distinct label text once; the returned pointers stay valid as long as the
// list lives, so equal labels share one stored text.
class gxLabelIndexList
{
public:
    wxString* GetLabelIndex(const wxString& text);
    size_t GetCount() const { return m_labels.size(); }

private:
    std::vector<std::unique_ptr<wxString>> m_labels;
};

// The process-wide label store.
extern gxLabelIndexList LabelIndexList;
