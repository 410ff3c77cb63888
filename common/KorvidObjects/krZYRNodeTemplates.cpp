#include "krZYRNode.h"

#include "krGlobals.h"
#include "ConfigFile/gxXmlReader.h"
#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krInputPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "Object/gxEvents.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <vector>

namespace
{
const char* const kTemplateRoot = "Korvid_Node_Template";
const char* const kTemplateVersion = "1.0";
const char* const kItemsElement = "NetworkItems";
const char* const kExtension = ".ntx";
const char* const kWildcard = "Node Template(*.ntx)|*.ntx";
constexpr int kIndentation = 2;

// What a template made from the menu leaves out: name, identity and the place on the plan.
wxArrayString IdentityCategories()
{
    wxArrayString categories;
    categories.Add("Generic");
    categories.Add("Plan_view");
    return categories;
}

// Writes the document beside the path and puts it in place only once it is whole, so that a
// failed save leaves an older file as it was.
bool SaveDocument(wxXmlDocument& document, const wxString& path)
{
    // The user is told by the caller; the stream would log its own error as well.
    wxLogNull quiet;
    wxTempFileOutputStream stream(path);
    return stream.IsOk() && document.Save(stream, kIndentation) && stream.Commit();
}

// How an old port fills a new one of another kind, or of the same kind (a copy).
enum class Fill
{
    Copy,
    // The old configuration text with the prefix in front.
    Prefixed,
    // The old configuration text after its first ",".
    AfterDirection,
};

struct PortFit
{
    int newClass;
    int oldClass;
    // The old bidirectional port's type that fits; any for -1.
    int oldType;
    Fill fill;
    const char* prefix;
};

constexpr PortFit kPortFits[] = {
    {krPORT_CLASS_INPUT, krPORT_CLASS_INPUT, -1, Fill::Copy, ""},
    {krPORT_CLASS_INPUT, krPORT_CLASS_BIDIRECTIONAL, krPORT_TYPE_INPUT, Fill::AfterDirection, ""},
    {krPORT_CLASS_OUTPUT, krPORT_CLASS_OUTPUT, -1, Fill::Copy, ""},
    {krPORT_CLASS_OUTPUT, krPORT_CLASS_BIDIRECTIONAL, krPORT_TYPE_OUTPUT, Fill::AfterDirection, ""},
    {krPORT_CLASS_BIDIRECTIONAL, krPORT_CLASS_BIDIRECTIONAL, -1, Fill::Copy, ""},
    {krPORT_CLASS_BIDIRECTIONAL, krPORT_CLASS_INPUT, -1, Fill::Prefixed, "i,"},
    {krPORT_CLASS_BIDIRECTIONAL, krPORT_CLASS_OUTPUT, -1, Fill::Prefixed, "o,"},
};

int BidirectionalType(krBasePortProperty& port)
{
    auto* bidirectional = dynamic_cast<krBidirectionalPortProperty*>(&port);
    return bidirectional ? static_cast<int>(bidirectional->GetSettings().type) : -1;
}

const PortFit* FindFit(krBasePortProperty& newPort, krBasePortProperty& oldPort)
{
    for (const PortFit& fit : kPortFits)
        if (fit.newClass == newPort.GetPortClass() && fit.oldClass == oldPort.GetPortClass() &&
            (fit.oldType == -1 || fit.oldType == BidirectionalType(oldPort)))
            return &fit;
    return nullptr;
}

// The new port takes the old port's settings but keeps its own name and generation, which
// belong to the new model; the owner's subscriptions follow the universes the settings name.
template <class Port>
bool CopySettings(krBasePortProperty& from, krBasePortProperty& to)
{
    auto* source = dynamic_cast<Port*>(&from);
    auto* target = dynamic_cast<Port*>(&to);
    if (!source || !target)
        return false;
    target->TakeSettings(target->GetSettings(), source->GetSettings());
    target->SetRdmMode(source->GetRdmMode());
    return true;
}

void FillPort(const PortFit& fit, krBasePortProperty& newPort, krBasePortProperty& oldPort)
{
    switch (fit.fill)
    {
    case Fill::Copy:
        if (!CopySettings<krInputPortProperty>(oldPort, newPort) &&
            !CopySettings<krOutputPortProperty>(oldPort, newPort))
            CopySettings<krBidirectionalPortProperty>(oldPort, newPort);
        break;
    case Fill::Prefixed:
        newPort.SetPortFromString(fit.prefix + oldPort.GetPortConfig());
        break;
    case Fill::AfterDirection:
        newPort.SetPortFromString(oldPort.GetPortConfig().AfterFirst(','));
        break;
    }
}

std::vector<krBasePortProperty*> PortsOf(gxObjectWithProperties& object)
{
    std::vector<krBasePortProperty*> ports;
    for (const wxString& name : object.GetPropertiesForCategory("Port"))
        if (auto* port = dynamic_cast<krBasePortProperty*>(object.FindPropertyByName(name)))
            ports.push_back(port);
    return ports;
}

// Each configured old port fills the first new port that is not configured yet and fits.
void CarryPorts(gxObjectWithProperties& from, gxObjectWithProperties& to)
{
    const std::vector<krBasePortProperty*> newPorts = PortsOf(to);
    for (krBasePortProperty* oldPort : PortsOf(from))
    {
        if (!oldPort->IsConfigured())
            continue;
        for (krBasePortProperty* newPort : newPorts)
        {
            const PortFit* fit = newPort->IsConfigured() ? nullptr : FindFit(*newPort, *oldPort);
            if (!fit)
                continue;
            FillPort(*fit, *newPort, *oldPort);
            break;
        }
    }
}
} // namespace

void krZYRNode::SaveTemplate(wxWindow* parent)
{
    wxString path;
    if (!g_NodeServices ||
        !g_NodeServices->ChooseFile(parent, _("Save node template as"), "template.ntx", kWildcard,
                                    wxFD_SAVE | wxFD_OVERWRITE_PROMPT, &path))
        return;
    if (!path.EndsWith(kExtension))
        path += kExtension;
    wxXmlDocument document;
    SaveTemplate(&document, false);
    if (!SaveDocument(document, path))
        ShowMessage(_("Error"),
                    wxString::Format(_("The node template could not be saved to %s"), path));
}

void krZYRNode::LoadTemplate(wxWindow* parent)
{
    wxString path;
    if (!g_NodeServices ||
        !g_NodeServices->ChooseFile(parent, _("Open node template"), wxEmptyString, kWildcard,
                                    wxFD_OPEN | wxFD_FILE_MUST_EXIST, &path) ||
        path.empty())
        return;
    wxXmlDocument document;
    // A file that does not parse is ignored; one refused for its depth or size is named.
    const gxXmlReader::Result read = gxXmlReader::Load(path, &document);
    if (read != gxXmlReader::Result::ok)
    {
        const wxString refusal = gxXmlReader::DescribeRefusal(read, path);
        if (!refusal.empty())
            ShowMessage(_("Error"), refusal);
        return;
    }
    LoadTemplate(&document, false);
}

void krZYRNode::SaveTemplate(wxXmlDocument* document, bool all)
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, kTemplateRoot);
    root->AddAttribute("version", kTemplateVersion);
    auto* items = new wxXmlNode(root, wxXML_ELEMENT_NODE, kItemsElement);
    SaveToXmlWithout(items, all ? wxArrayString() : IdentityCategories());
    document->SetRoot(root);
}

void krZYRNode::LoadTemplate(wxXmlDocument* document, bool copyName)
{
    SetStatus(krITEM_LOADED);
    const wxXmlNode* root = document->GetRoot();
    if (!root || root->GetName() != kTemplateRoot ||
        root->GetAttribute("version") != kTemplateVersion)
        return;
    const wxArrayString identity = IdentityCategories();
    for (wxXmlNode* items = root->GetChildren(); items; items = items->GetNext())
    {
        if (items->GetType() != wxXML_ELEMENT_NODE || items->GetName() != kItemsElement)
            continue;
        for (wxXmlNode* item = items->GetChildren(); item; item = item->GetNext())
        {
            if (item->GetType() != wxXML_ELEMENT_NODE || item->GetName() != GetObjectName())
                continue;
            if (const wxXmlNode* generic = copyName ? m_name.GetStoredElement(item) : nullptr)
                m_name.SetValue(generic->GetAttribute(m_name.GetXmlName()));
            LoadFromXmlWithout(item, identity);
        }
    }
    Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

void krZYRNode::Duplicate()
{
    std::unique_ptr<krNetworkItem> made = GetNewNetworkItemForString(m_itemType.GetValue());
    auto* copy = dynamic_cast<krZYRNode*>(made.get());
    if (!copy || !g_Pool)
        return;
    wxXmlDocument document;
    SaveTemplate(&document, false);
    copy->LoadTemplate(&document, false);
    copy->NameProperty().SetValue(m_name.GetValue() + " (Copy)");
    copy->IPAddressProperty().SetFlags(copy->IsOnline() ? gxPROP_READONLY | gxPROP_COLUMN
                                                        : gxPROP_COLUMN | gxPROP_TELL_OWNER);
    if (g_Pool->PushBack(copy, true, false))
        made.release();
}

void krZYRNode::ReplaceNode(wxWindow* parent)
{
    if (!g_NodeServices || !g_Pool)
        return;
    const wxString title =
        wxString::Format("%s%s \"%s\"", _("Replace "), m_itemType.GetValue(), m_name.GetValue());
    krReplaceWizardResult result = g_NodeServices->RunReplaceWizard(parent, title);
    if (result.answer != krWIZARD_OK || !result.item)
        return;
    krNetworkItem& replacement = *result.item;
    replacement.NameProperty().SetValue(m_name.GetValue());
    replacement.IDProperty().SetValue(m_id.GetValue());
    const wxRealPoint position = GetPosition();
    replacement.SetPosition(position.x, position.y, false);
    replacement.ColorProperty().SetValue(m_color.GetValue());
    replacement.NoteProperty().SetValue(m_note.GetValue());
    CarryPorts(*this, replacement);
    replacement.SetStatus(krITEM_LOADED);
    if (!g_Pool->PushBack(&replacement, true, false))
        return;
    result.item.release();

    Select(false, false, 0);
    g_Pool->Remove(this, true, false, false);
    g_NodeServices->ShowNotice(_("Warning"), _("Please check the port configuration"));
    // The caller is this node's own menu handler: the node goes once that has returned.
    wxTheApp->CallAfter([this] { delete this; });
}
