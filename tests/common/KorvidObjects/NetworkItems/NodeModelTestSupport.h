#pragma once

#include "NodeModelTableTestSupport.h"

#include "KorvidObjects/krZYRNode.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// What the tests of node models share: making them, their port rows, pictures, saved elements
// and slave units.
namespace nodeModelTest
{
// A model made by its run-time class record, as creation by class name makes it.
inline std::unique_ptr<krZYRNode> MakeModel(const wxString& className)
{
    auto* node = wxDynamicCast(wxCreateDynamicObject(className), krZYRNode);
    EXPECT_NE(node, nullptr) << className;
    return std::unique_ptr<krZYRNode>(node);
}

// The table rows of count bidirectional ports "Port 1" on, packet port numbers from 0.
inline std::vector<nodeModelTable::PortRow> BidirectionalPorts(int count)
{
    static const char* const kLabels[] = {
        "Port 1",  "Port 2",  "Port 3",  "Port 4",  "Port 5",  "Port 6",  "Port 7",  "Port 8",
        "Port 9",  "Port 10", "Port 11", "Port 12", "Port 13", "Port 14", "Port 15", "Port 16",
        "Port 17", "Port 18", "Port 19", "Port 20", "Port 21", "Port 22", "Port 23", "Port 24"};
    std::vector<nodeModelTable::PortRow> ports;
    for (int k = 0; k < count; ++k)
        ports.push_back({kLabels[k], nodeModelTable::kBidirectional, k});
    return ports;
}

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
