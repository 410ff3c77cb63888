#pragma once

#include "KorvidObjects/krZYRNode.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// What the tests of node models share: pictures, saved elements and slave units.
namespace nodeModelTest
{
// The x centres of the circles of a picture's "sockets" group, in picture units.
inline std::vector<double> SocketCentres(const char* svg)
{
    const std::string text(svg);
    const size_t begin = text.find("<g class=\"sockets\"");
    if (begin == std::string::npos)
        return {};
    const size_t end = text.find("</g>", begin);
    std::vector<double> centres;
    const std::string key = "cx=\"";
    for (size_t at = text.find(key, begin); at < end; at = text.find(key, at + 1))
        centres.push_back(std::strtod(text.c_str() + at + key.size(), nullptr));
    return centres;
}

inline wxSize PngSize(const unsigned char* bytes, int size)
{
    wxImage image;
    wxMemoryInputStream stream(bytes, size);
    wxPNGHandler handler;
    EXPECT_TRUE(handler.LoadFile(&image, stream, false));
    return image.GetSize();
}

// The node's element as the show file saves it, on one line.
inline wxString SavedText(krZYRNode& node)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "NetworkItems"));
    node.SaveToXml(document.GetRoot());
    wxStringOutputStream text;
    EXPECT_TRUE(document.Save(text, wxXML_NO_INDENTATION));
    return text.GetString();
}

// A switch that notes each change its slave unit passes on, and whether the unit had taken
// the change already.
class RecordingSwitch : public krZYRNode
{
public:
    void PropertyChanged(const wxString& name) override
    {
        changes.push_back(name);
        unitModifiedFirst.push_back(unit && unit->IsModified());
    }

    krZYRNode* unit = nullptr;
    std::vector<wxString> changes;
    std::vector<bool> unitModifiedFirst;
};
} // namespace nodeModelTest
