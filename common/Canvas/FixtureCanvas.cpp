#include "FixtureCanvas.h"

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krGraphicScaler.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "TabPanel/krTabInfo.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/menu.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(krFixtureCanvas, wxScrolledWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(krFixtureCanvas, wxScrolledWindow)
    EVT_PAINT(krFixtureCanvas::OnPaint)
    EVT_SIZE(krFixtureCanvas::OnResize)
    EVT_MOUSE_EVENTS(krFixtureCanvas::OnMouseEvent)
    EVT_MENU_RANGE(krFixtureCanvas::kViewDecimal, krFixtureCanvas::kViewRanges,
                   krFixtureCanvas::OnContextResult)
    EVT_TIMER(krFixtureCanvas::kTimerId, krFixtureCanvas::OnTimer)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
using Scheme = vuRorozer4AriveZavavu;

struct MenuItem
{
    const char* text;
    const char* help;
};

const MenuItem kMenuItems[] = {
    {"View Decimal", "View the paramereters as a decimal value"},
    {"View Hex", "View the paramereters as a hexadecimal value"},
    {"View Percentage", "View the paramereters as a percentage"},
    {"View Ranges", "View the paramereters as the range they are part of"},
};

double ContentScale()
{
    return static_cast<double>(g_ContentScaleFactor);
}

gxLibFixture* LibFixtureOf(gxObjectWithProperties* object)
{
    const auto* fixture = dynamic_cast<krFixture*>(object);
    return fixture ? fixture->GetLibFixture() : nullptr;
}

int ParameterCount(gxObjectWithProperties* object)
{
    const auto* fixture = dynamic_cast<krFixture*>(object);
    return fixture ? static_cast<int>(fixture->GetParameters().size()) : 0;
}
} // namespace

krFixtureCanvas::Extent krFixtureCanvas::Measure(const gxObjectWithPropertiesPool& fixtures,
                                                 double scale)
{
    // A fixture starts a group when its type differs from the one of the fixture before it.
    int groups = 0;
    int widestGroup = 0;
    gxLibFixture* previous = nullptr;
    for (gxObjectWithProperties* object : fixtures)
    {
        gxLibFixture* type = LibFixtureOf(object);
        if (type && type != previous)
        {
            ++groups;
            widestGroup = std::max(widestGroup, ParameterCount(object));
        }
        previous = type;
    }
    // Headers are counted at the height they draw (34), the gaps between groups at a row's, and
    // one more header's height stays free below the last row.
    const double rows = static_cast<double>(fixtures.size());
    double height = (kTopMargin + kRowHeight * rows + 34.0 * groups + 34) * scale;
    if (groups >= 2)
        height += kRowHeight * (groups - 1) * scale;

    Extent extent;
    extent.virtualSize =
        wxSize(static_cast<int>((kIdColumn + kParameterColumn * widestGroup) * scale),
               static_cast<int>(height));
    extent.unit =
        wxSize(static_cast<int>(kParameterColumn * scale), static_cast<int>(kRowHeight * scale));
    extent.units = wxSize(static_cast<int>(extent.virtualSize.x / (kParameterColumn * scale)) + 1,
                          static_cast<int>(extent.virtualSize.y / (kRowHeight * scale)));
    return extent;
}

krFixtureCanvas::krFixtureCanvas() : m_timer(this, kTimerId)
{
}

krFixtureCanvas::krFixtureCanvas(wxWindow* parent, int id, const wxString& name,
                                 gxObjectWithPropertiesPool* fixtures)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, name),
      m_fixtures(fixtures),
      m_timer(this, kTimerId)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Rows and columns are placed from the scroll positions when painting; the window never
    // moves drawn pixels itself.
    EnableScrolling(false, false);
    m_timer.Start(50);
}

krFixtureCanvas::~krFixtureCanvas()
{
    m_timer.Stop();
}

void krFixtureCanvas::Resize()
{
    // Setting the scroll bars may show or hide them, which sizes the window again.
    if (!m_fixtures || m_resizing)
        return;
    m_resizing = true;
    const Extent extent = Measure(*m_fixtures, ContentScale());
    // The scroll bars decide the virtual size: units times their size.
    SetScrollbars(extent.unit.x, extent.unit.y, extent.units.x, extent.units.y, 0, 0);
    m_resizing = false;
}

void krFixtureCanvas::SetTabInfo(krTabInfo* info) const
{
    if (info)
        info->Options = m_valueMode;
}

void krFixtureCanvas::LoadTabInfo(krTabInfo* info)
{
    if (info)
        m_valueMode = info->Options;
}

void krFixtureCanvas::Paint(wxGraphicsContext* context, const wxSize& size)
{
    if (!m_fixtures)
        return;
    krGraphicScaler scaler(context);
    const wxColour background = Scheme::GetBackgroundColor();
    context->SetBrush(wxBrush(background));
    context->SetPen(wxPen(background, 1));
    context->PushState();
    context->DrawRectangle(0, 0, size.x, size.y);

    const double s = ContentScale();
    const int columns = static_cast<int>((size.x - kIdColumn * s) / (kParameterColumn * s));
    const int rows = static_cast<int>((size.y - kTopMargin * s) / (kRowHeight * s));
    if (columns < 1 || rows < 1)
    {
        context->PopState();
        return;
    }
    scaler.Translate(0, kTopMargin);
    PaintRows(scaler, columns, rows);
    context->PopState();

    scaler.SetPen(wxPen(Scheme::GetForegroundColor(), 2));
    context->SetBrush(wxBrush(background));
    DrawButton(&scaler, kButtonLeft, kButtonLeft);
}

void krFixtureCanvas::PaintRows(krGraphicScaler& scaler, int columns, int rows)
{
    const wxPoint start = GetViewStart();
    const int firstRow = start.y;
    const int firstColumn = start.x;
    // Every first visible fixture gets its type's header, also in the middle of a group.
    gxLibFixture* headerType = nullptr;
    int index = 0;
    for (gxObjectWithProperties* object : *m_fixtures)
    {
        const int row = index++;
        if (row >= firstRow + rows)
            break;
        auto* fixture = dynamic_cast<krFixture*>(object);
        if (row < firstRow || !fixture)
            continue;
        gxLibFixture* type = fixture->GetLibFixture();
        if (type && type != headerType)
        {
            if (headerType)
                scaler.Translate(0, kRowHeight);
            fixture->DrawFixtureHeaderOnCanvas(&scaler, firstColumn);
            headerType = type;
            scaler.Translate(0, kHeaderHeight);
        }
        fixture->DrawOnFixtureCanvas(&scaler, firstColumn, columns, m_valueMode);
        scaler.Translate(0, kRowHeight);
    }
}

void krFixtureCanvas::DrawButton(krGraphicScaler* scaler, int x, int y)
{
    scaler->DrawRoundedRectangle(x, y, kButtonSize, kButtonSize, 2);
    for (int line = y + 4; line <= y + 12; line += 4)
    {
        scaler->StrokeLine(x + 3, line, x + 4, line);
        scaler->StrokeLine(x + 7, line, x + 13, line);
    }
}

std::unique_ptr<wxMenu> krFixtureCanvas::CreateViewMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    int id = kViewDecimal;
    for (const MenuItem& item : kMenuItems)
    {
        menu->AppendCheckItem(id, wxGetTranslation(item.text), item.help);
        menu->Check(id, id - kViewDecimal == m_valueMode);
        ++id;
    }
    return menu;
}

void krFixtureCanvas::OnContextResult(wxCommandEvent& event)
{
    const int mode = event.GetId() - kViewDecimal;
    if (mode >= kDecimal && mode <= kRangeNames)
        m_valueMode = mode;
}

void krFixtureCanvas::OnMouseSelectionHandling(wxMouseEvent& event)
{
    const double s = ContentScale();
    const auto onButton = [s](int at) {
        return at >= kButtonLeft * s && at <= (kButtonLeft + kButtonSize) * s;
    };
    const wxPoint at = event.GetPosition();
    if (!onButton(at.x) || !onButton(at.y))
        return;
    std::unique_ptr<wxMenu> menu = CreateViewMenu();
    PopupMenu(menu.get(), 20, 20);
}

void krFixtureCanvas::OnTimer(wxTimerEvent& /*event*/)
{
    Refresh(false);
}

void krFixtureCanvas::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    if (!IsShownOnScreen() || !m_fixtures)
        return;
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
    if (context)
        Paint(context.get(), GetClientSize());
}

void krFixtureCanvas::OnResize(wxSizeEvent& event)
{
    Resize();
    event.Skip();
}

void krFixtureCanvas::OnMouseEvent(wxMouseEvent& event)
{
    if (event.Leaving())
    {
        m_mouseState = 0;
        return;
    }
    if (event.Entering())
    {
        m_mouseState = 1;
        event.Skip();
        return;
    }
    if (m_mouseState == 0)
        return;
    if (event.LeftDown())
    {
        m_mouseState = 2;
        return;
    }
    event.Skip();
    if (!event.LeftUp())
        return;
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    const bool pressed = m_mouseState == 2;
    m_mouseState = 1;
    if (pressed)
        OnMouseSelectionHandling(event);
}
