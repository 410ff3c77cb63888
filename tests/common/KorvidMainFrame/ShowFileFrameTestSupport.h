#pragma once

#include "MainFrameTestSupport.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krVLAN.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxPool.h"

#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

#include <algorithm>

namespace mainFrameTest
{
using krTest::ReadBytes;
using krTest::WriteBytes;

// What an object is: its class, every property's text and its element as a save writes it.
inline wxString Describe(gxObjectWithProperties* object)
{
    wxString text = object->GetClassInfo()->GetClassName();
    gxPropertyList properties;
    object->GetPropertyList(&properties);
    for (gxProperty* property : properties)
        text += "\n" + property->GetName() + "=" + property->GetValueString();
    wxXmlNode holder(wxXML_ELEMENT_NODE, "holder");
    object->SaveToXml(&holder);
    wxXmlDocument document;
    document.SetRoot(holder.GetChildren());
    holder.SetChildren(nullptr);
    wxStringOutputStream xml;
    document.Save(xml, 2);
    return text + "\n" + xml.GetString();
}

inline std::vector<wxString> DescribePool()
{
    std::vector<wxString> objects;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
        objects.push_back(Describe(object));
    return objects;
}

// The same in an order of their own: a file holds the universes before the network items
// whatever the order in which they were made.
inline std::vector<wxString> DescribePoolSorted()
{
    std::vector<wxString> objects = DescribePool();
    std::sort(objects.begin(), objects.end());
    return objects;
}

// The labels of the window's texts, in creation order, each on its own line.
inline wxString Texts(wxWindow* window)
{
    wxString texts;
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            texts += text->GetLabel() + "\n";
        texts += Texts(child);
    }
    return texts;
}

// Object by object, so that a difference names the object.
inline void ExpectSameObjects(const std::vector<wxString>& actual,
                              const std::vector<wxString>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "object " << i;
}

// The main window with its file choosers answered from a script and files in a temporary
// folder.
class ShowFileFrameTest : public MainFrameTest
{
protected:
    krMainFrame* StartQuiet()
    {
        StartWithoutTimer();
        frame->SetShowFileChooser(std::make_unique<ScriptedShowFileChooser>(chooser));
        return frame;
    }

    krUniverse* AddUniverse(unsigned int id, int type, const wxString& name)
    {
        auto* universe = new krUniverse;
        universe->IDProperty().SetValue(id);
        universe->TypeProperty().SetValue(type);
        universe->NameProperty().SetValue(name);
        universe->InitUniverseType();
        g_Pool->PushBack(universe, true, false);
        return universe;
    }

    krNetworkItem* AddItem(const wxString& itemType, unsigned int id, const wxString& address)
    {
        std::unique_ptr<krNetworkItem> item = krNetworkItem::GetNewNetworkItemForString(itemType);
        if (!item)
            item = std::make_unique<krNetworkItem>();
        // Some models keep no ID in the file.
        if (!item->IDProperty().HasFlag(gxPROP_NO_XML))
            item->IDProperty().SetValue(id);
        item->IPAddressProperty().SetValue(address);
        item->NameProperty().SetValue(wxString::Format("%s %u", itemType, id));
        g_Pool->PushBack(item.get(), true, false);
        return item.release();
    }

    krVLAN* AddVLAN(unsigned int number, const wxString& name)
    {
        auto* vlan = new krVLAN;
        g_Pool->PushBack(vlan, true, false);
        vlan->NumberProperty().SetValue(number);
        vlan->NameProperty().SetValue(name);
        return vlan;
    }

    // Every port of the node set from the shortcut texts in turn; the output side of every
    // bidirectional and output port soft-patched backwards.
    static void SetPorts(krNetworkItem* item, const std::vector<wxString>& shortcuts)
    {
        auto* node = dynamic_cast<krZYRNode*>(item);
        ASSERT_NE(node, nullptr);
        krBasePortPropertyList& ports = *node->GetDMXPortList();
        for (size_t i = 0; i < ports.size(); ++i)
        {
            ports[i]->SetPortFromString(shortcuts[i % shortcuts.size()]);
            krOutputSettings* output = nullptr;
            if (auto* both = dynamic_cast<krBidirectionalPortProperty*>(ports[i]))
                output = &both->GetSettings().output;
            else if (auto* out = dynamic_cast<krOutputPortProperty*>(ports[i]))
                output = &out->GetSettings().output;
            if (!output)
                continue;
            output->outputMode = krOUTPUT_SOFTPATCH;
            for (size_t c = 0; c < output->primaryTable.size(); ++c)
                output->primaryTable[c] = static_cast<int>(output->primaryTable.size() - 1 - c);
        }
    }

    // Universes of the three kinds created out of ID order, nodes of models with every kind
    // of port, other makers' Art-Net devices and VLANs.
    void BuildShow()
    {
        AddUniverse(12, krUNIVERSE_ARTNET, "Stage");
        AddUniverse(3, krUNIVERSE_SACN, "FOH");
        AddUniverse(7, krUNIVERSE_SHOWNET, "Truss");
        AddUniverse(1, krUNIVERSE_ARTNET, "Floor");
        SetPorts(AddItem("ZYR Korvid node8", 5, "10.0.0.5"), {"o,s1", "i,s2", "o,h,a3,a4", "-"});
        SetPorts(AddItem("ZYR Korvid node2", 9, "10.0.0.9"), {"o,a12", "i,s3"});
        SetPorts(AddItem("ZYR Korvid Cuevault Korvid", 2, "10.0.0.2"), {"s7", "a1"});
        AddItem("Art-Net device", 0, "10.0.1.20");
        AddItem("Art-Net device", 0, "10.0.1.21");
        AddVLAN(20, "FOH");
        AddVLAN(7, "Stage");
    }

    ScriptedShowFileChooser::Script chooser;
    krTest::TempDir files;
};
} // namespace mainFrameTest
