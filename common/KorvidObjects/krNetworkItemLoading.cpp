// Network items read from the "NetworkItems" section of a show file, and the element a plain
// item keeps for a device it cannot stand for in full.
#include "krNetworkItem.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxPool.h"
#include "NetworkItems/krMANetworkItem.h"
#include "krZYRNode.h"

#include <wx/xml/xml.h>

#include <memory>

namespace
{
const char kNetworkItemElement[] = "NetworkItem";

wxXmlNode* FindChildElement(wxXmlNode& parent, const wxString& name)
{
    for (wxXmlNode* child = parent.GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    }
    return nullptr;
}

void SetAttribute(wxXmlNode& element, const wxString& name, const wxString& value)
{
    for (wxXmlAttribute* attribute = element.GetAttributes(); attribute;
         attribute = attribute->GetNext())
    {
        if (attribute->GetName() == name)
        {
            attribute->SetValue(value);
            return;
        }
    }
    element.AddAttribute(name, value);
}

// Writes what source holds into target: each attribute replaces the value of target's
// attribute of that name where it has one and is appended otherwise, each child element goes
// the same way into target's first child element of its name, and a child element target
// lacks is copied in after the one before it. Everything else of target stays as it is, in
// its place.
void Overlay(wxXmlNode& target, const wxXmlNode& source)
{
    for (const wxXmlAttribute* attribute = source.GetAttributes(); attribute;
         attribute = attribute->GetNext())
        SetAttribute(target, attribute->GetName(), attribute->GetValue());
    wxXmlNode* previous = nullptr;
    for (const wxXmlNode* child = source.GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        wxXmlNode* match = FindChildElement(target, child->GetName());
        if (match)
        {
            Overlay(*match, *child);
        }
        else
        {
            match = new wxXmlNode(*child);
            if (previous)
                target.InsertChildAfter(match, previous);
            else
                target.InsertChild(match, target.GetChildren());
        }
        previous = match;
    }
}

// A node keeps the Node Generation of its model unless the file gave it another: 0 stands for
// none and gives the model's back; any other the node's ports take as their own.
void SettleNodeGeneration(krZYRNode& node, unsigned int modelGeneration)
{
    gxUIntProperty& generation = node.NodeGenerationProperty();
    if (generation.GetValue() == 0)
    {
        generation.SetValue(modelGeneration);
        return;
    }
    if (generation.GetValue() == modelGeneration)
        return;
    for (krBasePortProperty* port : *node.GetDMXPortList())
        port->SetGeneration(static_cast<int>(generation.GetValue()));
}

// The object of the element's Item Type, or the console item the element describes, read from
// the element in status loaded. Any other element gives a plain item that keeps the element.
std::unique_ptr<krNetworkItem> ReadNetworkItem(wxXmlNode& element)
{
    std::unique_ptr<krNetworkItem> item = krNetworkItem::GetNewNetworkItemForString(
        krNetworkItem::GetNetworkItemTypeFromXML(&element));
    if (!item)
        item = krMANetworkItem::GetMAItemFromXML(&element);
    if (!item)
    {
        item = std::make_unique<krNetworkItem>();
        item->KeepXmlElement(element);
    }
    auto* node = dynamic_cast<krZYRNode*>(item.get());
    const unsigned int modelGeneration = node ? node->NodeGenerationProperty().GetValue() : 0;
    item->LoadFromXml(&element);
    item->SetStatus(krITEM_LOADED);
    if (modelGeneration != 0)
        SettleNodeGeneration(*node, modelGeneration);
    return item;
}

// The first node of the show, of those there before the file was read, with the Item Type and
// ID of the loaded node; null when none has.
krZYRNode* FindNodeToMerge(const gxObjectWithPropertiesPool& existing, krZYRNode& loaded)
{
    for (gxObjectWithProperties* object : existing)
    {
        auto* node = dynamic_cast<krZYRNode*>(object);
        if (node && node->ItemTypeProperty().GetValue() == loaded.ItemTypeProperty().GetValue() &&
            node->GetID() == loaded.GetID())
            return node;
    }
    return nullptr;
}

// The node takes the loaded configuration, its name included, and programs all of it; it keeps
// its place in the pool, its senders and its plan position.
void MergeIntoNode(krZYRNode& node, krZYRNode& loaded)
{
    node.RemoveAllSlaves();
    wxXmlDocument document;
    loaded.SaveTemplate(&document, true);
    node.LoadTemplate(&document, true);
    node.Program(true);
}
} // namespace

void krNetworkItem::LoadNetworkItems(wxXmlNode* section, bool partial)
{
    if (!section || !g_Pool)
        return;
    gxObjectWithPropertiesPool existing;
    if (partial)
        g_Pool->GetFilteredPool(&existing, "GenericDescription==Network Item");
    for (wxXmlNode* child = section->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != kNetworkItemElement)
            continue;
        std::unique_ptr<krNetworkItem> item = ReadNetworkItem(*child);
        auto* loaded = partial ? dynamic_cast<krZYRNode*>(item.get()) : nullptr;
        if (krZYRNode* node = loaded ? FindNodeToMerge(existing, *loaded) : nullptr)
        {
            MergeIntoNode(*node, *loaded);
            continue;
        }
        // A new object cannot be held already: no search for duplicates. A partial file adds
        // its objects one by one; a show's load is announced by its opener as a whole.
        if (g_Pool->PushBack(item.get(), partial, true))
            item.release();
    }
    SetIpAddresses();
}

void krNetworkItem::KeepXmlElement(const wxXmlNode& element)
{
    m_keptElement = std::make_unique<wxXmlNode>(element);
}

void krNetworkItem::SaveToXml(wxXmlNode* parent)
{
    krObjectWithPropertiesDV::SaveToXml(parent);
    if (!m_keptElement)
        return;
    std::unique_ptr<wxXmlNode> written(parent->GetChildren());
    parent->RemoveChild(written.get());
    auto* kept = new wxXmlNode(*m_keptElement);
    Overlay(*kept, *written);
    parent->InsertChild(kept, parent->GetChildren());
}
