#pragma once

#include "TestSupport.h"

#include <wx/print.h>
#include <wx/toplevel.h>

#include <vector>

namespace krTest
{
// The titles of the print preview windows on the screen, which are closed.
inline std::vector<wxString> ClosePrintPreviews()
{
    std::vector<wxString> previews;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
        {
            previews.push_back(preview->GetTitle());
            preview->Close(true);
        }
    PumpEvents();
    return previews;
}
} // namespace krTest
