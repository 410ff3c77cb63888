#pragma once

#include "TabPanel/krTabInfo.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace tabPanelTest
{
// The element and everything under it on one line, attributes in their order, so that a
// comparison sees the order of attributes and children.
inline wxString Markup(const wxXmlNode* node)
{
    wxString text = "<" + node->GetName();
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        text += " " + a->GetName() + "=\"" + a->GetValue() + "\"";
    if (!node->GetChildren())
        return text + "/>";
    text += ">";
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        text += Markup(child);
    return text + "</" + node->GetName() + ">";
}

// An XML text as a document whose root is the element under test.
class Xml
{
public:
    explicit Xml(const wxString& text)
    {
        wxStringInputStream stream(text);
        EXPECT_TRUE(m_document.Load(stream)) << text;
    }
    wxXmlNode* Root() const { return m_document.GetRoot(); }

private:
    wxXmlDocument m_document;
};

// A list tab of the universes.
inline krTabInfo UniverseList(const wxString& name)
{
    krTabInfo description;
    description.Type = "krFilterList";
    description.Name = name;
    description.Filter = "GenericDescription==Universe";
    return description;
}
} // namespace tabPanelTest
