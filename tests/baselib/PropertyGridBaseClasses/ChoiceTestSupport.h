#pragma once

#include "TestSupport.h"

#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxEditEnumProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include <algorithm>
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

// The "title: message" texts of the dialogs answered by krTest::ModalAnswers since this
// object was made.
class MessageTexts
{
public:
    MessageTexts() : m_first(krTest::ModalAnswers::Seen().size()) {}

    std::vector<wxString> Seen() const
    {
        const std::vector<wxString>& all = krTest::ModalAnswers::Seen();
        return std::vector<wxString>(all.begin() + long(std::min(m_first, all.size())), all.end());
    }

private:
    size_t m_first;
};
} // namespace choiceTest
