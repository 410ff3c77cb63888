#pragma once

class gxCanvasObjectWithProperties;
class wxString;
class wxWindow;

// What fixtures, groups and scenes ask of the windows of the program: a name typed into a
// dialog, a warning box, a word that a command is not available yet, and a plan tab showing an
// object. The main window provides it and sets g_FixtureServices while it lives; while it is
// null no dialog opens (a question counts as cancelled) and nothing is shown.
// User-interface thread only.
class krFixtureServices
{
public:
    virtual ~krFixtureServices() = default;

    // A modal one-line text dialog over parent, preset with *text; true with the text typed on
    // OK, false when cancelled.
    virtual bool AskForText(wxWindow* parent, const wxString& title, const wxString& prompt,
                            wxString* text) = 0;
    // A modal message box with an OK button.
    virtual void ShowWarning(wxWindow* parent, const wxString& caption,
                             const wxString& message) = 0;
    // Tells the user, once per run, that the command is not part of this version.
    virtual void SayNotAvailable(const wxString& command) = 0;
    // A flex tab of the main tab panel, named name, holding a plan view of the show zoomed to
    // the object, its grid off.
    virtual void ShowOnPlanTab(gxCanvasObjectWithProperties* object, const wxString& name) = 0;
};

extern krFixtureServices* g_FixtureServices;
