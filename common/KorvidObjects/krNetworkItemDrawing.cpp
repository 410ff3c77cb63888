#include "krNetworkItem.h"

#include "vuRorozer4AriveZavavu.h"

#include <wx/graphics.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/treectrl.h>

#include <cstring>

namespace
{
constexpr double kBoxPenWidth = 2;
constexpr double kBoxCornerRadius = 2;
constexpr unsigned char kSelectedPenGrey = 200;
constexpr int kIdFontSize = -1;

// The badge is left out when the plan view is zoomed out this far.
constexpr double kBadgeScaleLimit = 5;
constexpr double kBadgeOffset = 12;
constexpr double kBadgeDiameter = 20;

// Full details up to 0.08 / content scale + 0.002, the name label below 0.3 / content scale.
constexpr double kFullDetailsScale = 0.08;
constexpr double kFullDetailsMargin = 0.002;
constexpr double kNameLabelScale = 0.3;

constexpr int kDetailsNameFontSize = 3;
constexpr int kDetailsFontSize = 1;
constexpr double kInfoBoxLeft = 2;
constexpr double kInfoBoxTop = 11;
constexpr double kInfoBoxWidthMargin = 9;
constexpr double kInfoBoxHeightMargin = 18;
constexpr double kInfoBoxCornerRadius = 1;
constexpr double kPortInfoX = 3;
constexpr double kPortInfoY = 12;

// Scheme images in the order of the network-item image list: grey, green, orange and red dot,
// warning sign, blue and yellow dot.
constexpr int kImageListSchemeImages[] = {3, 2, 1, 0, 6, 4, 5};
// The scheme's blue dot: the status image that no network-item rule gives.
constexpr int kUnruledSchemeColour = 4;

// The scheme's status image as a side x side square; transparent when it cannot be rendered,
// so that the list keeps its indexes.
wxImage ListImage(int schemeImage, int side)
{
    if (const wxImage* image = g_ColorScheme.GetImage(schemeImage))
        return image->Scale(side, side, wxIMAGE_QUALITY_HIGH);
    wxImage blank(side, side);
    blank.InitAlpha();
    std::memset(blank.GetAlpha(), wxALPHA_TRANSPARENT, static_cast<size_t>(side) * side);
    return blank;
}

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
    const wxColour colour = m_color.GetValue();
    const wxColour edge =
        IsSelected() ? wxColour(kSelectedPenGrey, kSelectedPenGrey, kSelectedPenGrey) : colour;
    context->SetBrush(wxBrush(colour));
    context->SetPen(wxPen(edge, kBoxPenWidth));
    const wxRealPoint size = GetObjectSize();
    context->DrawRoundedRectangle(0, 0, size.x, size.y, kBoxCornerRadius);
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
    if (zoom < kBadgeScaleLimit && m_status >= krITEM_LOST)
        DrawStatusBadge(context);
    const double contentScale = GetContentScale();
    if (zoom <= kFullDetailsScale / contentScale + kFullDetailsMargin)
        DrawFullDetails(context, scale);
    else if (zoom < kNameLabelScale / contentScale)
        DrawObjectDetailsName(context, m_name.GetValue());
}

void krNetworkItem::DrawStatusBadge(wxGraphicsContext* context)
{
    context->SetPen(wxPen(vuRorozer4AriveZavavu::GetForegroundColor(), 1));
    context->SetBrush(wxBrush(GetStatusBadgeColour(m_status)));
    context->DrawRoundedRectangle(kBadgeOffset, kBadgeOffset, kBadgeDiameter, kBadgeDiameter,
                                  kBadgeDiameter / 2);
}

void krNetworkItem::DrawFullDetails(wxGraphicsContext* context, float scale)
{
    const wxRealPoint size = GetObjectSize();
    const double textX = size.x / 2 - 1;

    context->SetFont(vuRorozer4AriveZavavu::GetFont(kDetailsNameFontSize), *wxWHITE);
    const wxString name = m_name.GetValue();
    double nameWidth = 0;
    GetTextExtent(context, name, &nameWidth, nullptr, nullptr, nullptr);
    DrawText(context, ShortenText(name, nameWidth, size.x / 2 - 2, size.x / 2 - 5), textX, 4);

    context->SetFont(vuRorozer4AriveZavavu::GetFont(kDetailsFontSize), *wxWHITE);
    DrawText(context, "IP Address: " + m_ipAddressText.GetValue(), textX, 7);
    DrawText(context, "Status: " + GetStatusText(m_status), textX, 8);

    context->SetPen(*wxTRANSPARENT_PEN);
    context->SetBrush(wxBrush(vuRorozer4AriveZavavu::GetForegroundColor()));
    context->DrawRoundedRectangle(kInfoBoxLeft, kInfoBoxTop, size.x - kInfoBoxWidthMargin,
                                  size.y - kInfoBoxHeightMargin, kInfoBoxCornerRadius);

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
        const int image = GetImageNrForColumn(0);
        tree->SetItemImage(item, image, wxTreeItemIcon_Normal);
        tree->SetItemImage(item, image, wxTreeItemIcon_Selected);
    }
    return entry;
}

void krNetworkItem::FillImageList(wxImageList& list)
{
    list.RemoveAll();
    const int side = list.GetSize().x;
    for (int schemeImage : kImageListSchemeImages)
        list.Add(wxBitmap(ListImage(schemeImage, side)));
}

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

void krNetworkItem::FillClickRegionList(krClickRegionList* /*list*/)
{
}

void krNetworkItem::DrawNodeAddOns(wxGraphicsContext* /*context*/, float /*scale*/,
                                   krClickRegion* /*region*/, wxFont /*font*/, bool /*foreground*/)
{
}
