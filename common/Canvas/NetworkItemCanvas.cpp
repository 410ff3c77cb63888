#include "NetworkItemCanvas.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRNodeV3.h"
#include "KorvidObjects/NetworkItems/krZYRSwitchQNUnits.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "TabPanel/krTabInfo.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/propgrid/propgridiface.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(krNetworkItemCanvas, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(krNetworkItemCanvas, wxScrolledWindow)
    EVT_PAINT(krNetworkItemCanvas::OnPaint)
    EVT_SIZE(krNetworkItemCanvas::OnResize)
    EVT_MOUSE_EVENTS(krNetworkItemCanvas::OnMouseEvent)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, krNetworkItemCanvas::OnNetworkItemDeleted)
    EVT_TIMER(krNetworkItemCanvas::kTimerId, krNetworkItemCanvas::OnTimer)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr int kMaxPictureWidth = 1750;
constexpr int kMargin = 40;
constexpr int kGap = 10;

wxString PictureKey(krNetworkItem& item, bool front)
{
    return item.ItemTypeProperty().GetValue() + (front ? "_front" : "_back");
}

const unsigned char* PictureData(krNetworkItem& item, bool front, int& length)
{
    length = 0;
    const unsigned char* data = front ? item.GetSVGDataFront(length) : item.GetSVGDataBack(length);
    return length > 0 ? data : nullptr;
}

bool HasPicture(krNetworkItem& item, bool front)
{
    int length = 0;
    return PictureData(item, front, length) != nullptr;
}

// Whether the row is one the grid shows now: a port keeps the row of its last showing.
bool GridHasRow(wxPropertyGrid& grid, const wxPGProperty* row)
{
    for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
        if (*it == row)
            return true;
    return false;
}

void OpenPortRow(wxPropertyGrid& grid, krBasePortProperty& port)
{
    grid.CollapseAll();
    wxPGProperty* row = port.GetGridRow();
    if (!row || !GridHasRow(grid, row))
        return;
    grid.Expand(row);
    for (unsigned int i = row->GetChildCount(); i > 0; --i)
    {
        wxPGProperty* child = row->Item(i - 1);
        if (child->IsVisible())
        {
            grid.EnsureVisible(child);
            break;
        }
    }
    grid.EnsureVisible(row);
}

wxString HoverTitle(const krClickRegion& region)
{
    if (!region.port)
        return region.text;
    const wxString alias = region.port->GetPortAlias();
    return alias.empty() ? region.port->GetLabel() : alias;
}
} // namespace

// Geometry

krDevicePictureGeometry krDevicePictureGeometry::For(int clientWidth, const wxSize& picture,
                                                     float s)
{
    krDevicePictureGeometry geometry;
    const int available = static_cast<int>(clientWidth - kMargin * 2 * s);
    if (available > kMaxPictureWidth * s)
    {
        geometry.width = static_cast<int>(kMaxPictureWidth * s);
        geometry.shift = static_cast<int>((clientWidth - kMaxPictureWidth * s) / 2);
    }
    else
    {
        geometry.width = available;
    }
    if (geometry.width <= 0 || picture.x <= 0 || picture.y <= 0)
        return krDevicePictureGeometry();
    geometry.height = static_cast<int>(geometry.width / (double(picture.x) / picture.y));
    geometry.k = geometry.width / 1000.0;
    return geometry;
}

wxRect krDevicePictureGeometry::ScreenRect(const wxRect& region, const wxPoint& origin) const
{
    return wxRect(static_cast<int>(region.x * k + origin.x + shift),
                  static_cast<int>(region.y * k + origin.y), static_cast<int>(region.width * k),
                  height);
}

// Drop target

bool krNetworkItemCanvasDropTarget::OnDropText(wxCoord x, wxCoord y, const wxString& text)
{
    return m_view->OnDropText(x, y, text);
}

// View

krNetworkItemCanvas::krNetworkItemCanvas() : m_timer(this, kTimerId)
{
}

krNetworkItemCanvas::krNetworkItemCanvas(wxWindow* parent, int /*id*/, const wxString& name,
                                         krNetworkItem* device)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL,
                       name),
      m_timer(this, kTimerId)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Every paint draws the whole client area from the scroll position.
    EnableScrolling(false, false);
    m_font = vuRorozer4AriveZavavu::GetScaledFont(10);
    if (device)
        SetNetworkItem(device);
    SetDropTarget(new krNetworkItemCanvasDropTarget(this));
    m_timer.Start(kTimerPeriodMs);
}

krNetworkItemCanvas::~krNetworkItemCanvas()
{
    m_timer.Stop();
    SetNetworkItem(nullptr);
}

void krNetworkItemCanvas::SetNetworkItem(krNetworkItem* device)
{
    m_slots.clear();
    ClearClickRegionList();
    for (krNetworkItem* shown : m_shown)
        shown->RemoveReference(this);
    m_shown.clear();
    if (!device)
        return;
    AddShownObject(device);
    auto* node = dynamic_cast<krZYRNode*>(device);
    if (!node || node->GetSlaveCount() < 1)
        return;
    auto* units = dynamic_cast<krZYRSwitchQNUnits*>(node);
    for (int n = 0; units && n < units->GetSlaveCount(); ++n)
        if (krZYRNodeV3* unit = units->GetSlave(n))
            AddShownObject(unit);
}

void krNetworkItemCanvas::AddShownObject(krNetworkItem* item)
{
    m_shown.push_back(item);
    item->AddReference(this);
    item->FillClickRegionList(&m_regions);
    item->CreateImageData();
}

void krNetworkItemCanvas::ClearClickRegionList()
{
    m_regions.clear();
}

const wxBitmap* krNetworkItemCanvas::GetPicture(size_t slot) const
{
    return slot < m_slots.size() && m_slots[slot].picture ? &m_slots[slot].picture->bitmap
                                                          : nullptr;
}

krNetworkItemCanvas::PictureSlot& krNetworkItemCanvas::Slot(size_t slot)
{
    if (slot >= m_slots.size())
        m_slots.resize(slot + 1);
    return m_slots[slot];
}

std::shared_ptr<const krNetworkItemCanvas::Picture>
krNetworkItemCanvas::Decode(const unsigned char* data, int length)
{
    ++m_decodeCount;
    // Bad picture data draws nothing; it must not bring up the log's message box.
    wxLogNull quiet;
    wxMemoryInputStream stream(data, static_cast<size_t>(length));
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return nullptr;
    auto picture = std::make_shared<Picture>();
    picture->bitmap = wxBitmap(image);
    picture->drawn = wxGraphicsRenderer::GetDefaultRenderer()->CreateBitmap(picture->bitmap);
    return picture;
}

bool krNetworkItemCanvas::FillSlot(krNetworkItem* item, bool front, size_t slot)
{
    PictureSlot& target = Slot(slot);
    if (target.picture)
        return true;
    const wxString key = PictureKey(*item, front);
    for (const PictureSlot& other : m_slots)
        if (other.picture && other.key == key)
        {
            target = {other.picture, key};
            return true;
        }
    int length = 0;
    const unsigned char* data = PictureData(*item, front, length);
    std::shared_ptr<const Picture> picture = data ? Decode(data, length) : nullptr;
    if (!picture)
        return false;
    target = {std::move(picture), key};
    return true;
}

void krNetworkItemCanvas::Resize()
{
    if (m_shown.empty())
        return;
    const float s = g_ContentScaleFactor;
    PictureSlot& first = Slot(0);
    if (!first.picture)
    {
        int length = 0;
        const unsigned char* data = PictureData(*m_shown.front(), true, length);
        first.picture = data ? Decode(data, length) : nullptr;
        if (!first.picture)
            return;
    }
    const wxSize picture = first.picture->bitmap.GetSize();
    const int clientWidth = GetClientSize().x;
    const int t =
        static_cast<int>((clientWidth - kMargin * 2 * s) / (double(picture.x) / picture.y));
    const int gap = static_cast<int>(kGap * s);
    int y = static_cast<int>(kMargin * s);
    for (size_t i = 0; i < m_shown.size(); ++i)
    {
        if (i > 0)
            y += gap;
        if (HasPicture(*m_shown[i], true))
            y += t;
        if (HasPicture(*m_shown[i], false))
            y += gap + t;
    }
    SetVirtualSize(clientWidth, y + static_cast<int>(kMargin * s));
    SetScrollRate(1, kScrollUnit);
}

void krNetworkItemCanvas::GetTabInfo(krTabInfo* info) const
{
    info->Type = GetClassInfo()->GetClassName();
    info->Name = GetName();
    info->IpAddress = m_shown.empty() ? 0 : m_shown.front()->GetIPAddress();
}

void krNetworkItemCanvas::LoadTabInfo(krTabInfo* /*info*/)
{
    Resize();
}

// Painting

void krNetworkItemCanvas::Paint(wxGraphicsContext* gc, const wxSize& size)
{
    const wxColour background = vuRorozer4AriveZavavu::GetBackgroundColor();
    gc->SetBrush(wxBrush(background));
    gc->SetPen(wxPen(background, 1));
    gc->DrawRectangle(0, 0, size.x, size.y);
    gc->SetFont(m_font, *wxWHITE);
    if (m_shown.empty())
        return;
    const float s = g_ContentScaleFactor;
    const double left = kMargin * s;
    double top = kMargin * s - kScrollUnit * GetViewStart().y;
    gc->PushState();
    gc->Translate(left, top);
    const auto moveDown = [&](double by) {
        gc->Translate(0, by);
        top += by;
    };
    const wxRealPoint area(size.x, size.y);
    int slot = 0;
    for (size_t i = 0; i < m_shown.size(); ++i)
    {
        krNetworkItem* item = m_shown[i];
        const int frontHeight = PaintItem(item, wxPoint(int(left), int(top)), gc, area, true, slot);
        if (frontHeight >= 1)
        {
            moveDown(frontHeight + kGap * s);
            ++slot;
        }
        const int backHeight = PaintItem(item, wxPoint(int(left), int(top)), gc, area, false, slot);
        if (backHeight >= 1)
        {
            moveDown(backHeight + kGap * s);
            ++slot;
        }
        else
        {
            moveDown(kGap * s - (frontHeight >= 1 ? int(kGap * s) : 0));
        }
    }
    gc->PopState();
}

int krNetworkItemCanvas::PaintItem(krNetworkItem* item, wxPoint origin, wxGraphicsContext* gc,
                                   wxRealPoint area, bool front, int slot)
{
    if (!item || !HasPicture(*item, front) || slot < 0)
        return 0;
    if (!FillSlot(item, front, static_cast<size_t>(slot)))
        return 0;
    const Picture& picture = *m_slots[static_cast<size_t>(slot)].picture;
    const wxBitmap& bitmap = picture.bitmap;
    const krDevicePictureGeometry geometry = krDevicePictureGeometry::For(
        static_cast<int>(area.x), bitmap.GetSize(), g_ContentScaleFactor);
    if (geometry.width <= 0)
        return 0;
    const auto drawAddOns = [&](bool foreground) {
        for (size_t i = 0; i < m_regions.size(); ++i)
        {
            krClickRegion& region = m_regions[i];
            if (region.owner != item || region.front != front)
                continue;
            region.screenRect = geometry.ScreenRect(region.rect, origin);
            item->DrawNodeAddOns(gc, static_cast<float>(geometry.k), &region, m_font, foreground);
        }
    };
    gc->PushState();
    gc->Translate(geometry.shift, 0);
    drawAddOns(false);
    gc->DrawBitmap(picture.drawn, 0, 0, geometry.width, geometry.height);
    drawAddOns(true);
    gc->PopState();

    const wxPoint pointer = RoundedPointer();
    for (size_t i = 0; i < m_regions.size(); ++i)
    {
        const krClickRegion& region = m_regions[i];
        if (region.owner == item && region.front == front && region.screenRect.Contains(pointer))
        {
            DrawHover(gc, region, origin, geometry.k);
            break;
        }
    }
    // A picture too small to see still takes its slot.
    return std::max(geometry.height, 1);
}

void krNetworkItemCanvas::DrawHover(wxGraphicsContext* gc, const krClickRegion& region,
                                    const wxPoint& origin, double k)
{
    gc->SetFont(m_font, *wxWHITE);
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(wxColour(0, 0, 0, 100)));
    wxRect rect = region.screenRect;
    rect.Offset(-origin.x, -origin.y);
    gc->DrawRectangle(rect.x, rect.y, rect.width, rect.height);
    const double middle = rect.x + rect.width / 2.0;
    double width = 0;
    double height = 0;
    if (region.port)
    {
        wxStringTokenizer parts(region.port->GetValueString(), "|", wxTOKEN_RET_EMPTY_ALL);
        for (int line = 0; parts.HasMoreTokens(); ++line)
        {
            const wxString text = parts.GetNextToken().Strip(wxString::both);
            gc->GetTextExtent(text, &width, &height);
            gc->DrawText(text, middle - width / 2, rect.y + kGap * (line + 1) * k);
        }
    }
    const wxString title = HoverTitle(region);
    gc->GetTextExtent(title, &width, &height);
    gc->DrawText(title, middle - width / 2, rect.y + rect.height - 5 * k - height);
}

wxPoint krNetworkItemCanvas::RoundedPointer() const
{
    return wxPoint(static_cast<int>(std::lround(m_pointer.x)),
                   static_cast<int>(std::lround(m_pointer.y)));
}

// Mouse, timer, drops

krClickRegion* krNetworkItemCanvas::RegionAt(const wxPoint& point)
{
    for (size_t i = 0; i < m_regions.size(); ++i)
        if (m_regions[i].screenRect.Contains(point))
            return &m_regions[i];
    return nullptr;
}

void krNetworkItemCanvas::HandleMouse(wxMouseEvent& event)
{
    if (m_shown.empty())
    {
        event.Skip();
        return;
    }
    if (event.Entering())
    {
        m_mouseState = kPointerInside;
    }
    else if (!wxRect(GetClientSize()).Contains(event.GetPosition()))
    {
        m_mouseState = kPointerOutside;
        event.Skip();
        return;
    }
    else if (m_mouseState == kPointerOutside)
    {
        m_mouseState = kPointerInside;
    }
    m_pointer = wxRealPoint(event.GetPosition().x, event.GetPosition().y);
    if (event.LeftDown())
    {
        m_mouseState = kLeftPressedInside;
        Refresh(false);
        return;
    }
    if (event.LeftUp())
    {
        event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
        event.Skip();
        if (m_mouseState == kLeftPressedInside)
        {
            // The pointer is still inside: the next press starts a new click.
            m_mouseState = kPointerInside;
            OnMouseSelectionHandling();
        }
        return;
    }
    event.Skip();
    Refresh(false);
}

void krNetworkItemCanvas::OnMouseSelectionHandling()
{
    const wxPoint pointer = RoundedPointer();
    // A click may change what the grid shows, never the regions: walk them by index.
    for (size_t i = 0; i < m_regions.size(); ++i)
        if (m_regions[i].screenRect.Contains(pointer))
            ClickOnRegion(&m_regions[i]);
}

void krNetworkItemCanvas::ClickOnRegion(krClickRegion* region)
{
    if (!region || !region->owner)
        return;
    gxObjectWithProperties* device = region->owner;
    if (auto* unit = dynamic_cast<krZYRNodeV3*>(region->owner))
        if (unit->GetParentSwitch())
            device = unit->GetParentSwitch();
    if (!device->IsSelected())
    {
        if (g_Pool)
            g_Pool->DeselectSelected(true);
        device->Select(true, true, 0);
        if (g_PropertyGrid)
            g_PropertyGrid->DoUpdate();
    }
    if (dynamic_cast<krZYRNode*>(device) && region->port && g_PropertyGrid)
        OpenPortRow(*g_PropertyGrid, *region->port);
}

void krNetworkItemCanvas::HandleTimer()
{
    const wxMouseState pointer = m_readPointer ? m_readPointer() : wxGetMouseState();
    // During a drag the window gets no mouse events: the port under the dragged objects is
    // highlighted from the global pointer.
    if (pointer.LeftIsDown())
    {
        const wxPoint inside = ScreenToClient(pointer.GetPosition());
        m_pointer = wxRealPoint(inside.x, inside.y);
    }
    Refresh(false);
}

bool krNetworkItemCanvas::OnDropText(int x, int y, const wxString& /*text*/)
{
    if (g_DraggedObjects.empty())
        return false;
    krClickRegion* region = RegionAt(wxPoint(x, y));
    if (!region)
        return true;
    if (region->port)
    {
        gxObjectWithPropertiesPool objects(g_DraggedObjects);
        if (!region->port->ObjectsDraggedToPort(&objects))
            return false;
        region->owner->PropertyChanged(region->port->GetName());
        ClickOnRegion(region);
        return true;
    }
    if (region->kind == krREGION_DEVICE)
        FillItem(region->owner);
    return true;
}

void krNetworkItemCanvas::FillItem(krNetworkItem* owner)
{
    size_t next = 0;
    for (size_t i = 0; i < m_regions.size(); ++i)
    {
        const krClickRegion& region = m_regions[i];
        if (region.owner != owner || !region.port)
            continue;
        if (next >= g_DraggedObjects.size())
            return;
        gxObjectWithPropertiesPool one{g_DraggedObjects[next++]};
        if (!region.port->ObjectsDraggedToPort(&one))
            return;
        owner->PropertyChanged(region.port->GetName());
    }
}

// Events

void krNetworkItemCanvas::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    if (!IsShownOnScreen())
        return;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc)
        Paint(gc.get(), GetClientSize());
}

void krNetworkItemCanvas::OnResize(wxSizeEvent& event)
{
    Resize();
    Refresh(false);
    event.Skip();
}

void krNetworkItemCanvas::OnMouseEvent(wxMouseEvent& event)
{
    HandleMouse(event);
}

void krNetworkItemCanvas::OnNetworkItemDeleted(wxCommandEvent& event)
{
    const wxObject* gone = event.GetEventObject();
    for (krNetworkItem* shown : m_shown)
        if (gone == static_cast<wxObject*>(shown))
        {
            SetNetworkItem(nullptr);
            Refresh(false);
            return;
        }
}

void krNetworkItemCanvas::OnTimer(wxTimerEvent& /*event*/)
{
    HandleTimer();
}
