/*
 * Shows the control panel that fits the first selected object. Pool and object notices do not
 * switch panels themselves: they keep the observer registrations up to date, let go of a vanished
 * object and set m_switchPending. OnTimer later calls UpdateCP, where PanelFor finds or makes the
 * panel and gives it the object, and ShowPanel puts its window into the sizer. m_shownObject links
 * the two sides: it is set when a panel is given an object and cleared when that object goes.
 */
#include "krControlPanel.h"

#include "krControlPanelFixture.h"

#include "FixtureLibrary/gxFixtureLibrary.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmResponse.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(krControlPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(krControlPanel, wxPanel)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, krControlPanel::OnPoolChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_CHANGED, krControlPanel::OnObjectChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_SELECTED, krControlPanel::OnObjectSelected)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DESELECTED, krControlPanel::OnObjectDeSelected)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, krControlPanel::OnObjectDeleted)
    EVT_RDM_RESPONSE(krControlPanel::OnRdmResponse)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// A selection change is applied once this much main-timer time has passed since the last.
constexpr int kSwitchInterval = 100;

// The notices OnPoolChanged acts on, as carried in the event's int; other codes are ignored there.
enum PoolCode
{
    kObjectAdded = 6002,
    kObjectRemoved = 6003,
    kAllRemoved = 6005,
    kBulkChangeBegins = 6006,
    kBulkChangeEnds = 6007,
    kRdmDeviceAdded = 6009,
};
} // namespace

krControlPanel::krControlPanel(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    if (g_Pool)
        g_Pool->AddReference(this);
    // Both colours are set before a sub-panel exists, because the fixture panel copies them from
    // its parent when it is made.
    vuRorozer4AriveZavavu::SetForegroundColor(this);
    SetBackgroundColour(wxColour(25, 25, 25));
    m_emptyPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL | wxNO_BORDER);
    m_emptyPanel->Hide();
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
    // The fixture panel's widgets point at library parameters, so they must go when the library
    // does. The panel is looked up when the notice comes, since it is made later than this
    // listener.
    m_libraryListener = gxFixtureLibrary::AddDropListener([this] {
        if (m_fixturePanel)
            m_fixturePanel->ForgetLibFixture();
        m_switchPending = true;
    });
}

krControlPanel::~krControlPanel()
{
    // The listener captures this, so it is removed before the early return for a missing pool.
    gxFixtureLibrary::RemoveDropListener(m_libraryListener);
    if (!g_Pool)
        return;
    g_Pool->RemoveReference(this);
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
        object->RemoveReference(this);
}

void krControlPanel::OnPoolChanged(wxCommandEvent& event)
{
    auto* object = static_cast<gxObjectWithProperties*>(event.GetClientData());
    auto* pool = dynamic_cast<gxPool*>(event.GetEventObject());
    switch (event.GetInt())
    {
    case kObjectAdded:
    case kRdmDeviceAdded:
        // A queued notice may come after the object has gone again.
        if (!m_bulkChange && object && pool && pool->HasObject(object))
            object->AddReference(this);
        break;
    // During a bulk change the registrations are left alone, as ObserveAllObjects puts them right
    // at the end, but the shown object must still be forgotten at once.
    case kObjectRemoved:
        if (!m_bulkChange && object)
            object->RemoveReference(this);
        ForgetShownObject(object);
        break;
    // This notice is not about one object, so whatever is shown is let go; with nothing shown, the
    // null pointer makes the call do nothing.
    case kAllRemoved:
        ForgetShownObject(m_shownObject);
        break;
    case kBulkChangeBegins:
        m_bulkChange = true;
        break;
    case kBulkChangeEnds:
        m_bulkChange = false;
        ObserveAllObjects();
        break;
    default:
        break;
    }
}

void krControlPanel::ObserveAllObjects()
{
    if (!g_Pool)
        return;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
    {
        // Removing first keeps an object that was already observed before the bulk change from
        // being registered twice.
        object->RemoveReference(this);
        object->AddReference(this);
    }
}

void krControlPanel::OnObjectChanged(wxCommandEvent& /*event*/)
{
}

void krControlPanel::OnObjectSelected(wxCommandEvent& /*event*/)
{
    m_switchPending = true;
}

void krControlPanel::OnObjectDeSelected(wxCommandEvent& /*event*/)
{
    m_switchPending = true;
}

void krControlPanel::OnObjectDeleted(wxCommandEvent& event)
{
    ForgetShownObject(event.GetEventObject());
}

// The panel showing an object that goes lets go of it; the next switch shows what is selected
// then.
void krControlPanel::ForgetShownObject(const void* object)
{
    // The null test matters because m_shownObject is itself null when nothing is shown, and two
    // nulls would otherwise match.
    if (!object || object != m_shownObject)
        return;
    m_shownObject = nullptr;
    m_switchPending = true;
    // Only the shown panel holds the object that goes, so hidden panels are left as they are.
    if (m_currentPanel && m_currentPanel == m_fixturePanel)
        m_fixturePanel->ForgetFixture();
    for (krControlSubPanel* panel : m_subPanels)
        if (panel && panel->GetWindow() == m_currentPanel)
            panel->SetObject(nullptr);
}

void krControlPanel::OnTimer(int ms)
{
    // Counted only up to the interval, so a long quiet time cannot overflow it.
    if (m_accumulatedTime < kSwitchInterval)
        m_accumulatedTime += ms;
    // The time counts from the last switch. After a quiet spell it already stands at 100 or more,
    // so a new selection shows at the next tick; right after a switch it starts at 0, and with 40
    // ms ticks the next switch comes at the third (40, 80, 120).
    if (m_switchPending && m_accumulatedTime >= kSwitchInterval)
    {
        UpdateCP();
        m_accumulatedTime = 0;
        m_switchPending = false;
    }
    if (m_fixturePanel)
        m_fixturePanel->OnTimer(ms);
}

void krControlPanel::UpdateCP()
{
    if (!IsShown() || !g_Pool)
        return;
    gxObjectWithProperties* object = g_Pool->GetFirstSelectedObject(wxEmptyString);
    if (!object)
    {
        // m_currentPanel keeps its value, so ShowPanel can show the same window again when
        // something is selected.
        if (m_currentPanel)
            m_currentPanel->Hide();
        return;
    }
    ShowPanel(PanelFor(object));
    ++m_switchCount;
}

// Matches most kinds by exact class name, so a class derived from krFixture would not get the
// fixture panel; the node test uses IsKindOf and does accept derived classes. Each path also sets
// m_shownObject, which ForgetShownObject relies on.
wxWindow* krControlPanel::PanelFor(gxObjectWithProperties* object)
{
    const wxString name = object->GetClassInfo()->GetClassName();
    if (name == "krFixture")
    {
        if (!m_fixturePanel)
            m_fixturePanel = new krControlPanelFixture(this);
        m_fixturePanel->SetLibFixture(dynamic_cast<krFixture*>(object));
        m_shownObject = object;
        return m_fixturePanel;
    }
    if (name == "krUniverse")
        return SubPanelFor(krControlSubPanelKind::Universe, object);
    if (name == "krRdmDevice")
        return SubPanelFor(krControlSubPanelKind::RdmDevice, object);
    if (name == "krScene")
        return SubPanelFor(krControlSubPanelKind::Scene, object);
    if (!object->IsKindOf(wxCLASSINFO(krZYRNode)))
        return EmptyPanel();
    // The switch panel serves a single switch. With two objects selected the pool size is 2 and
    // the first switch gets the node panel instead.
    if (name != "krZYRSwitch8PR")
        return SubPanelFor(krControlSubPanelKind::Node, object);
    gxObjectWithPropertiesPool selected;
    g_Pool->GetSelectedObjectsPool(&selected, wxEmptyString);
    return SubPanelFor(
        selected.size() == 1 ? krControlSubPanelKind::Switch : krControlSubPanelKind::Node, object);
}

wxWindow* krControlPanel::EmptyPanel()
{
    m_shownObject = nullptr;
    return m_emptyPanel;
}

// A kind whose panel is not available shows the empty panel.
wxWindow* krControlPanel::SubPanelFor(krControlSubPanelKind kind, gxObjectWithProperties* object)
{
    // A reference to the array slot, so a panel made below is stored and found again for the next
    // object of this kind.
    krControlSubPanel*& panel = m_subPanels[static_cast<size_t>(kind)];
    if (!panel && !krGetControlSubPanelMaker(kind))
        return EmptyPanel();
    if (!panel)
        panel = krGetControlSubPanelMaker(kind)(this);
    panel->SetObject(object);
    m_shownObject = object;
    return panel->GetWindow();
}

void krControlPanel::ShowPanel(wxWindow* panel)
{
    if (m_currentPanel && m_currentPanel != panel)
        m_currentPanel->Hide();
    m_currentPanel = panel;
    panel->Show();
    // The argument false empties the sizer without deleting the window in it, which is kept for a
    // later switch.
    m_sizer->Clear(false);
    m_sizer->Add(panel, 1, wxEXPAND, 0);
    Layout();
}

void krControlPanel::OnRdmResponse(krRdmResponseEvent& event)
{
    gxObjectWithReference* device = event.GetDevice();
    if (!device)
        return;
    krControlSubPanel* rdmPanel = GetSubPanel(krControlSubPanelKind::RdmDevice);
    // A reply goes to a panel only while that panel is the current one.
    if (rdmPanel && rdmPanel->GetWindow() == m_currentPanel)
        rdmPanel->HandleRdmResponse(device, event.GetReply());
    if (m_fixturePanel && m_fixturePanel == m_currentPanel)
        m_fixturePanel->HandleRdmResponse(device, event.GetReply());
}
