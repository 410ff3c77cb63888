#pragma once

#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxEditEnumProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <vector>

namespace choiceTest
{
// Min 1, Normal 3, Full 5.
inline wxPGChoices Levels()
{
    wxPGChoices choices;
    choices.Add("Min", 1);
    choices.Add("Normal", 3);
    choices.Add("Full", 5);
    return choices;
}

// Off 0, On 1.
inline wxPGChoices Switch()
{
    wxPGChoices choices;
    choices.Add("Off", 0);
    choices.Add("On", 1);
    return choices;
}

// An object with a category "Generic" holding "Backlight" (on Normal), "Display Level" (on
// Min, free numbers 1..5) and "Color"; it counts the GetNewChoices questions and can hand
// out other choices.
class ChoiceOwner : public gxObjectWithProperties
{
public:
    ChoiceOwner()
    {
        m_generic.Init(this, "Generic");
        AddProperty(&m_generic);
        m_backlight.Init(this, "Backlight", Levels(), wxPG_LABEL, 0, 3);
        AddProperty(&m_backlight);
        m_display.Init(this, "Display Level", Levels(), wxPG_LABEL, 0, 0);
        m_display.SetMinAndMax(1, 5);
        AddProperty(&m_display);
        m_colour.Init(this, "Color", wxPG_LABEL, 0, wxColour(255, 0, 0));
        AddProperty(&m_colour);
        m_backlight.SetChanged(false);
        m_display.SetChanged(false);
        m_colour.SetChanged(false);
    }

    void GetNewChoices(gxProperty* property, wxPGChoices* choices) override
    {
        asked.push_back(property);
        if (replacement.GetCount() > 0)
            *choices = replacement.Copy();
    }

    gxCategoryProperty m_generic;
    gxEnumProperty m_backlight;
    gxEditEnumProperty m_display;
    gxColorProperty m_colour;
    std::vector<gxProperty*> asked;
    wxPGChoices replacement;
};

// Records the text of each message box and leaves the answer to krTest::ModalAnswers.
class MessageTexts : public wxModalDialogHook
{
public:
    MessageTexts() { Register(); }
    ~MessageTexts() override { Unregister(); }
    MessageTexts(const MessageTexts&) = delete;
    MessageTexts& operator=(const MessageTexts&) = delete;

    std::vector<wxString> seen;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            seen.push_back(dialog->GetTitle() + ": " + box->GetMessage());
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};
} // namespace choiceTest
