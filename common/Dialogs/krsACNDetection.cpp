/*
 * Scans a range of sACN universes by joining them on the socket one window at a time and leaving
 * them again. The dialog is modeless: StartDetection shows it, OnOk only sets a mark, and
 * HandleTimer, which has to be called regularly, notices that the dialog is hidden and has
 * HandleDismissDialog start the scan through Detect. From then on HandleTimer moves the window
 * along with UpdateDetectStatus until the range is done. Universes that belong to the show are not
 * left by the scan.
 */
#include "krsACNDetection.h"

#include "CustomControls/gxButton.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Socket/krAcnSocket.h"
#include "ToolBar/krToolBar.h"

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace
{
// The sACN universes of the show, in list order.
std::vector<krUniverse*> ShowAcnUniverseObjects()
{
    std::vector<krUniverse*> found;
    for (gxObjectWithProperties* object : *g_UniverseList->GetPool())
    {
        auto* universe = dynamic_cast<krUniverse*>(object);
        if (universe && universe->GetType() == krUNIVERSE_SACN)
            found.push_back(universe);
    }
    return found;
}
} // namespace

wxBEGIN_EVENT_TABLE(krsACNDetection, wxDialog)
    EVT_BUTTON(wxID_OK, krsACNDetection::OnOk)
    EVT_SPINCTRL(wxID_ANY, krsACNDetection::OnSpin)
    EVT_CHECKBOX(wxID_ANY, krsACNDetection::OnCheck)
wxEND_EVENT_TABLE()

krsACNDetection::krsACNDetection(wxWindow* parent, krAcnSocket* socket, krToolBar* toolBar)
    : wxDialog(parent, wxID_ANY, _("Detect sACN Universes")), m_socket(socket), m_toolBar(toolBar)
{
}

void krsACNDetection::StartDetection()
{
    // Also a dialog closed with OK whose dismissal the timer has not handled yet: its scan
    // starts before the content is built anew.
    if (m_shown)
        HandleDismissDialog();
    BuildContent();
    UpdateTestTime();
    // Cleared only after an earlier dismissal has been handled, since HandleDismissDialog reads
    // the mark to decide whether to scan.
    m_okMark = false;
    Show();
    m_shown = true;
}

void krsACNDetection::BuildContent()
{
    // The old controls go first; the member pointers to them are all set again below.
    DestroyChildren();
    SetBackgroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(panel, wxID_ANY, _("Please indicate the detection range:")), 0,
                wxALL, 5);
    m_from = AddRangeRow(panel, column, _("From"), ID_FROM, kDefaultFrom);
    m_to = AddRangeRow(panel, column, _("To"), ID_TO, kDefaultTo);
    m_existingBox = new wxCheckBox(panel, wxID_ANY, _("Detect existing universes"));
    column->Add(m_existingBox, 0, wxALL, 5);
    m_duration = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    column->Add(m_duration, 0, wxALL, 5);

    auto* side = new wxBoxSizer(wxHORIZONTAL);
    side->Add(new wxStaticBitmap(panel, wxID_ANY, wxBitmap(vuRorozer4AriveZavavu::GetIcon())), 0,
              wxALL, 15);
    side->Add(column, 0, wxALL, 5);
    panel->SetSizer(side);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(panel, 1, wxEXPAND);
    content->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizer(content);
    content->Fit(this);
    content->SetSizeHints(this);
    CentreOnParent();
}

wxSpinCtrl* krsACNDetection::AddRangeRow(wxWindow* panel, wxSizer* column, const wxString& label,
                                         int id, int value)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(panel, wxID_ANY, label, wxDefaultPosition, wxSize(40, -1)), 0, wxALL,
             5);
    // GTK's spin control with its two buttons needs more than 80 pixels: its own width.
    auto* spin = new wxSpinCtrl(panel, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, kFirstUniverse, kLastUniverse, value);
    row->Add(spin, 0, wxALL, 5);
    column->Add(row, 0, wxALL, 5);
    return spin;
}

void krsACNDetection::HandleTimer(int elapsedMs)
{
    // m_shown stays true until the dismissal is handled, so a dialog that is marked as shown but
    // is not visible has just been closed.
    if (m_shown && !IsShown())
        HandleDismissDialog();
    if (!m_running)
        return;
    m_elapsed += elapsedMs;
    if (m_elapsed < kWindowMs)
        return;
    UpdateDetectStatus();
    m_elapsed = 0;
}

void krsACNDetection::HandleDismissDialog()
{
    m_shown = false;
    if (m_okMark)
    {
        Detect(m_from->GetValue(), m_to->GetValue(), m_existingBox->GetValue());
        // Comes after Detect, which stops the rotation when it cuts off a running scan.
        SetToolRotating(true);
    }
    Hide();
}

void krsACNDetection::Detect(int first, int last, bool withExisting)
{
    // Has to come before the window bounds are reset, because they tell which universes to leave.
    LeaveRunningWindow();
    // A window starting at 0 would read as none open, and the scan would never end.
    if (last < first)
        std::swap(first, last);
    m_windowStart = 0;
    m_windowEnd = 0;
    m_rangeStart = std::clamp(first, kFirstUniverse, kLastUniverse);
    m_rangeEnd = std::clamp(last, kFirstUniverse, kLastUniverse);
    m_running = true;
    m_elapsed = 0;
    m_existing.clear();
    if (withExisting)
        m_existing = ShowAcnUniverses();
    UpdateDetectStatus();
}

void krsACNDetection::UpdateDetectStatus()
{
    // Filled by Detect on request and joined once, together with the first window; clearing it
    // keeps later steps from joining the same universes again.
    if (!m_existing.empty())
    {
        HandleMemberships(m_existing, false);
        m_existing.clear();
    }
    if (m_windowStart != 0)
    {
        if (m_windowEnd == m_rangeEnd)
        {
            ResetDetectStatus();
            return;
        }
        HandleMemberships(m_windowStart, m_windowEnd, true);
        m_windowStart = m_windowEnd + 1;
    }
    else
        m_windowStart = m_rangeStart;
    // The last window is cut at the end of the range, which is how the next step knows that the
    // scan is done. If kWindowSize were 10, the range 1 to 25 would give 1-10, 11-20 and 21-25.
    m_windowEnd = std::min(m_windowStart + kWindowSize - 1, m_rangeEnd);
    HandleMemberships(m_windowStart, m_windowEnd, false);
}

void krsACNDetection::ResetDetectStatus()
{
    // LeaveRunningWindow needs m_running and the window bounds, so it runs before they are
    // cleared.
    LeaveRunningWindow();
    m_elapsed = 0;
    m_windowStart = 0;
    m_windowEnd = 0;
    m_rangeStart = 0;
    m_rangeEnd = 0;
    m_running = false;
}

void krsACNDetection::LeaveRunningWindow()
{
    if (!m_running)
        return;
    HandleMemberships(m_windowStart, m_windowEnd, true);
    SetToolRotating(false);
}

void krsACNDetection::SetToolRotating(bool rotating)
{
    krTool* tool = m_toolBar ? m_toolBar->GetTool(ID_DETECTION_TOOL) : nullptr;
    if (!tool)
        return;
    tool->rotating = rotating;
    if (rotating)
        return;
    // Without this the button would keep the angle at which the rotation stopped.
    tool->angle = 0;
    if (tool->button)
    {
        tool->button->SetRotation(0);
        tool->button->PaintNow();
    }
}

void krsACNDetection::UpdateTestTime()
{
    if (!m_duration || !m_from || !m_to)
        return;
    // From may exceed To until OnOk swaps them, hence the absolute difference. Both ends count, so
    // 20 to 1 is 20 universes.
    int universes = std::abs(m_to->GetValue() - m_from->GetValue()) + 1;
    if (m_existingBox->GetValue())
        universes += static_cast<int>(g_UniverseList->GetPool()->size());
    m_duration->SetLabel(
        wxString::Format(_("This test will take %d seconds."), TestSeconds(universes)));
}

int krsACNDetection::TestSeconds(int universes)
{
    // Rounds up to whole windows, as a partly filled one lasts just as long. With a kWindowSize of
    // 10 and a kWindowMs of 5000, 25 universes would make 3 windows and 15 seconds.
    return kWindowMs / 1000 * ((universes + kWindowSize - 1) / kWindowSize);
}

void krsACNDetection::HandleMemberships(int first, int last, bool leave)
{
    std::vector<int> universes;
    for (int universe = first; universe <= last; ++universe)
        universes.push_back(universe);
    HandleMemberships(std::move(universes), leave);
}

// Leaving skips every universe of the show, so that a scan does not cut off the show's own
// reception. Joining skips only those whose status is other than krUNIVERSE_STATUS_NONE; the
// show's other universes are joined and then stay joined.
void krsACNDetection::HandleMemberships(std::vector<int> universes, bool leave)
{
    std::map<int, int> statusInShow;
    // emplace keeps the first entry, so where two show universes share an index, the first one's
    // status counts.
    for (krUniverse* universe : ShowAcnUniverseObjects())
        statusInShow.emplace(universe->GetIndex(), universe->GetStatus());
    for (int universe : universes)
    {
        const auto inShow = statusInShow.find(universe);
        if (inShow != statusInShow.end() && (leave || inShow->second != krUNIVERSE_STATUS_NONE))
            continue;
        if (leave)
            m_socket->RemoveUniverse(static_cast<unsigned int>(universe));
        else
            m_socket->AddUniverse(static_cast<unsigned int>(universe));
    }
}

void krsACNDetection::JoinShowUniverses()
{
    // Joins them whatever their status, unlike HandleMemberships.
    for (int universe : ShowAcnUniverses())
        m_socket->AddUniverse(static_cast<unsigned int>(universe));
}

std::vector<int> krsACNDetection::ShowAcnUniverses()
{
    std::vector<int> numbers;
    std::set<int> seen;
    // A number shared by several universes is taken once, at its first place in the list.
    for (krUniverse* universe : ShowAcnUniverseObjects())
        if (seen.insert(universe->GetIndex()).second)
            numbers.push_back(universe->GetIndex());
    return numbers;
}

void krsACNDetection::OnOk(wxCommandEvent& event)
{
    const int from = m_from->GetValue();
    if (m_to->GetValue() < from)
    {
        // HandleDismissDialog reads these controls later, so the order is put right in the
        // controls themselves.
        m_from->SetValue(m_to->GetValue());
        m_to->SetValue(from);
    }
    m_okMark = true;
    // Lets wxDialog hide the dialog, which HandleTimer then picks up.
    event.Skip();
}

void krsACNDetection::OnSpin(wxSpinEvent& /*event*/)
{
    UpdateTestTime();
}

void krsACNDetection::OnCheck(wxCommandEvent& /*event*/)
{
    UpdateTestTime();
}
