#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class gxButton;
class krToolObject;
class wxStaticText;

// One tool of the tool bar: a fixed tool of the main window (no tool object) or a user tool
// made from a tool object. The bar draws its button from these fields alone.
struct krTool
{
    // The command id; -1 for a user tool, whose button gets an automatic id.
    int id = -1;
    // Made by each rebuild; null while the tool is hidden or the bar is not built yet. Children
    // of the bar's inner panel, not owned here.
    gxButton* button = nullptr;
    wxStaticText* label = nullptr;
    wxColour normalColour;
    wxColour disabledColour;
    wxColour activeColour;
    wxColour iconColour = *wxWHITE;
    wxString iconPath;
    wxString labelText;
    wxColour labelColour;
    bool enabled = true;
    bool shown = true;
    // 0 to 7 for the fixed tools in creation order; -1 for user tools.
    int toolNumber = -1;
    bool latching = false;
    bool active = false;
    // Degrees the icon is turned while the tool is rotating.
    int angle = 0;
    bool rotating = false;
    // The pool owns it.
    krToolObject* toolObject = nullptr;

    bool IsFixed() const { return toolObject == nullptr; }
};

using krToolList = std::vector<std::unique_ptr<krTool>>;
