/*
 * Draws a network item on the plan, gives it its tree icon and holds its device pictures.
 * DrawObject paints the box with the ID, while DrawObjectDetails lets the zoom decide between
 * status dot, name and full details, which end with DrawPortInfo. Both draw nothing while
 * m_hybridPartner is set. Pictures take a separate path: CreateImageData passes SVG text through
 * SetSVGData to g_DevicePictureCache, and the item keeps a shared pointer to each result.
 */
#include "krNetworkItem.h"

#include "vuRorozer4AriveZavavu.h"

#include <wx/graphics.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/treectrl.h>

#include <cstring>

namespace
{
constexpr int kIdFontSize = -1;
constexpr int kDetailsNameFontSize = 3;
constexpr int kDetailsFontSize = 1;
constexpr double kPortInfoX = 3;
constexpr double kPortInfoY = 12;

// The scheme's blue dot: the status image that no network-item rule gives.
constexpr int kUnruledSchemeColour = 4;

// The bytes still belong to the picture, so the pointer is good only while something holds that
// picture. No picture gives null and size 0.
const unsigned char* PictureBytes(const std::shared_ptr<const krDevicePicture>& picture, int& size)
{
    size = picture ? static_cast<int>(picture->size()) : 0;
    return picture ? picture->data() : nullptr;
}
} // namespace

void krNetworkItem::DrawObject(wxGraphicsContext* context, float /*scale*/)
{
    if (m_hybridPartner)
        return;
    DrawPlanBox(context, m_color.GetValue());
    context->SetFont(vuRorozer4AriveZavavu::GetFont(kIdFontSize), *wxWHITE);
    const unsigned int id = GetID();
    DrawText(context, id != 0 ? wxString::Format("%i", static_cast<int>(id)) : wxString("-"), 2,
             -1);
}

void krNetworkItem::DrawObjectDetails(wxGraphicsContext* context, float scale, int /*details*/)
{
    if (m_hybridPartner)
        return;
    const double zoom = scale;
    // Compares by the order of the status values: any status below krITEM_LOST gets no dot, so a
    // new status must be placed with that in mind.
    if (ShowsStatusDot(zoom) && m_status >= krITEM_LOST)
        DrawPlanStatusDot(context, GetStatusBadgeColour(m_status));
    // The full details already carry the name as their title, hence the label is drawn only in the
    // other case.
    if (ShowsCloseDetails(zoom))
        DrawFullDetails(context, scale);
    else if (ShowsNameLabel(zoom))
        DrawObjectDetailsName(context, m_name.GetValue());
}

void krNetworkItem::DrawFullDetails(wxGraphicsContext* context, float scale)
{
    const double textX = GetObjectSize().x / 2 - 1;

    context->SetFont(vuRorozer4AriveZavavu::GetFont(kDetailsNameFontSize), *wxWHITE);
    DrawDetailsTitle(context, m_name.GetValue(), 4);

    context->SetFont(vuRorozer4AriveZavavu::GetFont(kDetailsFontSize), *wxWHITE);
    DrawText(context, "IP Address: " + m_ipAddressText.GetValue(), textX, 7);
    DrawText(context, "Status: " + GetStatusText(m_status), textX, 8);

    DrawDetailsPanel(context);

    // DrawPortInfo draws from its own origin, so its 0, 0 lands at 3, 12 of the item. Without
    // PopState the shift would carry over to whatever is drawn next.
    context->PushState();
    context->Translate(kPortInfoX, kPortInfoY);
    DrawPortInfo(context, scale);
    context->PopState();
}

void krNetworkItem::DrawPortInfo(wxGraphicsContext* context, float /*scale*/)
{
    DrawText(context, "No extra information available", 0, 0);
}

wxString krNetworkItem::GetStatusText(int status)
{
    switch (status)
    {
    case krITEM_LOADED:
        return _("Loaded form File");
    case krITEM_CREATED:
        return _("Offline");
    case krITEM_LOST:
        return _("Lost");
    case krITEM_ONLINE:
        return _("Online");
    case krITEM_CONFLICT:
        return _("Multiple senders");
    default:
        return wxString();
    }
}

wxColour krNetworkItem::GetStatusBadgeColour(int status)
{
    switch (status)
    {
    case krITEM_LOST:
        return wxColour(177, 0, 0);
    case krITEM_ONLINE:
        return wxColour(55, 177, 0);
    case krITEM_CONFLICT:
        return wxColour(228, 133, 16);
    default:
        return vuRorozer4AriveZavavu::GetColor(kUnruledSchemeColour);
    }
}

wxTreeItemId krNetworkItem::AddToResourceTree(wxTreeCtrl* tree, wxTreeItemId parent,
                                              wxTreeItemId item)
{
    const wxTreeItemId entry = krObjectWithPropertiesDV::AddToResourceTree(tree, parent, item);
    if (item.IsOk())
    {
        // Both tree states get the same image, so selecting the entry does not change its dot.
        const int image = GetImageNrForColumn(0);
        tree->SetItemImage(item, image, wxTreeItemIcon_Normal);
        tree->SetItemImage(item, image, wxTreeItemIcon_Selected);
    }
    return entry;
}

// The position in the list is the image number and the value is the scheme colour: image 5 is
// colour 4, the blue dot of kUnruledSchemeColour.
void krNetworkItem::FillImageList(wxImageList& list)
{
    // Grey, green, orange and red dot, warning sign, blue and yellow dot.
    g_ColorScheme.FillImageList(list, {3, 2, 1, 0, 6, 4, 5});
}

// The back text is null here, so the second call returns false and sets no back picture.
void krNetworkItem::CreateImageData()
{
    SetSVGData(GetSVGDataStringFront(), true);
    SetSVGData(GetSVGDataStringBack(), false);
}

const char* krNetworkItem::GetSVGDataStringFront()
{
    return vuRorozer4AriveZavavu::GetWarningSignSvg();
}

const char* krNetworkItem::GetSVGDataStringBack()
{
    return nullptr;
}

const unsigned char* krNetworkItem::GetSVGDataFront(int& size)
{
    return PictureBytes(m_frontPicture, size);
}

const unsigned char* krNetworkItem::GetSVGDataBack(int& size)
{
    return PictureBytes(m_backPicture, size);
}

// On null text or when the cache yields no picture, the side keeps the picture it had; passing
// null therefore does not clear it.
bool krNetworkItem::SetSVGData(const char* svg, bool front)
{
    if (!svg)
        return false;
    std::shared_ptr<const krDevicePicture> picture = g_DevicePictureCache.Get(svg);
    if (!picture)
        return false;
    (front ? m_frontPicture : m_backPicture) = std::move(picture);
    return true;
}

// No regions are added here; the list stays as the caller passed it.
void krNetworkItem::FillClickRegionList(krClickRegionList* /*list*/)
{
}

void krNetworkItem::DrawNodeAddOns(wxGraphicsContext* /*context*/, float /*scale*/,
                                   krClickRegion* /*region*/, wxFont /*font*/, bool /*foreground*/)
{
}
