// Partial node files: the configurations of chosen ZYR nodes and switches, saved on their own
// and merged back into the nodes of the show, which are then programmed.
#include "krMainFrame.h"

#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxPool.h"
#include "krShowFile.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace
{
// Both PartialDocument, which writes the section, and PartiallyLoad, which looks for it, go by
// this name. A file with a section of another name loads nothing from it, without a message.
const char kNetworkItemsSection[] = "NetworkItems";

// Pauses the application for its lifetime.
class ApplicationPause
{
public:
    // The frame is held by reference, so it must outlive the pause.
    explicit ApplicationPause(krMainFrame& frame) : m_frame(frame)
    {
        m_frame.PauseApplication(true);
    }
    ~ApplicationPause() { m_frame.PauseApplication(false); }
    // A copy would resume the application once more when it ended, while the first pause was still
    // meant to hold.
    ApplicationPause(const ApplicationPause&) = delete;
    ApplicationPause& operator=(const ApplicationPause&) = delete;

private:
    krMainFrame& m_frame;
};

// The selected ZYR nodes and switches, in pool order.
gxObjectWithPropertiesPool SelectedNodes()
{
    gxObjectWithPropertiesPool selected;
    g_Pool->GetSelectedObjectsPool(&selected, wxString());
    gxObjectWithPropertiesPool nodes;
    // The cast gives null for a selected object that is not a krZYRNode, and copy_if drops it. The
    // result can therefore be empty although something is selected, which PartiallySave checks
    // for.
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(nodes),
                 [](gxObjectWithProperties* object) { return dynamic_cast<krZYRNode*>(object); });
    return nodes;
}

// A show file's root with the one section of the nodes.
std::unique_ptr<wxXmlDocument> PartialDocument(gxObjectWithPropertiesPool& nodes)
{
    krShowSections sections;
    sections.Set({kNetworkItemsSection, -1, wxString(),
                  [&nodes](wxXmlNode* section) {
                      gxObjectWithProperties::SaveObjectsToXml(section, &nodes);
                  },
                  nullptr});
    // The argument is the read-only flag, so a partial file is written as an ordinary one.
    return sections.BuildDocument(false);
}
} // namespace

void krMainFrame::OnFileSavePart(wxCommandEvent& /*event*/)
{
    PartiallySave();
}

void krMainFrame::OnFileLoadPart(wxCommandEvent& /*event*/)
{
    PartiallyLoad(wxString());
}

void krMainFrame::PartiallySave()
{
    gxObjectWithPropertiesPool nodes = SelectedNodes();
    if (nodes.empty())
    {
        wxMessageBox(_("Please first select one or more network items."), _("Save Partial File"),
                     wxOK | wxCENTRE, this);
        return;
    }
    wxString path;
    // Cancelling the chooser ends the command with nothing written.
    if (!ChooseShowPath(_("Save file as"), "NodeConfig.krl", &path))
        return;
    wxString error;
    // The temporary document lives until the whole condition has been evaluated, which is long
    // enough for Write. Unlike SaveFile, a success leaves the show's path, its saved text and the
    // file history alone, so the show does not take on the partial file's name.
    if (!krShowFile::Write(*PartialDocument(nodes), path, &error))
        wxMessageBox(
            wxString::Format(_("The partial file could not be saved to '%s':\n%s"), path, error),
            _("Error"), wxOK | wxCENTRE, this);
}

void krMainFrame::PartiallyLoad(const wxString& path)
{
    // Declared before the first return, so that cancelling, a failed read and a completed load all
    // resume the application.
    const ApplicationPause pause(*this);
    wxString file = path;
    // Only a load without a path asks about unsaved changes, the file and the re-programming. A
    // caller that passes a path gets none of these questions and must have settled them itself.
    if (file.empty())
    {
        if (!AskToSaveChanges(_("Load Partial File")))
            return;
        if (!m_showFileChooser->Choose(this, _("Open file"), m_currentShowPath,
                                       _("Korvid v4 settings(*.krl)|*.krl"),
                                       wxFD_OPEN | wxFD_FILE_MUST_EXIST, &file) ||
            file.empty())
            return;
        if (wxMessageBox(_("Are you sure you want to load this partial file? Nodes in this file "
                           "will be re-programmed automatically!"),
                         _("Load Partial File"), wxOK | wxCANCEL | wxICON_QUESTION | wxCENTRE,
                         this) != wxOK)
            return;
    }
    wxXmlDocument document;
    const krShowFile::ReadResult result = krShowFile::Read(file, document);
    // Nothing has been merged at this point, so a file that cannot be read leaves the nodes as
    // they were.
    if (result != krShowFile::ReadResult::ok)
    {
        wxMessageBox(krShowFile::DescribeFailure(result, file), _("Error"), wxOK | wxCENTRE, this);
        return;
    }
    // Only direct children of the root are looked at and other sections are passed over, so
    // nothing but the network items is taken from a complete show file.
    for (wxXmlNode* child = document.GetRoot()->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == kNetworkItemsSection)
            krNetworkItem::LoadNetworkItems(child, true);
}
