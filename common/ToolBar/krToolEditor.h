#pragma once

#include <memory>

class krToolObject;
class wxWindow;

// Where the tool bar asks the user for a new tool or for changes to one: the tool wizard's
// place. Tests answer in its place.
class krToolEditor
{
public:
    virtual ~krToolEditor() = default;

    // A new tool when the user finished with OK; null when cancelled.
    virtual std::unique_ptr<krToolObject> NewTool(wxWindow* parent) = 0;
    // True when the user finished with OK; the tool then holds the choices.
    virtual bool EditTool(wxWindow* parent, krToolObject* tool) = 0;
};

// Until the tool wizard is part of the program: says once in the log that adding and editing
// tools is not available in this version, and cancels.
class krToolEditorStandIn : public krToolEditor
{
public:
    std::unique_ptr<krToolObject> NewTool(wxWindow* parent) override;
    bool EditTool(wxWindow* parent, krToolObject* tool) override;

private:
    bool m_saidNew = false;
    bool m_saidEdit = false;
};
