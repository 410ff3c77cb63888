#pragma once

#include "KorvidObjects/krToolObject.h"
#include "ToolBar/krToolEditor.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <functional>
#include <memory>

namespace toolBarTest
{
// A tool object that counts its runs.
class CountingToolObject : public krToolObject
{
public:
    CountingToolObject(const wxString& name, const wxString& icon, const wxColour& button,
                       const wxColour& image)
    {
        NameProperty().SetValue(name);
        SVGImageNameProperty().SetValue(icon);
        ButtonColourProperty().SetValue(button);
        ImageColourProperty().SetValue(image);
    }

    bool ExecuteTool(wxWindow* parent) override
    {
        ++runs;
        lastParent = parent;
        return true;
    }

    int runs = 0;
    wxWindow* lastParent = nullptr;
};

// Answers the tool bar's questions for new and edited tools from the test.
class ScriptedToolEditor : public krToolEditor
{
public:
    std::function<std::unique_ptr<krToolObject>()> newTool = [] { return nullptr; };
    // Does to the tool what the user did; the result is whether the user pressed OK.
    std::function<bool(krToolObject*)> editTool = [](krToolObject*) { return false; };
    int edits = 0;

    std::unique_ptr<krToolObject> NewTool(wxWindow* /*parent*/) override { return newTool(); }
    bool EditTool(wxWindow* /*parent*/, krToolObject* tool) override
    {
        ++edits;
        return editTool(tool);
    }
};
} // namespace toolBarTest
