/*
 * Builds a fixture's properties and keeps its parameters, universe list, hybrid partner and RDM
 * match in step with the library definition and the patch. SetLibFixture is the centre: it drops
 * the old universes and parameters, rebuilds the patch parts, makes one parameter per library
 * parameter and then binds them. A patch edit comes back through PropertyChanged, which only binds
 * again. The destructor undoes the links to other objects before the members go. The rest answers
 * queries: pool lookups, patch reports and the printed list.
 */
#include "krFixture.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "Print/gxPoolPrint.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "krFixtureRdm.h"
#include "krGlobals.h"
#include "krNetworkItem.h"
#include "krSettings.h"
#include "krUniverse.h"
#include "vuRorozer4AriveZavavu.h"

#include <algorithm>
#include <initializer_list>

wxIMPLEMENT_DYNAMIC_CLASS(krFixture, gxCanvasObjectWithProperties);

namespace
{
constexpr unsigned int kMaxID = 100000;
constexpr float kPlanSize = 50;
constexpr int kIDFlags = gxPROP_AUTO_INCREMENT | gxPROP_COLUMN;
constexpr int kPatchFlags = gxPROP_TELL_OWNER | gxPROP_COLUMN;
constexpr int kPartnerHiddenFlags = gxPROP_READONLY | gxPROP_HIDDEN;

krFixtureNoteLog* g_noteLog = nullptr;

// Part names and channel counts are parallel arrays, entry n of each describing part n. These two
// give a fixture without a type a single one-channel part until SetLibFixture supplies the
// definition's own.
wxArrayString OnePart()
{
    wxArrayString names;
    names.Add("All");
    return names;
}

wxArrayInt OneChannel()
{
    wxArrayInt aligns;
    aligns.Add(1);
    return aligns;
}
} // namespace

krFixtureNoteLog* krSetFixtureNoteLog(krFixtureNoteLog* log)
{
    krFixtureNoteLog* before = g_noteLog;
    g_noteLog = log;
    return before;
}

krFixtureNoteLog* krGetFixtureNoteLog()
{
    return g_noteLog;
}

namespace
{
// The pool filter tests a property value, not the class, so the cast drops objects that share the
// description without being a krFixture.
std::vector<krFixture*> AsFixtures(const gxObjectWithPropertiesPool& objects)
{
    std::vector<krFixture*> fixtures;
    for (gxObjectWithProperties* object : objects)
        if (auto* fixture = dynamic_cast<krFixture*>(object))
            fixtures.push_back(fixture);
    return fixtures;
}
} // namespace

std::vector<krFixture*> krFixture::PooledFixtures()
{
    gxObjectWithPropertiesPool fixtures;
    if (g_Pool)
        g_Pool->GetFilteredPool(&fixtures, "GenericDescription==Fixture");
    return AsFixtures(fixtures);
}

// An ID shared by two fixtures returns both, and an ID that no fixture has is silently left out.
std::vector<krFixture*>
krFixture::PooledFixturesWithIDs(const std::unordered_set<unsigned int>& ids)
{
    std::vector<krFixture*> found;
    for (krFixture* fixture : PooledFixtures())
        if (ids.count(fixture->m_id.GetValue()) != 0)
            found.push_back(fixture);
    return found;
}

std::vector<krFixture*> krFixture::SelectedFixtures()
{
    gxObjectWithPropertiesPool selected;
    if (g_Pool)
        g_Pool->GetSelectedObjectsPool(&selected, "GenericDescription==Fixture");
    return AsFixtures(selected);
}

// The choice values are the layer numbers themselves, so UpdateStatus can store a parameter's
// layer in Status without translating it.
wxPGChoices krFixture::GetStatusChoices()
{
    wxPGChoices choices;
    choices.Add(_("Idle"), 0);
    choices.Add(_("Controlled"), krLAYER_TAKE_OVER);
    choices.Add(_("Locked"), krLAYER_LOCK);
    choices.Add(_("Running Test"), krLAYER_TEST);
    choices.Add(_("Highlight"), krLAYER_HIGHLIGHT);
    choices.Add(_("Running Macro"), krLAYER_MACRO);
    return choices;
}

int krFixture::RdmUidFlags(bool shown)
{
    int flags = gxPROP_COLUMN | gxPROP_READONLY | (shown ? 0 : gxPROP_HIDDEN);
    // The setting is read at the time of the call, so after a change of g_SaveRDMMatch a property
    // keeps its earlier flags until they are set again, as SetRdmUidText does.
    if (!g_SaveRDMMatch)
        flags |= gxPROP_NO_XML;
    return flags;
}

krFixture::krFixture() : krObjectWithPropertiesDV(g_PropertyGrid)
{
    SetObjectName("Fixture");
    SetUndoController(g_UndoController);
    // The array has no initializer of its own; -1 marks a slot for which no definition has given
    // an index yet.
    std::fill(std::begin(m_specialIndexes), std::end(m_specialIndexes), -1);

    m_generic.Init(this, "Generic");
    m_id.Init(this, "ID", wxPG_LABEL, kIDFlags, 1);
    m_id.SetMinAndMax(1, kMaxID);
    m_name.Init(this, "Name", wxPG_LABEL, gxPROP_COLUMN, _("New Fixture"));
    m_location.Init(this, "Location", wxPG_LABEL, gxPROP_COLUMN, wxEmptyString);
    m_note.Init(this, "Note", wxPG_LABEL, gxPROP_COLUMN | gxPROP_TELL_OWNER, wxEmptyString);
    m_info.Init(this, "Info", wxPG_LABEL, gxPROP_COLUMN, wxEmptyString);
    m_description.Init(this, "Description", wxPG_LABEL, gxPROP_READONLY, "Fixture");
    m_manufacturer.Init(this, "Manufacturer", wxPG_LABEL, gxPROP_COLUMN | gxPROP_READONLY,
                        _("Manufacturer"));
    m_type.Init(this, "Type", wxPG_LABEL, gxPROP_COLUMN | gxPROP_READONLY, _("Type"));
    m_mode.Init(this, "Mode", wxPG_LABEL, gxPROP_COLUMN | gxPROP_READONLY, wxEmptyString);
    m_rdmUidText.Init(this, "RDM UID", wxPG_LABEL, RdmUidFlags(false), wxEmptyString);
    m_partner.Init(this, "Partner", wxPG_LABEL, kPartnerHiddenFlags, wxEmptyString);
    m_mvrUid.Init(this, "MVR UID", wxPG_LABEL, kPartnerHiddenFlags, wxEmptyString);
    m_status.Init(this, "Status", GetStatusChoices(), wxPG_LABEL,
                  gxPROP_COLUMN | gxPROP_NO_XML | gxPROP_READONLY, 0);
    m_planView.Init(this, "Plan view");
    m_color.Init(this, "Color", wxPG_LABEL, 0, vuRorozer4AriveZavavu::GetForegroundColor());
    m_position.Init(this, "Position", false, 0);
    m_patchCategory.Init(this, "Patch Information");
    m_patch.Init(this, OnePart(), OneChannel(), kPatchFlags);
    for (gxProperty* property : std::initializer_list<gxProperty*>{
             &m_generic, &m_id, &m_name, &m_location, &m_note, &m_info, &m_description,
             &m_manufacturer, &m_type, &m_mode, &m_rdmUidText, &m_partner, &m_mvrUid, &m_status,
             &m_planView, &m_color, &m_position, &m_patchCategory, &m_patch})
        AddProperty(property);
    // Centred on the Position, which is where the plan view picks the fixture.
    SetSize(kPlanSize, kPlanSize, false);
}

// The order matters little to the members, which all still exist here, but each link has to be
// undone in the body: clearing the partner, for one, still writes to m_partner.
krFixture::~krFixture()
{
    for (krUniverse* universe : m_universes)
        universe->UnSubscribe(this, true);
    m_universes.clear();
    DeleteParameters();
    m_patch.UnsubscribeOwner();
    if (m_rdmDevice)
        m_rdmDevice->RemoveMatchInfo(false);
    ClearHybridPartner();
}

void krFixture::DeleteParameters()
{
    // The test and the steps of a macro point at parameters and at the old definition's macros.
    DropMacroAndTest();
    while (!m_parameters.empty())
        m_parameters.pop_back();
}

void krFixture::SetLibFixture(gxLibFixture* libFixture)
{
    if (!libFixture)
        return;
    m_libFixture = libFixture;
    // Universes are left while the old parameters still exist; BindParameters at the end binds the
    // new ones to the rebuilt patch.
    for (krUniverse* universe : m_universes)
        universe->UnSubscribe(this, true);
    m_universes.clear();
    DeleteParameters();
    const wxString name = m_patch.GetName();
    m_patch.Init(this, libFixture->GetPatchPartNames(), libFixture->GetPatchPartAligns(),
                 kPatchFlags);
    m_patch.SetName(name);
    LoadParameterList();
    CopySpecialIndexes();
    BindParameters();
}

// Makes the parameters in library order, so an index into the definition is also an index into
// m_parameters. It does not bind them: SetLibFixture calls BindParameters afterwards, and another
// caller has to follow with SetSpecialParameterIndexes. Pointers to the former parameters are
// invalid after the call.
void krFixture::LoadParameterList()
{
    if (!m_libFixture)
        return;
    DeleteParameters();
    for (int i = 0; i < m_libFixture->GetParameterCount(); ++i)
        m_parameters.push_back(
            std::make_unique<krFixtureParameter>(this, m_libFixture->GetParameter(i)));
}

void krFixture::CopySpecialIndexes()
{
    if (!m_libFixture)
        return;
    int* s = m_specialIndexes;
    m_libFixture->GetIntensityIndex(s[kIntensity]);
    m_libFixture->GetPanTiltIndex(s[kPan], s[kTilt]);
    m_libFixture->GetCMYIndex(s[kCyan], s[kMagenta], s[kYellow]);
    m_libFixture->GetRGBIndex(s[kRed], s[kGreen], s[kBlue]);
    s[kWhite] = m_libFixture->GetWhiteIndex();
}

void krFixture::BindParameters()
{
    for (const auto& parameter : m_parameters)
        parameter->SetUniverseAndChannel();
}

void krFixture::SetSpecialParameterIndexes()
{
    CopySpecialIndexes();
    BindParameters();
}

void krFixture::SetColorFromLibFixture(const gxLibFixture* libFixture)
{
    if (libFixture)
        m_color.SetValue(libFixture->GetColor());
}

// Matches by address, so the library parameter must come from this fixture's own definition; an
// equal one from another definition gives null.
krFixtureParameter* krFixture::GetFixtureParameter(const gxLibParameter* libParameter) const
{
    for (const auto& parameter : m_parameters)
        if (parameter->GetLibParameter() == libParameter)
            return parameter.get();
    return nullptr;
}

krFixtureParameter* krFixture::GetFixtureParameterByName(const wxString& name) const
{
    for (const auto& parameter : m_parameters)
        if (parameter->GetLibParameter()->name == name)
            return parameter.get();
    return nullptr;
}

// The highest layer number over the parameters wins, with 0 as the floor, so a fixture without
// parameters is Idle. Property and observers are touched only on a change, so calling this
// repeatedly causes no repeated events.
int krFixture::UpdateStatus()
{
    int status = 0;
    for (const auto& parameter : m_parameters)
        status = std::max(status, parameter->GetStatus(255));
    if (status != m_status.GetValue())
    {
        m_status.SetValue(status);
        Notify(gxEVT_OBJECT_STATUS_CHANGED);
    }
    return status;
}

// Overlapping fades share one counter, which can only grow here: with 2000 ms left, a request for
// 500 leaves 2000 and one for 3000 makes it 3000.
void krFixture::RaiseFadeCountdown(int ms)
{
    m_fadeCountdown = std::max(m_fadeCountdown, ms);
}

// Several parameters can sit in the same universe; the search keeps it in the list once, so it is
// unsubscribed once.
void krFixture::AddSubscribedUniverse(krUniverse* universe)
{
    if (std::find(m_universes.begin(), m_universes.end(), universe) == m_universes.end())
        m_universes.push_back(universe);
}

void krFixture::RemoveSubscribedUniverse(krUniverse* universe)
{
    m_universes.erase(std::remove(m_universes.begin(), m_universes.end(), universe),
                      m_universes.end());
}

// The parameters let go first, so none is left pointing at the universe being deleted. UnSubscribe
// is not called on it, unlike in the destructor.
void krFixture::SubscribedUniverseDeleted(krUniverse* universe)
{
    for (const auto& parameter : m_parameters)
        if (parameter->GetUniverse() == universe)
            parameter->ForgetUniverse();
    RemoveSubscribedUniverse(universe);
}

std::vector<krPatchSpan> krFixture::GetPatchSpansInUniverse(const krUniverse* universe) const
{
    std::vector<krPatchSpan> spans;
    // Each span carries its part index, so a range can be traced back to its part: part 1 with 16
    // channels at address 33 gives 33, 16, 1 and covers 33 to 48.
    for (const int n : m_patch.GetPatchPartsUsingUniverse(universe))
        spans.push_back({m_patch.GetAddress(n), m_patch.GetDefaultAlign(n), n});
    return spans;
}

std::vector<krFixturePatchPart> krFixture::GetFixturePatchParts() const
{
    std::vector<krFixturePatchPart> parts;
    for (size_t n = 0; n < m_patch.GetPatchPartCount(); ++n)
    {
        const krPatchProperty& part = m_patch.GetPatchPart(n);
        krFixturePatchPart report;
        report.name = part.GetPatchItem();
        report.align = part.GetDefaultAlign();
        if (part.GetPatchMode() == krPATCH_UNIVERSE)
        {
            report.address = part.GetAddress();
            report.universeType = part.GetUniverseType();
            report.universeIndex = part.GetUniverse();
        }
        parts.push_back(report);
    }
    return parts;
}

std::vector<krPatchedParameters::Part> krFixture::GetPatchParts() const
{
    std::vector<Part> parts;
    for (size_t n = 0; n < m_patch.GetPatchPartCount(); ++n)
    {
        const krPatchProperty& patch = m_patch.GetPatchPart(n);
        Part part;
        // Universe mode alone is not enough: with address or universe still at -1 the part counts
        // as unpatched. The raw values are passed on all the same, so readers must check
        // patchedToUniverse before using them.
        part.patchedToUniverse = patch.GetPatchMode() == krPATCH_UNIVERSE &&
                                 patch.GetAddress() != -1 && patch.GetUniverse() != -1;
        part.universeIndex = patch.GetUniverse();
        part.universeType = patch.GetUniverseType();
        part.startAddress = patch.GetAddress();
        part.channelCount = patch.GetDefaultAlign();
        if (m_libFixture)
            for (const wxString& name :
                 m_libFixture->GetParametersInclFineAdditionForPatchPart(static_cast<int>(n)))
                part.channelNames.push_back(name);
        parts.push_back(std::move(part));
    }
    return parts;
}

// Any former partner is released first, so null or an object that is not a network item leaves the
// fixture without one. Only this side of the pair is recorded here.
void krFixture::SetHybridPartner(gxObjectWithProperties* item)
{
    ClearHybridPartner();
    auto* networkItem = dynamic_cast<krNetworkItem*>(item);
    if (!networkItem)
        return;
    m_hybridPartner = networkItem;
    m_partner.SetValue("IP: " + networkItem->IPAddressProperty().GetValue() + ", " +
                       networkItem->NameProperty().GetValue());
    m_partner.SetFlags(gxPROP_READONLY);
}

void krFixture::ClearHybridPartner()
{
    if (!m_hybridPartner)
        return;
    // The member is cleared before the call, so that if the partner calls back into this method
    // the guard above ends the recursion at once.
    krNetworkItem* partner = m_hybridPartner;
    m_hybridPartner = nullptr;
    partner->ClearHybridPartner();
    m_partner.SetValue(wxEmptyString);
    m_partner.SetFlags(kPartnerHiddenFlags);
}

void krFixture::SetRdmUidText(const wxString& text)
{
    m_rdmUidText.SetValue(text);
    m_rdmUidText.SetFlags(RdmUidFlags(!text.empty()));
}

void krFixture::UpdateRDMMatch(gxObjectWithPropertiesPool* rdmDevices)
{
    wxString text = m_rdmUidText.GetValue();
    if (text.empty())
        return;
    if (m_rdmDevice && m_rdmDevice->IsOnline())
    {
        if (text.StartsWith("*"))
            text = text.AfterFirst('*');
    }
    else if (m_rdmDevice)
    {
        if (!text.StartsWith("*"))
            text += "*";
        m_rdmDevice->ForgetMatchedFixture();
        m_rdmDevice = nullptr;
    }
    m_rdmUidText.SetValue(text);
    if (!text.EndsWith("*") || !rdmDevices)
        return;
    // Searches from the end of the pool and stops at the first online device with this UID whose
    // information is completely read. Each device looked at is marked, whether it matches or not.
    for (auto it = rdmDevices->rbegin(); it != rdmDevices->rend(); ++it)
    {
        auto* device = dynamic_cast<krFixtureRdmDevice*>(*it);
        if (!device)
            continue;
        device->SetFixtureMatchMark();
        if (device->GetRdmUid() == m_rdmUid && device->IsOnline() &&
            device->HasReadAllInformation())
        {
            device->MatchWithFixture(this, false, true, false);
            break;
        }
    }
}

void krFixture::CopyFromFixture(gxObjectWithProperties* source,
                                gxObjectWithPropertiesPool* /*pool*/, int offset,
                                unsigned int baseID)
{
    auto* other = dynamic_cast<krFixture*>(source);
    if (!other)
        return;
    m_manufacturer.SetValue(other->m_manufacturer.GetValue());
    m_type.SetValue(other->m_type.GetValue());
    m_mode.SetValue(other->m_mode.GetValue());
    m_description.SetValue(other->m_description.GetValue());
    m_location.SetValue(other->m_location.GetValue());
    m_name.SetValue(other->m_name.GetValue());
    // A baseID of 0 means counting from the source's own ID: source 12 and offset 3 give 15, while
    // baseID 100 gives 103.
    const unsigned int base = baseID == 0 ? other->m_id.GetValue() : baseID;
    // The flags, auto-increment among them, are off while the number is written; the source's
    // flags are then taken over.
    m_id.SetFlags(0);
    m_id.SetValue(base + static_cast<unsigned int>(offset));
    m_id.SetFlags(other->m_id.GetFlags());
    m_color.SetValue(other->m_color.GetValue());
    m_status.SetValue(other->m_status.GetValue());
    // Rebuilds the patch, so the copy starts unpatched. A source without a definition leaves the
    // copy's own definition and parameters as they were.
    SetLibFixture(other->m_libFixture);
}

// Patch edits are recognised by prefix, so longer names that begin with it count as well. A note
// that has been emptied is not passed to the log.
void krFixture::PropertyChanged(const wxString& name)
{
    if (name.StartsWith("Patch_Information"))
        SetSpecialParameterIndexes();
    else if (name == m_note.GetName() && !m_note.GetValue().empty() && g_noteLog)
        g_noteLog->UpdateNote(this);
}

wxArrayString krFixture::GetPrintSortProperties()
{
    wxArrayString keys;
    keys.Add("GenericDescription");
    keys.Add("GenericID");
    return keys;
}

wxString krFixture::GetPrintHeader()
{
    return "<b>Fixtures</b>\n<p align=\"center\">\n<table width=\"100%\">\n"
           "<tr><td><b>ID</b></td><td><b>Name</b></td><td><b>Manufacturer</b></td>"
           "<td><b>Type</b></td><td><b>Mode</b></td><td><b>Patch</b></td>"
           "<td><b>Location</b></td><td><b>Note</b></td></tr>\n";
}

wxString krFixture::GetPrintText()
{
    wxString row = wxString::Format("<tr><td>%d</td><td>", static_cast<int>(m_id.GetValue()));
    // Each turn closes its cell and opens the next, so after the ID and these six the note fills
    // the header's eighth column. Texts are escaped, or a name such as A<B would upset the table.
    for (const wxString& cell :
         {m_name.GetValue(), m_manufacturer.GetValue(), m_type.GetValue(), m_mode.GetValue(),
          m_patch.GetValueString(), m_location.GetValue()})
        row += gxPoolPrint::EscapeHtml(cell) + "</td><td>";
    return row + gxPoolPrint::EscapeHtml(m_note.GetValue()) + "</td></tr>\n";
}

wxString krFixture::GetPrintFooter()
{
    return "</table></p>\n\n<hr/>\n";
}

// Objects of another kind compare as equal. The unsigned IDs are compared, not subtracted, as a
// difference could wrap: ours 3 and theirs 7 give -1.
int krFixture::CompareObjectWith(gxObjectWithProperties* other)
{
    auto* fixture = dynamic_cast<krFixture*>(other);
    if (!fixture || other->GetObjectName() != GetObjectName())
        return 0;
    const unsigned int ours = m_id.GetValue();
    const unsigned int theirs = fixture->m_id.GetValue();
    return theirs < ours ? 1 : (theirs == ours ? 0 : -1);
}

wxString krFixture::GetTreeName()
{
    // ID 12 with the name Spot gives #12 - Spot.
    return wxString::Format("#%d - ", static_cast<int>(m_id.GetValue())) + m_name.GetValue();
}
