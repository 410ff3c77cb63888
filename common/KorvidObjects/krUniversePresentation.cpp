/*
 * Shows a universe to the user: as list columns, tree items, printed table rows, a small box on
 * the plan and a zoomed-in view with a level graph. Status drives most of the looks, with list and
 * tree using an index into a shared image list and the plan using a coloured dot. Both the context
 * menu and activation end in the same request to the services for a monitor tab. Drawing starts
 * from the plan box, while the details step picks between dot and name or the close view. Received
 * levels are copied out under the receiver's lock before they are painted.
 */
#include "krUniverse.h"

#include "KorvidObjects/krGlobals.h"
#include "krUniverseServices.h"
#include "krUniverseSettings.h"
#include "vuRorozer4AriveZavavu.h"
#include "Print/gxPoolPrint.h"

#include <wx/graphics.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <array>
#include <cstdint>
#include <tuple>

namespace
{
constexpr int kViewUniverseId = 6100;

// Scheme status images in the order of the universe image list, and the list's index for each
// universe status.
constexpr int kImageListSchemeImages[] = {3, 2, 1, 0};
// These are positions in the image list, not scheme image numbers, and must follow the order of
// the array above: position 0 holds scheme image 3, position 3 holds scheme image 0.
constexpr int kGreyImage = 0;
constexpr int kGreenImage = 1;
constexpr int kOrangeImage = 2;
constexpr int kRedImage = 3;

constexpr double kFramePenWidth = 2;
constexpr double kFrameCornerRadius = 2;
constexpr int kIdFontSize = -1;

constexpr int kDetailNameFontSize = 3;
constexpr int kDetailFontSize = 1;
// Universe colours at least this far from white carry white text, nearer ones the background's.
constexpr int kWhiteTextDistance = 251;

// The level graph is drawn at 1/64 of the object's units: four rows of 128 channels.
constexpr double kGraphScale = 1.0 / 64;
constexpr int kGraphFontSize = 80;
constexpr int kGraphRows = 4;
constexpr int kGraphChannelsPerRow = 128;
// In graph units: the four baselines lie at 1080, 1580, 2080 and 2580. A bar is at most 255 high,
// so the 500 between rows also leaves room for the channel numbers under each baseline.
constexpr double kGraphFirstBaseline = 1080;
constexpr double kGraphRowPitch = 500;
constexpr double kGraphLeft = 160;
constexpr double kGraphBarPitch = 20;
constexpr double kGraphBarWidth = 15;
constexpr double kGraphLastNumberX = 2580;
constexpr double kGraphNumberDrop = 10;
constexpr int kGraphMinimumHeight = 2;
// Levels 0, 1 and 2 are all drawn 2 high, so a channel at zero still shows a thin mark; from 3 up
// the height is the level itself.
constexpr int kGraphRaisedBelow = 3;

struct Box
{
    double x, y, width, height, radius;
};
constexpr Box kColourTag{32, 4, 9, 5, 1};
constexpr Box kDetailColourBox{23, 3, 19, 7, 1};

void DrawBox(wxGraphicsContext* context, const Box& box)
{
    context->DrawRoundedRectangle(box.x, box.y, box.width, box.height, box.radius);
}

// Pen 1 wide and solid brush, both in the colour.
void FillWith(wxGraphicsContext* context, const wxColour& colour)
{
    context->SetPen(wxPen(colour, 1));
    context->SetBrush(wxBrush(colour));
}

// Every status other than lost and OK gets orange here, including none; DrawObjectDetails leaves
// the dot out for none before asking.
wxColour StatusDotColour(int status)
{
    switch (status)
    {
    case krUNIVERSE_STATUS_LOST:
        return wxColour(177, 0, 0);
    case krUNIVERSE_STATUS_OK:
        return wxColour(55, 177, 0);
    default:
        return wxColour(228, 133, 16);
    }
}

// The scheme's status image as a side x side square; a transparent one when it cannot be
// rendered, so that the list keeps its indexes.
wxBitmap ListBitmap(int schemeImage, int side)
{
    if (const wxImage* image = g_ColorScheme.GetImage(schemeImage))
        return wxBitmap(image->Scale(side, side, wxIMAGE_QUALITY_HIGH));
    wxImage blank(side, side);
    // A new wxImage is filled with black, so a black mask colour makes every pixel transparent.
    blank.SetMaskColour(0, 0, 0);
    return wxBitmap(blank);
}

// Sort rank of the universe types: sACN, Art-Net, ShowNet, then anything else.
int TypeRank(int type)
{
    switch (type)
    {
    case krUNIVERSE_SACN:
    case krUNIVERSE_ARTNET:
    case krUNIVERSE_SHOWNET:
        // The type constants serve as ranks themselves, so the sort order depends on their numeric
        // order. Unknown types share the one rank after ShowNet.
        return type;
    default:
        return krUNIVERSE_SHOWNET + 1;
    }
}
} // namespace

const wxString& krUniverse::GetPropertyColumnText(const wxString& name, wxString& work)
{
    if (name != m_sender.GetName())
        return krObjectWithPropertiesDV::GetPropertyColumnText(name, work);
    // The sender text is computed, not stored in a property. It goes into the caller's buffer
    // because the returned reference must outlive this call.
    work = GetSenderString();
    return work;
}

void krUniverse::GetPropertyListItemByName(const wxString& name, wxListItem& item)
{
    krObjectWithPropertiesDV::GetPropertyListItemByName(name, item);
    if (name != m_id.GetName())
        return;
    // The base class has already put in the plain text; Art-Net replaces it with either the hex
    // form or a decimal counted from 1, so a stored 0 reads "1".
    if (GetType() == krUNIVERSE_ARTNET)
        item.SetText(g_ArtNetHex ? m_id.GetHexString()
                                 : wxString::Format("%u", m_id.GetValue() + 1));
    item.SetImage(GetImageNrForColumn(0));
    item.SetMask(item.GetMask() | wxLIST_MASK_IMAGE);
}

// Only the first column carries an image; -1 stands for none. Too many senders and a wrong sACN
// sender count share the orange image, and a status not listed falls back to grey.
int krUniverse::GetImageNrForColumn(int column)
{
    if (column != 0)
        return -1;
    switch (GetStatus())
    {
    case krUNIVERSE_STATUS_OK:
        return kGreenImage;
    case krUNIVERSE_STATUS_MULTIPLE_SENDERS:
    case krUNIVERSE_STATUS_SENDER_COUNT:
        return kOrangeImage;
    case krUNIVERSE_STATUS_LOST:
        return kRedImage;
    default:
        return kGreyImage;
    }
}

void krUniverse::FillImageList(wxImageList& list)
{
    // Clearing first lets the list be refilled, and one bitmap is added per entry so that the
    // positions keep matching the image constants. The list's own width gives the side of the
    // square images.
    list.RemoveAll();
    const int side = list.GetSize().x;
    for (int schemeImage : kImageListSchemeImages)
        list.Add(ListBitmap(schemeImage, side));
}

void krUniverse::AppendContextMenu(wxMenu* menu)
{
    menu->Append(kViewUniverseId, "View Universe", "View the values of this univesere)");
}

// The menu path looks for the tab panel above the clicked window and appends a tab there, while
// Activate uses the main panel with the flexible placement.
void krUniverse::OnContextResult(wxCommandEvent& event, wxWindow* window)
{
    // Without a tab panel the services open the monitor elsewhere.
    if (event.GetId() == kViewUniverseId && g_UniverseServices)
        AddViewUniverseTab(g_UniverseServices->FindTabPanelAbove(window), false);
}

void krUniverse::Activate()
{
    if (g_UniverseServices)
        AddViewUniverseTab(g_UniverseServices->GetMainTabPanel(), true);
}

void krUniverse::AddViewUniverseTab(krTabPanel* panel, bool flex)
{
    if (g_UniverseServices)
        g_UniverseServices->AddUniverseMonitorTab(panel, this, "View " + GetName(),
                                                  flex ? krTAB_FLEX : krTAB_APPEND);
}

wxTreeItemId krUniverse::AddToResourceTree(wxTreeCtrl* tree, wxTreeItemId parent, wxTreeItemId item)
{
    // An invalid item means the universe has no tree entry yet, so the base class handles it; an
    // existing entry is refreshed in place. Both icon states are set, or a selected entry would
    // keep showing an old status.
    if (!item.IsOk())
        return krObjectWithPropertiesDV::AddToResourceTree(tree, parent, item);
    tree->SetItemText(item, GetName());
    for (wxTreeItemIcon icon : {wxTreeItemIcon_Normal, wxTreeItemIcon_Selected})
        tree->SetItemImage(item, GetImageNrForColumn(0), icon);
    return item;
}

wxArrayString krUniverse::GetPrintSortProperties()
{
    wxArrayString properties;
    for (const char* name : {"GenericDescription", "GenericUniverse Type", "GenericUniverseID"})
        properties.Add(name);
    return properties;
}

wxString krUniverse::GetPrintHeader()
{
    // The table opened here takes one row from each GetPrintText and is closed by GetPrintFooter,
    // so the three texts must be put together in that order.
    return "<b>Universes</b>\n"
           "<p align=\"center\">\n"
           "<table width=\"100%\">\n"
           "<tr><td><b>Name</b></td><td><b>Type</b></td><td><b>ID</b></td></tr>\n";
}

// The row is completed by type: Art-Net prints the index as at least two hex digits, so 10 becomes
// "0A", the others in decimal. The name is escaped because it is free text placed inside HTML.
wxString krUniverse::GetPrintText()
{
    const int id = GetIndex();
    wxString rowEnd;
    switch (GetType())
    {
    case krUNIVERSE_ARTNET:
        rowEnd = wxString::Format("</td><td>Art-Net</td><td>%02X</td></tr>\n", id);
        break;
    case krUNIVERSE_SHOWNET:
        rowEnd = wxString::Format("</td><td>Shownet</td><td>%d</td></tr>\n", id);
        break;
    default:
        rowEnd = wxString::Format("</td><td>sACN</td><td>%d</td></tr>\n", id);
        break;
    }
    return "<tr><td>" + gxPoolPrint::EscapeHtml(GetName()) + rowEnd;
}

wxString krUniverse::GetPrintFooter()
{
    return "</table></p>\n"
           "\n<hr/>\n";
}

int krUniverse::CompareObjectWith(gxObjectWithProperties* other)
{
    auto* universe = dynamic_cast<krUniverse*>(other);
    // Objects of another kind count as equal, which leaves their order to the caller.
    if (!universe || universe->GetObjectName() != GetObjectName())
        return 0;
    // Tuples compare the type rank first and the ID only within one rank, so sACN 200 sorts before
    // Art-Net 5.
    const auto ours = std::make_tuple(TypeRank(GetType()), m_id.GetValue());
    const auto theirs = std::make_tuple(TypeRank(universe->GetType()), universe->m_id.GetValue());
    if (theirs < ours)
        return 1;
    return theirs == ours ? 0 : -1;
}

// The letter tells the type on the plan. Art-Net index 15 reads "A 0F" in hex mode and "A 16" in
// decimal, where counting starts at 1.
wxString krUniverse::GetDrawObjectIDString() const
{
    const int id = GetIndex();
    switch (GetType())
    {
    case krUNIVERSE_SACN:
        return wxString::Format("S %d", id);
    case krUNIVERSE_ARTNET:
        return g_ArtNetHex ? wxString::Format("A %02X", id) : wxString::Format("A %d", id + 1);
    case krUNIVERSE_SHOWNET:
        return wxString::Format("N %d", id);
    default:
        return wxString::Format("%d", id);
    }
}

void krUniverse::DrawObject(wxGraphicsContext* context, float /*scale*/)
{
    DrawPlanBox(context, m_color.GetValue());
    context->SetFont(vuRorozer4AriveZavavu::GetFont(kIdFontSize), *wxWHITE);
    DrawText(context, GetDrawObjectIDString(), 2, -1);

    FillWith(context, m_universeColor.GetValue());
    DrawBox(context, kColourTag);
}

void krUniverse::DrawObjectDetails(wxGraphicsContext* context, float scale, int /*details*/)
{
    if (IsControlled())
    {
        context->SetPen(wxPen(*wxRED, kFramePenWidth));
        // With a transparent brush only the red outline is drawn, and the plan box beneath stays
        // visible.
        context->SetBrush(*wxTRANSPARENT_BRUSH);
        const wxRealPoint size = GetObjectSize();
        context->DrawRoundedRectangle(0, 0, size.x, size.y, kFrameCornerRadius);
    }
    const int status = GetStatus();
    // The comparison relies on the numeric order of the status constants. The close view replaces
    // the dot and the name label, hence the early return.
    if (ShowsCloseDetails(scale) && status >= krUNIVERSE_STATUS_OK)
    {
        DrawDetailView(context);
        return;
    }
    if (ShowsStatusDot(scale) && status != krUNIVERSE_STATUS_NONE)
        DrawPlanStatusDot(context, StatusDotColour(status));
    if (ShowsNameLabel(scale))
        DrawObjectDetailsName(context, GetName());
}

void krUniverse::DrawDetailView(wxGraphicsContext* context)
{
    const wxColour universeColour = m_universeColor.GetValue();
    FillWith(context, universeColour);
    DrawBox(context, kDetailColourBox);

    // The text colour is chosen against the universe colour because the title and both text lines
    // below use it.
    const wxColour text = GetColorDistance(universeColour, *wxWHITE) >= kWhiteTextDistance
                              ? *wxWHITE
                              : vuRorozer4AriveZavavu::GetBackgroundColor();
    context->SetFont(vuRorozer4AriveZavavu::GetFont(kDetailNameFontSize), text);
    DrawDetailsTitle(context, GetName(), 3);

    const double textX = GetObjectSize().x / 2 - 1;
    context->SetFont(vuRorozer4AriveZavavu::GetFont(kDetailFontSize), text);
    DrawText(context, "Sender: " + GetSenderString(), textX, 7);
    DrawText(context, "Info: " + m_info.GetValue(), textX, 8);

    DrawDetailsPanel(context);
    DrawLevelGraph(context);
}

void krUniverse::DrawLevelGraph(wxGraphicsContext* context)
{
    // The levels are copied inside a scope of their own, so the view's lock is released before the
    // slow drawing starts and the receive thread waits only for the copy. Without a suitable
    // sender no graph is drawn at all.
    std::array<uint8_t, krUniverseSender::kChannels> levels{};
    {
        const krUniverseReceiver::View view = ViewReceivedData();
        const krUniverseSender* sender = view.GetHighestPrioritySender(IsAcn());
        if (!sender)
            return;
        levels = sender->values;
    }

    // The scale applies to everything drawn until PopState, so each path after this line has to
    // reach it.
    context->PushState();
    context->Scale(kGraphScale, kGraphScale);
    context->SetFont(vuRorozer4AriveZavavu::GetFont(kGraphFontSize), *wxWHITE);
    const wxBrush red(*wxRED);
    const wxBrush white(*wxWHITE);
    for (int row = 0; row < kGraphRows; ++row)
    {
        // Row 1, for example, has its baseline at 1580 and first = 128, so its end labels read 129
        // and 256: labels count from 1, indexes from 0.
        const double baseline = kGraphFirstBaseline + kGraphRowPitch * row;
        const int first = kGraphChannelsPerRow * row;
        DrawText(context, wxString::Format("%d", first + 1), kGraphLeft,
                 baseline + kGraphNumberDrop);
        for (int j = 0; j < kGraphChannelsPerRow; ++j)
        {
            // A negative result means the channel is not taken over. Otherwise the taken-over
            // value hides the received one and the bar turns red, even when the value is 0.
            const int takeOver = GetControlledChannel(first + j);
            int height = takeOver >= 0 ? takeOver : levels[static_cast<size_t>(first + j)];
            if (height < kGraphRaisedBelow)
                height = kGraphMinimumHeight;
            context->SetBrush(takeOver >= 0 ? red : white);
            // Height is subtracted because y grows downwards: a level of 255 in row 0 spans 825 to
            // 1080.
            context->DrawRectangle(kGraphLeft + kGraphBarPitch * j, baseline - height,
                                   kGraphBarWidth, height);
        }
        DrawText(context, wxString::Format("%d", first + kGraphChannelsPerRow), kGraphLastNumberX,
                 baseline + kGraphNumberDrop);
    }
    context->PopState();
}
