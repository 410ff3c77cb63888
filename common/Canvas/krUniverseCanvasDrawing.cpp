/*
 * Draws the universe monitor in its three modes and lays the button row over the result. Paint
 * copies the received data once under the receive guard, and the channel cells then draw from that
 * copy, so no lock is held while they paint. Channel mode keeps a picture of the fixed parts and
 * passes the changing cells to it, Fixture mode collects its cells in a batch that is drawn in one
 * go, and History mode walks the recorded steps into points and strokes them as curves. The red
 * marks for shared channels rely on CreatedPatchedFixturesList having filled the part list before
 * MapChannelUsage counts it.
 */
#include "Canvas/krUniverseCanvas.h"

#include "KorvidObjects/krFixturePatch.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace
{
// Cell sizes and offsets at a content scale of 1; the drawing code multiplies them by Scale(). The
// History chart's sizes further down are used as they stand, without the scale.
constexpr int kCellWidth = 33;
constexpr int kCellHeight = 59;
constexpr int kTopMargin = 20;
constexpr int kFixtureRowHeight = 72;
constexpr int kFixtureCellTop = 33;
// A status below this counts as offline: CopyReceived then takes zeros in place of the sender's
// values, and Paint hides the activity button and shows the notice.
constexpr int kReceiving = 2;
// The History chart's inner geometry: the curve runs from y 0 (level 255) to y 78 (level 0).
constexpr int kCurveHeight = 78;
// DrawChart moves the origin to the plot's right end, this far from the chart's right edge. The
// plot is the chart's width less kPlotInset, so 10 pixels stay free on its left.
constexpr int kChartRightMargin = 30;
constexpr int kChartFrameWidth = 3;
constexpr int kChartTop = 20;
constexpr int kPlotInset = 40;
constexpr int kShortHistoryNoticeX = 120;

const wxColour kRed(255, 0, 0);
const wxColour kWhite(255, 255, 255);
const wxColour kGreen(0, 255, 0);
const wxColour kGrey(128, 128, 128);

// Yellow for a small amount, red for 255.
wxColour HeatColour(int amount)
{
    // Only green varies: 0 gives (255, 255, 0), 51 gives (255, 204, 0) and 255 gives (255, 0, 0).
    // The clamp keeps the cast to a byte from wrapping for amounts out of range.
    return wxColour(255, static_cast<unsigned char>(255 - std::clamp(amount, 0, 255)), 0);
}

double CurveY(int value)
{
    // The y axis points down, so the level is subtracted: 255 gives 0, 51 gives 78 - 15.6 = 62.4
    // and 0 gives 78.
    return kCurveHeight - value * static_cast<double>(kCurveHeight) / 255.0;
}

// "17:36:04": every field two digits wide, so labels keep their width as the seconds pass.
wxString TimeLabel(const wxDateTime& time)
{
    return wxString::Format("%02d:%02d:%02d", time.GetHour(), time.GetMinute(), time.GetSecond());
}

// The sender whose values a cell shows: the chosen one while the universe still has it among
// several, else the highest-priority one.
const krUniverseSender* DrawnSender(const krUniverseReceiver::View& view, bool acn,
                                    unsigned int chosen)
{
    // With a single sender the choice makes no difference. The returned pointer leads into the
    // universe's own records, so it may be used only while the caller's view is alive; it can be
    // null, which callers have to check.
    if (view.GetSenderCount() == 1 || chosen == 0)
        return view.GetHighestPrioritySender(acn);
    const krUniverseSender* sender = view.FindSender(chosen);
    return sender ? sender : view.GetHighestPrioritySender(acn);
}

} // namespace

// What the cells of one paint of the grid or the fixture rows draw, collected so that each
// kind is drawn once: hundreds of fills, strokes and font changes cost far more than one of
// each. Bars go first, then frames, then texts, as each cell draws them.
struct krUniverseCanvas::CellBatch
{
    struct Bar
    {
        // DrawCells changes the brush only where this differs from the bar before, so runs of one
        // colour share a brush.
        wxColour colour;
        wxRect2DDouble rect;
    };

    std::vector<Bar> bars;
    struct Frame
    {
        // The cell's top left corner, not the outline's: the picture drawn here has the margin
        // around the outline in it.
        wxPoint origin;
        // Of a channel that two listed parts share.
        bool shared;
    };

    std::vector<Frame> frames;
    // The cells' height, which every frame has.
    int height = 0;
    std::vector<DrawnText> texts;
};

namespace
{
wxString FormatValue(int value, int view)
{
    // The value 128 reads "128", "80" or "50". The percentage is cut, not rounded: 254 gives 99,
    // so of the levels only 255 reads 100, and 1 and 2 read 0.
    switch (view)
    {
    case 0:
        return wxString::Format("%d", value);
    case 1:
        return wxString::Format("%X", static_cast<unsigned int>(value));
    case 2:
        return wxString::Format("%d", value * 100 / 255);
    default:
        return wxString();
    }
}

// The texts of the channel numbers and levels in each view, formatted once: a grid paint asks
// for a thousand of them.
constexpr int kViews = 3;
using ValueTexts = std::array<std::array<wxString, krUniverseCanvas::kChannels + 1>, kViews>;

// Built on the first call and kept from then on. It runs to 512 rather than 255 because channel
// numbers are looked up in it as well as levels.
const ValueTexts& FormattedValues()
{
    static const ValueTexts texts = [] {
        ValueTexts made;
        for (int view = 0; view < kViews; ++view)
            for (int value = 0; value <= krUniverseCanvas::kChannels; ++value)
                made[static_cast<size_t>(view)][static_cast<size_t>(value)] =
                    FormatValue(value, view);
        return made;
    }();
    return texts;
}
} // namespace

wxString krUniverseCanvasHelper::ValueText(int value, int view)
{
    // Both indexes are checked before the lookup; a pair outside the table is formatted on the
    // spot, and an unknown view gives an empty text.
    if (view >= 0 && view < kViews && value >= 0 && value <= krUniverseCanvas::kChannels)
        return FormattedValues()[static_cast<size_t>(view)][static_cast<size_t>(value)];
    return FormatValue(value, view);
}

void krUniverseCanvasHelper::DrawTextValue(wxGraphicsContext* gc, int value, int view, bool centred,
                                           double angle, bool drawZero)
{
    if (!gc || (value == 0 && !drawZero))
        return;
    const wxString text = ValueText(value, view);
    double x = 0;
    if (centred)
    {
        // The extent is measured in the context's current font, so the caller has to set the font
        // before asking for centred text.
        double width = 0;
        double height = 0;
        gc->GetTextExtent(text, &width, &height);
        x = -width / 2;
    }
    gc->DrawText(text, x, 0, angle);
}

double krUniverseCanvas::Scale() const
{
    return g_ContentScaleFactor;
}

int krUniverseCanvas::Columns() const
{
    // Columns that fit whole: a client width of 800 at scale 1 gives 24, as 800 / 33 is cut. A
    // window narrower than one cell gives 0, so callers must not divide by this unchecked.
    return static_cast<int>(GetClientSize().x / (kCellWidth * Scale()));
}

int krUniverseCanvas::ChannelRows() const
{
    const double s = Scale();
    // Rows that fit whole below the button row: a client height of 600 at scale 1 gives (600 - 20)
    // / 59, cut to 9.
    return static_cast<int>((GetClientSize().y - kTopMargin * s) / (kCellHeight * s));
}

void krUniverseCanvas::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // Made before the early returns on purpose: a wxWidgets paint handler has to create its
    // wxPaintDC even when it draws nothing, or the system may keep sending paint events.
    wxPaintDC dc(this);
    if (!IsShownOnScreen())
        return;
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc)
        return;
    const wxRegion region = GetUpdateRegion();
    // Points to a local, so it must be null again before this handler returns. When Paint is
    // called directly it stays null, and the grid gets no region to limit itself to.
    m_paintRegion = &region;
    Paint(gc.get());
    m_paintRegion = nullptr;
}

void krUniverseCanvas::Paint(wxGraphicsContext* gc)
{
    // The pictures are prepared before any mode draws or measures with them. The texts of the last
    // paint are dropped here too, so History mode leaves the list empty.
    m_valuePictures.Prepare(gc);
    m_drawnTexts.clear();
    if (m_universe)
        CopyReceived();
    const double s = Scale();
    const wxSize client = GetClientSize();
    const wxColour background = vuRorozer4AriveZavavu::GetBackgroundColor();
    gc->SetBrush(wxBrush(background));
    gc->SetPen(wxPen(background, 1));
    // The modes change brush, pen, font and origin freely; the matching PopState drops those
    // changes before the buttons are drawn.
    gc->PushState();
    // The grid's picture covers the whole window.
    if (!ShowsGrid())
        gc->DrawRectangle(0, 0, client.x, client.y);
    if (m_universe)
    {
        if (m_mode == kFixtureMode)
            RePaintFixtures(gc);
        else if (m_mode == kHistoryMode)
            RePaintHistory(gc);
        else
            RePaintChannels(gc);
    }
    gc->PopState();
    gc->SetPen(wxPen(vuRorozer4AriveZavavu::GetForegroundColor(), static_cast<int>(2 * s)));
    gc->SetBrush(wxBrush(background));
    // The activity button has to be shown or hidden before DrawButtons, whose result is the row's
    // right end that the notice is placed by.
    const bool offline = m_universe && m_universe->GetStatus() < kReceiving;
    if (m_universe)
        m_buttons.ShowButton(kActivityButton, !offline);
    // The buttons are as wide as their texts: the notice keeps clear of a long source name.
    const double rowEnd = m_buttons.DrawButtons(3, 1, gc);
    if (offline)
    {
        gc->SetFont(vuRorozer4AriveZavavu::GetScaledFont(15), kRed);
        gc->DrawText("Universe is offline!", std::max(395 * s, rowEnd + 3 * s), s);
    }
}

void krUniverseCanvas::DrawShortHistoryNotice(wxGraphicsContext* gc) const
{
    const unsigned int seconds = m_received.historySeconds;
    // Drawn when the reach falls short of the set length: 45000 ms of 600 s reads "only 45 s of
    // 600 s". A length of 0 shows nothing. Both figures come from the paint's copy, so they stand
    // still during a pause.
    if (seconds == 0 || m_received.historyReachMs >= seconds * 1000)
        return;
    // On the first chart's title line, clear of its longest title, "Channel 512".
    gc->SetFont(vuRorozer4AriveZavavu::GetFont(10), kRed);
    gc->DrawText(wxString::Format("History reaches back only %u s of %u s",
                                  m_received.historyReachMs / 1000, seconds),
                 kShortHistoryNoticeX, kChartTop + 3);
}

void krUniverseCanvas::CopyReceived()
{
    // Read before the guard: nothing else of the universe may be called while it is held.
    const bool receiving = m_universe->GetStatus() >= kReceiving;
    const bool acn = m_universe->GetType() == krUNIVERSE_SACN;
    // The guard is held for as long as this view lives, here to the end of the method. The values
    // are therefore copied out rather than pointed to, and nothing slow may be added below.
    const krUniverseReceiver::View view = m_universe->ViewReceivedData();
    const krUniverseSender* sender = DrawnSender(view, acn, m_chosenSender);
    m_received.hasSender = sender != nullptr;
    // A sender that is still listed while the universe is offline keeps hasSender set but shows
    // zeros, so its cells have neither a bar nor a received value.
    if (sender && receiving)
        m_received.senderValues = sender->values;
    else
        m_received.senderValues.fill(0);
    const uint8_t* activity = view.GetActivity();
    std::copy(activity, activity + kChannels, m_received.activity.begin());
    // During a pause the two history figures keep their old values, to match the snapshot that the
    // charts are drawn from. Levels and activity go on being copied.
    if (!m_paused)
    {
        m_received.historySeconds = view.GetHistorySeconds();
        m_received.historyReachMs = view.GetHistoryReachMs();
    }
}

void krUniverseCanvas::RePaintChannels(wxGraphicsContext* gc)
{
    // Paint has then already cleared the window, because ShowsGrid applies the same test; the two
    // must stay in step, or a low window would keep old pixels.
    if (ChannelRows() < 1)
        return;
    cairo_matrix_t matrix;
    // The native context is a cairo_t here, so this works only with wxWidgets' Cairo renderer. The
    // matrix scale times the surface's device scale gives real pixels per drawing unit, which lets
    // the kept picture be made at the screen's resolution.
    cairo_t* cairo = static_cast<cairo_t*>(gc->GetNativeContext());
    cairo_get_matrix(cairo, &matrix);
    double deviceX = 1;
    double deviceY = 1;
    cairo_surface_get_device_scale(cairo_get_target(cairo), &deviceX, &deviceY);
    const krChannelGridPicture::Key key = GridKey(matrix.xx * deviceX, matrix.yy * deviceY);
    // The order matters: the fixed layer is renewed if its key no longer fits, then the cells are
    // brought up to date on it, and only then is the result shown.
    if (!m_grid.IsMadeFor(key))
        DrawFixedGrid(gc, key);
    m_grid.Update(gc, m_valuePictures, GridCells(gc), m_paintRegion);
    m_grid.Show(gc);
}

bool krUniverseCanvas::ShowsGrid() const
{
    return m_universe && m_mode == kChannelMode && ChannelRows() >= 1;
}

wxPoint krUniverseCanvas::CellOrigin(int row, int column) const
{
    // Origins are cut to whole units after scaling, so that frames, bars and texts of a cell share
    // one corner. Row 2, column 3 at scale 1.5 gives x 148 (from 148.5) and y 30 + 177 = 207.
    const double s = Scale();
    return wxPoint(static_cast<int>(kCellWidth * column * s),
                   static_cast<int>(kTopMargin * s + kCellHeight * row * s));
}

krChannelGridPicture::Key krUniverseCanvas::GridKey(double pixelScaleX, double pixelScaleY) const
{
    // Holds what the fixed layer depends on: size, resolution, scroll position, scale and a
    // generation. Anything new that is drawn into that layer must be reflected here or raise
    // m_gridGeneration, or the old picture stays in use.
    krChannelGridPicture::Key key;
    const wxSize client = GetClientSize();
    key.width = client.x;
    key.height = client.y;
    key.pixelScaleX = pixelScaleX;
    key.pixelScaleY = pixelScaleY;
    key.scroll = GetScrollPos(wxVERTICAL);
    key.contentScale = Scale();
    // The channel numbers are drawn from the value pictures, which are made anew at times.
    key.generation = m_gridGeneration + m_valuePictures.GetClears();
    return key;
}

void krUniverseCanvas::DrawFixedGrid(wxGraphicsContext* gc, const krChannelGridPicture::Key& key)
{
    const double s = Scale();
    const wxColour foreground = vuRorozer4AriveZavavu::GetForegroundColor();
    {
        // The inner block ends this context before FinishFixedLayer is called, so that its drawing
        // has been completed by the time the layer is used.
        const std::unique_ptr<wxGraphicsContext> fixed = m_grid.StartFixedLayer(gc, key);
        const wxGraphicsBitmap plain = FramePicture(fixed.get(), foreground, kCellHeight);
        const wxGraphicsBitmap shared = FramePicture(fixed.get(), kRed, kCellHeight);
        const int columns = Columns();
        const int cells = ChannelRows() * columns;
        // With no column, cells is 0 and the loop never runs, so the division by columns cannot
        // meet a zero. Near the end of the universe the second test stops the grid after channel
        // 512.
        for (int n = 0; n < cells && key.scroll + n < kChannels; ++n)
        {
            const wxPoint origin = CellOrigin(n / columns, n % columns);
            const int channel = key.scroll + n + 1;
            const bool isShared = m_usage[static_cast<size_t>(channel - 1)] >= 2;
            fixed->DrawBitmap(isShared ? shared : plain, origin.x, origin.y, kCellWidth * s,
                              kCellHeight * s);
            const DrawnText number = CellText(fixed.get(), origin, 4 * s, channel, 0, false);
            m_valuePictures.Draw(fixed.get(), number.text, foreground, number.x, number.y);
        }
        // Drawn after the frames so that the red group outlines lie on top of them.
        for (const PatchedPart& entry : m_patched)
            GroupFixture(fixed.get(), entry);
    }
    m_grid.FinishFixedLayer(vuRorozer4AriveZavavu::GetBackgroundColor());
}

krUniverseCanvas::DrawnText krUniverseCanvas::CellText(wxGraphicsContext* gc, const wxPoint& origin,
                                                       double top, int value, int view, bool white)
{
    const wxString text = krUniverseCanvasHelper::ValueText(value, view);
    // The outline runs from 3 to 29 and the bar from 4 to 28, so 16 is the middle of both; half
    // the text's width to its left centres it.
    return {origin.x + 16 * Scale() - ValueWidth(gc, value, view) / 2, origin.y + top, text, white};
}

double krUniverseCanvas::ValueWidth(wxGraphicsContext* gc, int value, int view)
{
    // When the pictures have been cleared, for instance for another font, the kept widths no
    // longer hold and are measured again on demand.
    if (m_valueWidthsClears != m_valuePictures.GetClears())
    {
        m_valueWidths = {};
        m_valueWidthsClears = m_valuePictures.GetClears();
    }
    // Both indexes are used unchecked: the view must be 0 to 2 and the value 0 to 512. A width of
    // 0 means not yet measured, so a text that really has no width would be measured each time.
    double& width = m_valueWidths[static_cast<size_t>(view)][static_cast<size_t>(value)];
    if (width <= 0)
        width = m_valuePictures.GetWidth(gc, krUniverseCanvasHelper::ValueText(value, view));
    return width;
}

uint64_t krUniverseCanvas::LookOf(const CellShow& show) const
{
    // Packs what the cell shows into one number, so that two looks can be compared at once. The
    // colour takes bits 0 to 23, the bar's height (0 to 50) starts at 24, the received value at
    // 30, the take-over value at 40 and the view at 50. Values are stored plus one, which keeps
    // "none" (-1, stored as 0) apart from level 0 (stored as 1). A bar taller than 63 would run
    // into the next field. The cell's position and the foreground colour are not part of it.
    const uint64_t bar = show.barHeight > 0 ? show.bar.GetRGB() : 0;
    const auto value = [](int v) { return static_cast<uint64_t>(v + 1); };
    return bar | static_cast<uint64_t>(show.barHeight) << 24 | value(show.received) << 30 |
           value(show.takenOver) << 40 |
           static_cast<uint64_t>(m_views[static_cast<size_t>(m_mode)]) << 50;
}

std::vector<krChannelGridPicture::Cell> krUniverseCanvas::GridCells(wxGraphicsContext* gc)
{
    const double s = Scale();
    const int columns = Columns();
    const int shown = ChannelRows() * columns;
    const int p = GetScrollPos(wxVERTICAL);
    const int view = m_views[static_cast<size_t>(m_mode)];
    const wxColour foreground = vuRorozer4AriveZavavu::GetForegroundColor();
    std::vector<krChannelGridPicture::Cell> cells;
    m_drawnTexts.clear();
    for (int n = 0; n < shown && p + n < kChannels; ++n)
    {
        const int channel = p + n + 1;
        const wxPoint origin = CellOrigin(n / columns, n % columns);
        const CellShow show = ShowOf(channel);
        krChannelGridPicture::Cell cell;
        cell.look = LookOf(show);
        cell.area = wxRect2DDouble(origin.x, origin.y, kCellWidth * s, kCellHeight * s);
        if (show.barHeight > 0)
        {
            cell.barColour = show.bar;
            // The bar stands 5 units above the cell's lower edge and grows upwards: at full
            // height, 50, it runs from 59 - 5 - 50 = 4 to 54, just inside the outline.
            cell.bar = wxRect2DDouble(origin.x + 4 * s,
                                      origin.y + (kCellHeight - 5 - show.barHeight) * s, 24 * s,
                                      show.barHeight * s);
        }
        // The channel number goes only into the written-down list; its pixels belong to the fixed
        // layer, so it is not among the cell's own texts.
        m_drawnTexts.push_back(CellText(gc, origin, 4 * s, channel, 0, false));
        const auto addText = [&](int value, double top, bool white) {
            const DrawnText text = CellText(gc, origin, top * s, value, view, white);
            m_drawnTexts.push_back(text);
            // At most two texts are added to a cell, the received and the take-over value; the
            // foreground colour here and the white flag in the list must agree.
            cell.texts[static_cast<size_t>(cell.textCount++)] = {
                text.text, white ? kWhite : foreground, text.x, text.y};
        };
        if (show.received >= 0)
            addText(show.received, kCellHeight - 20, false);
        if (show.takenOver >= 0)
            addText(show.takenOver, kCellHeight - 32, true);
        cells.push_back(std::move(cell));
    }
    return cells;
}

void krUniverseCanvas::DrawChannel(wxGraphicsContext* gc, const wxPoint& origin, int channel,
                                   int height)
{
    // Channels count from 1 here, while DrawChannelHistory counts them from 0. A channel past 512
    // is skipped, which cuts off a part that runs over the universe's end.
    if (channel < 1 || channel > kChannels || !m_universe)
        return;
    if (m_cellBatch)
    {
        AddChannel(*m_cellBatch, gc, origin, channel, height);
        return;
    }
    // Without a batch under way the cell is drawn at once. DrawCells then replaces the
    // written-down texts with those of this single cell.
    CellBatch batch;
    AddChannel(batch, gc, origin, channel, height);
    DrawCells(gc, batch);
}

krUniverseCanvas::CellShow krUniverseCanvas::ShowOf(int channel) const
{
    const size_t i = static_cast<size_t>(channel - 1);
    // What the bar shows is chosen in this order: activity while that is switched on, then a
    // take-over, then the sender. The two values are worked out apart from it, so both can still
    // appear as numbers in activity view.
    const bool takenOver = m_takeOverFlags[i] != 0;
    int level = 0;
    wxColour bar;
    if (m_activityShown)
    {
        // Activity is shown by colour alone: the bar has its full height, and a channel without
        // activity gets no colour and so no bar.
        level = 255;
        if (m_received.activity[i] > 0)
            bar = HeatColour(m_received.activity[i]);
    }
    else if (takenOver)
    {
        level = m_takeOverValues[i];
        bar = kRed;
    }
    else if (m_received.hasSender)
    {
        level = m_received.senderValues[i];
        bar = vuRorozer4AriveZavavu::GetZYRColor();
    }
    const int received = m_received.hasSender ? m_received.senderValues[i] : 0;
    // Level 128 gives 128 * 50 / 255 = 25, and levels 1 to 5 give 0, no bar. A received 0 is left
    // out by way of -1, but a take-over value of 0 is kept, since holding a channel at 0 is worth
    // seeing.
    return {bar, bar.IsOk() ? level * 50 / 255 : 0, received > 0 ? received : -1,
            takenOver ? m_takeOverValues[i] : -1};
}

void krUniverseCanvas::AddChannel(CellBatch& batch, wxGraphicsContext* gc, const wxPoint& origin,
                                  int channel, int height)
{
    const double s = Scale();
    const CellShow show = ShowOf(channel);
    const int g = show.barHeight;
    if (g > 0)
    {
        // The same geometry as in GridCells, with the cell's height passed in; change the two
        // together.
        batch.bars.push_back(
            {show.bar, {origin.x + 4 * s, origin.y + (height - 5 - g) * s, 24 * s, g * s}});
    }

    batch.frames.push_back({origin, m_usage[static_cast<size_t>(channel - 1)] >= 2});
    // One height serves the whole batch, so cells of different heights must not be mixed in it.
    batch.height = height;

    const int view = m_views[static_cast<size_t>(m_mode)];
    // The channel number is always decimal, whatever view is chosen for the levels.
    AddCellValue(batch, gc, origin, 4 * s, channel, 0, true, false);
    if (show.received >= 0)
        AddCellValue(batch, gc, origin, (height - 20) * s, show.received, view, false, false);
    if (show.takenOver >= 0)
        AddCellValue(batch, gc, origin, (height - 32) * s, show.takenOver, view, true, true);
}

void krUniverseCanvas::AddCellValue(CellBatch& batch, wxGraphicsContext* gc, const wxPoint& origin,
                                    double top, int value, int view, bool drawZero, bool white)
{
    // As DrawTextValue centred on the cell's middle, with the widths kept: measuring a text
    // costs about as much as drawing it, and a grid draws a thousand of them.
    if (value == 0 && !drawZero)
        return;
    const wxString text = krUniverseCanvasHelper::ValueText(value, view);
    const double width = m_valuePictures.GetWidth(gc, text);
    batch.texts.push_back({origin.x + 16 * Scale() - width / 2, origin.y + top, text, white});
}

wxGraphicsBitmap krUniverseCanvas::FramePicture(wxGraphicsContext* gc, const wxColour& colour,
                                                int height) const
{
    const double s = Scale();
    wxImage picture(static_cast<int>(kCellWidth * s), static_cast<int>(height * s));
    picture.InitAlpha();
    // InitAlpha makes the picture opaque, so the alpha is cleared by hand; otherwise each frame
    // would cover the bar beneath it with a solid rectangle.
    std::fill_n(picture.GetAlpha(), picture.GetWidth() * picture.GetHeight(), 0);
    {
        // A context on a wxImage hands its drawing back to the image when it is destroyed. The
        // inner block makes that happen before the bitmap is created; without it the frame could
        // be missing.
        const std::unique_ptr<wxGraphicsContext> frame(wxGraphicsContext::Create(picture));
        frame->SetBrush(*wxTRANSPARENT_BRUSH);
        frame->SetPen(wxPen(colour, static_cast<int>(2 * s)));
        frame->DrawRoundedRectangle(3 * s, 3 * s, 26 * s, (height - 7) * s, 5 * s);
    }
    return gc->CreateBitmapFromImage(picture);
}

void krUniverseCanvas::DrawCells(wxGraphicsContext* gc, CellBatch& batch)
{
    const double s = Scale();
    gc->PushState();
    gc->SetPen(*wxTRANSPARENT_PEN);
    // Starts as an invalid colour, which no bar has, so the first bar always sets the brush.
    wxColour brush;
    for (const CellBatch::Bar& bar : batch.bars)
    {
        if (bar.colour != brush)
        {
            brush = bar.colour;
            gc->SetBrush(wxBrush(brush));
        }
        gc->DrawRectangle(bar.rect.m_x, bar.rect.m_y, bar.rect.m_width, bar.rect.m_height);
    }
    if (!batch.frames.empty())
    {
        // Every frame is the same rounded outline: drawn once into a picture of a cell, which
        // each cell then takes, as stroking hundreds of curves costs many times more.
        const wxGraphicsBitmap plain =
            FramePicture(gc, vuRorozer4AriveZavavu::GetForegroundColor(), batch.height);
        const wxGraphicsBitmap shared = FramePicture(gc, kRed, batch.height);
        const double width = kCellWidth * s;
        const double height = batch.height * s;
        for (const CellBatch::Frame& frame : batch.frames)
            gc->DrawBitmap(frame.shared ? shared : plain, frame.origin.x, frame.origin.y, width,
                           height);
    }
    // Laying out a thousand texts on every paint cost more than all the rest of it.
    const wxColour plain = vuRorozer4AriveZavavu::GetForegroundColor();
    for (const DrawnText& text : batch.texts)
        m_valuePictures.Draw(gc, text.text, text.white ? kWhite : plain, text.x, text.y);
    gc->PopState();
    // Moves the texts out, so the batch is used up and must not be drawn a second time.
    m_drawnTexts = std::move(batch.texts);
}

void krUniverseCanvas::GroupFixture(wxGraphicsContext* gc, const PatchedPart& entry)
{
    const int rows = ChannelRows();
    const int columns = Columns();
    // Guards the divisions by columns below and drops parts without channels.
    if (rows < 1 || columns < 1 || entry.count <= 0 || entry.address < 1)
        return;
    const int p = GetScrollPos(wxVERTICAL);
    const int firstVisible = p + 1;
    const int lastVisible = p + rows * columns;
    const int a = entry.address;
    const int n = entry.count;
    if (a > lastVisible || a + n - 1 < firstVisible)
        return;
    // The part's first channel counted from the first visible one; negative when the part begins
    // above the view. With 10 columns, no scrolling, address 8 and 5 channels this is 7, so the
    // outline goes from row 0, column 7 to row 1, column 1.
    const int rel = a - firstVisible;
    int firstRow = 0;
    // Column -1 means that the part began before the view: the outline starts one cell left of the
    // window, so its left end is out of sight.
    int firstColumn = -1;
    if (rel >= 0)
    {
        firstRow = rel / columns;
        firstColumn = rel % columns;
    }
    // Cannot be negative, as parts that end before the first visible channel have already been
    // turned away.
    const int last = rel + n - 1;
    int lastRow = last / columns;
    int lastColumn = last % columns;
    if (lastRow >= rows)
    {
        lastRow = rows - 1;
        // The part goes on below the view: a column past the right edge keeps the outline from
        // closing in the last visible row.
        lastColumn = columns + 1;
    }
    GroupChannels(gc, firstRow, firstColumn, lastRow, lastColumn);
}

void krUniverseCanvas::GroupChannels(wxGraphicsContext* gc, int firstRow, int firstColumn,
                                     int lastRow, int lastColumn)
{
    if (lastRow < firstRow)
        return;
    const double s = Scale();
    const double cell = kCellWidth * s;
    const double height = 57 * s;
    const double radius = 5 * s;
    const auto top = [s](int row) { return (kTopMargin + kCellHeight * row) * s; };
    gc->SetPen(wxPen(kRed, static_cast<int>(s)));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    const double left = cell * firstColumn;
    if (firstRow == lastRow)
    {
        // Two units short of the last cell's right edge, so the outlines of neighbouring parts do
        // not touch.
        gc->DrawRoundedRectangle(left, top(firstRow), (lastColumn - firstColumn + 1) * cell - 2 * s,
                                 height, radius);
        return;
    }
    // Outlines that go on in another row run past the view's edges, so they look open there.
    int w = static_cast<int>(GetClientSize().x + cell);
    // This outline starts one cell further left, so it needs one cell more to still pass the right
    // edge.
    if (firstColumn == -1)
        w = static_cast<int>(w + cell);
    gc->DrawRoundedRectangle(left, top(firstRow), w - 2, height, radius);
    // The following rows start one cell left of the window. With last column 1 at scale 1 the last
    // row is 66 + 33 = 99 wide, less 2, and so ends at x 64, inside the second cell's edge. Rows
    // between only have to reach past the window, so it does no harm that they grow wider.
    for (int row = firstRow + 1; row <= lastRow; ++row)
    {
        if (row == lastRow)
            w = static_cast<int>(static_cast<int>((kCellWidth * lastColumn + kCellWidth) * s) +
                                 cell);
        else
            w = static_cast<int>(w + cell);
        gc->DrawRoundedRectangle(-cell, top(row), w - 2, height, radius);
    }
}

void krUniverseCanvas::RePaintFixtures(wxGraphicsContext* gc)
{
    const double s = Scale();
    gc->SetFont(m_valueFont, kWhite);
    if (m_patched.empty())
    {
        gc->DrawText("No fixtures patched to this universe", 3, 25 * s);
        return;
    }
    // Vertical scrolling counts listed parts and horizontal scrolling counts channels within a
    // part, so one step moves by a row or by a cell.
    const int p = std::max(0, GetScrollPos(wxVERTICAL));
    const int h = std::max(0, GetScrollPos(wxHORIZONTAL));
    const int rowsShown =
        static_cast<int>((GetClientSize().y - kTopMargin * s) / (kFixtureRowHeight * s));
    const int lastColumn = Columns() + h;
    CellBatch batch;
    // From here DrawChannel collects instead of drawing. The pointer leads to a local, so it has
    // to be reset before this method ends; an early return added in the loop would leave it
    // dangling.
    m_cellBatch = &batch;
    for (int r = 0; r < rowsShown && static_cast<size_t>(p + r) < m_patched.size(); ++r)
    {
        const PatchedPart& entry = m_patched[static_cast<size_t>(p + r)];
        gc->DrawText(entry.header, 4, kTopMargin * s + kFixtureRowHeight * r * s);
        const int end = std::min(entry.count, lastColumn);
        // j is the channel's offset within the part and k the column on screen. With h = 4, the
        // part's fifth channel is drawn in the first column.
        for (int j = h, k = 0; j < end; ++j, ++k)
        {
            const wxPoint origin(static_cast<int>(kCellWidth * k * s),
                                 static_cast<int>(kFixtureCellTop * s + kFixtureRowHeight * r * s));
            DrawChannel(gc, origin, entry.address + j, kCellHeight);
        }
    }
    m_cellBatch = nullptr;
    DrawCells(gc, batch);
}

int krUniverseCanvas::CreatedPatchedFixturesList()
{
    // Adds to m_patched without emptying it, so the caller must clear the list first or parts
    // would be listed twice. Returns the largest channel count among the parts added, 0 if there
    // is none.
    if (!m_universe || !g_Pool)
        return 0;
    const int type = m_universe->GetType();
    const int index = m_universe->GetIndex();
    gxObjectWithPropertiesPool fixtures;
    g_Pool->GetFilteredPool(&fixtures, "GenericDescription==Fixture");
    int largest = 0;
    for (gxObjectWithProperties* object : fixtures)
    {
        const auto* patch = dynamic_cast<const krFixturePatch*>(object);
        if (!patch)
            continue;
        // Name, address and count are copied into the list, so painting needs nothing from the
        // fixture.
        const std::vector<krFixturePatchPart> parts = patch->GetFixturePatchParts();
        const wxString name = wxString::Format("%d ", patch->GetFixtureID()) +
                              object->GetPropertyStringByName("GenericName") + ", ";
        for (size_t i = 0; i < parts.size(); ++i)
        {
            const krFixturePatchPart& part = parts[i];
            // A part that starts beyond the universe has none of its channels.
            if (part.universeType != type || part.universeIndex != index || part.address < 1 ||
                part.address > kChannels)
                continue;
            largest = std::max(largest, part.align);
            PatchedPart entry{object, static_cast<int>(i), part.address, part.align,
                              name + part.name};
            // Inserts before the first entry with a higher address, which keeps the list sorted by
            // address; parts with equal addresses stay in the order they were found.
            const auto later =
                std::find_if(m_patched.begin(), m_patched.end(), [&](const PatchedPart& listed) {
                    return listed.address > part.address;
                });
            m_patched.insert(later, std::move(entry));
        }
    }
    return largest;
}

void krUniverseCanvas::MapChannelUsage()
{
    // Counts afresh how many listed parts cover each channel; 2 or more gives the red frame. The
    // range is held to the universe, so a part at 510 with 8 channels counts for 510 to 512 only.
    // Call it again whenever the list changes.
    m_usage.fill(0);
    for (const PatchedPart& entry : m_patched)
    {
        const int first = std::max(entry.address, 1);
        const int last = std::min(entry.address + entry.count - 1, kChannels);
        for (int c = first; c <= last; ++c)
            ++m_usage[static_cast<size_t>(c - 1)];
    }
}

void krUniverseCanvas::RePaintHistory(wxGraphicsContext* gc)
{
    const wxSize client = GetClientSize();
    if (client.y < kChartPitch)
        return;
    // Taken once for the whole paint, so that the time labels of all charts agree.
    wxDateTime now = wxDateTime::Now();
    now.SetMillisecond(0);
    const int p = std::max(0, GetScrollPos(wxVERTICAL));
    const int charts = client.y / kChartPitch;
    const int width = client.x - 5;
    // A height of 500 has room for 4 charts, but scrolled to p = 510 only the 2 for channels 511
    // and 512 are left.
    const int drawn = std::clamp(kChannels - p, 0, charts);
    std::vector<std::vector<ChartPoint>> points;
    // Tested once for all charts. If it fails the charts get null and show the notice instead of
    // an empty plot.
    const bool history = m_universe->IsLoggingEnabled() && HasHistoryEntries();
    if (history)
        points = ChartPoints(p, drawn, width - kPlotInset);
    for (int k = 0; k < drawn; ++k)
    {
        const wxRect rect(2, kChartTop + kChartPitch * k, width, kChartHeight);
        DrawChart(gc, rect, p + k, now, history ? &points[static_cast<size_t>(k)] : nullptr);
    }
    if (drawn > 0)
        DrawShortHistoryNotice(gc);
}

void krUniverseCanvas::DrawChannelHistory(wxGraphicsContext* gc, const wxRect& rect, int channel,
                                          const wxDateTime& now)
{
    // The channel counts from 0 here; DrawChart adds 1 for the title.
    if (channel < 0 || channel >= kChannels || !m_universe)
        return;
    if (!m_universe->IsLoggingEnabled() || !HasHistoryEntries())
    {
        DrawChart(gc, rect, channel, now, nullptr);
        return;
    }
    // One chart is asked for, so the result has exactly one entry and front() is valid even when
    // that entry holds no points.
    const std::vector<std::vector<ChartPoint>> points =
        ChartPoints(channel, 1, rect.width - kPlotInset);
    DrawChart(gc, rect, channel, now, &points.front());
}

void krUniverseCanvas::DrawChart(wxGraphicsContext* gc, const wxRect& rect, int channel,
                                 const wxDateTime& now, const std::vector<ChartPoint>* points)
{
    const int w = rect.width;
    gc->PushState();
    gc->Translate(rect.x, rect.y);
    gc->SetPen(wxPen(kGrey, kChartFrameWidth));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->DrawRoundedRectangle(0, 0, w, kChartHeight, 5);
    gc->SetBrush(wxBrush(vuRorozer4AriveZavavu::GetBackgroundColor()));
    gc->PushState();
    if (points)
    {
        // Puts x 0 at the plot's right end, the newest time shown, and y 0 at level 255. Older
        // points therefore have negative x, which the background and the curve both count on.
        gc->Translate(w - kChartRightMargin, kChartTop);
        DrawChannelHistoryBackGround(gc, rect, now);
        DrawCurve(gc, *points);
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
    }
    else
    {
        gc->SetFont(m_valueFont, kWhite);
        gc->DrawText("No channel history avaiable", 5, 20);
    }
    // Takes back the shift to the plot, so that the title is placed from the chart's corner.
    gc->PopState();
    gc->SetFont(vuRorozer4AriveZavavu::GetFont(10), vuRorozer4AriveZavavu::GetForegroundColor());
    gc->DrawText(wxString::Format("Channel %d", channel + 1), 20, 3);
    gc->PopState();
}

void krUniverseCanvas::DrawCurve(wxGraphicsContext* gc, const std::vector<ChartPoint>& points)
{
    // A segment's colour follows from the difference of its two levels; the segments of one
    // colour are stroked as one path, since a chart has thousands of segments and stroking
    // each alone costs far more than its pixels.
    std::array<wxGraphicsPath, 256> paths;
    // The index of the point where each path last ended. A path goes on without a new start only
    // if that is the point the next segment begins at.
    std::array<size_t, 256> ends{};
    for (size_t n = 1; n < points.size(); ++n)
    {
        const ChartPoint& from = points[n - 1];
        const ChartPoint& to = points[n];
        const size_t difference = static_cast<size_t>(std::abs(to.value - from.value));
        wxGraphicsPath& path = paths[difference];
        if (path.IsNull())
            path = gc->CreatePath();
        // For the levels 0, 10, 20, 20, 30, path 10 takes the first two segments in one run, path
        // 0 takes the flat one, and path 10 must move to the fourth point before its last segment,
        // or a false line would join them. The test for n == 1 is needed because ends starts at 0,
        // which looks like a path that ended at point 0.
        if (ends[difference] != n - 1 || n == 1)
            path.MoveToPoint(from.x, CurveY(from.value));
        path.AddLineToPoint(to.x, CurveY(to.value));
        ends[difference] = n;
    }
    // Smoothing is off for the curve alone and set back afterwards, so that the rest of the paint
    // keeps its mode.
    const wxAntialiasMode antialias = gc->GetAntialiasMode();
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    for (size_t difference = 0; difference < paths.size(); ++difference)
    {
        if (paths[difference].IsNull())
            continue;
        const int amount = static_cast<int>(difference);
        gc->SetPen(wxPen(amount == 0 ? kGreen : HeatColour(amount), 1));
        gc->StrokePath(paths[difference]);
    }
    gc->SetAntialiasMode(antialias);
}

void krUniverseCanvas::DrawChannelHistoryBackGround(wxGraphicsContext* gc, const wxRect& rect,
                                                    const wxDateTime& now)
{
    gc->SetPen(*wxLIGHT_GREY_PEN);
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->SetFont(vuRorozer4AriveZavavu::GetFont(8), vuRorozer4AriveZavavu::GetForegroundColor());
    const int w = rect.width;
    const int plot = w - kPlotInset;
    const int length = m_historyLength * 1000;
    // The number of windows in the whole length sets the label step: 600 s with a 60 s window
    // gives 10 and so a label each 30 / 10 = 3 s. More than 30 windows, or none, would give 0,
    // which is raised to 1 s.
    const int factor = length / std::max(1, m_historyWindow);
    int labelStep = factor > 0 ? 30 / factor : 0;
    if (labelStep == 0)
        labelStep = 1;
    // The labels lie on the curve's scale: one history window across the plot.
    const double msPerPixel = plot > 0 ? static_cast<double>(m_historyWindow) / plot : 0;
    const double offsetMs = HistoryOffsetMs();
    // Label distance in pixels: a 60 s window on a 600 pixel plot is 100 ms per pixel, so 3 s lie
    // 30 pixels apart. It is 0 when there is no plot, which switches the loop below off.
    const double labelSpacing = msPerPixel > 0 ? labelStep * 1000.0 / msPerPixel : 0;
    const wxDateTime base = LabelBase(now);
    // A label is centred under its line but kept inside the chart's frame, whose 3-pixel pen
    // runs along the chart's edges; the newest label's line is the plot's right end.
    const double innerLeft = kChartRightMargin - w + kChartFrameWidth;
    const double innerRight = kChartRightMargin - kChartFrameWidth;
    const auto label = [&](double x, double ageMs) {
        const wxDateTime time = base - wxTimeSpan::Milliseconds(static_cast<long>(ageMs));
        const wxString text = TimeLabel(time);
        double width = 0;
        double height = 0;
        gc->GetTextExtent(text, &width, &height);
        // The right limit is applied first and the left one last, so a text wider than the chart
        // starts at its left edge. The line itself stays at the exact time even where its text is
        // pushed aside.
        const double left = std::max(innerLeft, std::min(-x - width / 2, innerRight - width));
        gc->StrokeLine(-x, 0, -x, kCurveHeight);
        gc->DrawText(text, left, kCurveHeight);
    };
    if (w >= kPlotInset + 1)
    {
        label(0, offsetMs);
        if (labelSpacing > 0)
        {
            // Scrolling moves the labels with the curve.
            const double r = std::fmod(offsetMs / msPerPixel, labelSpacing);
            // Labels stand at whole multiples of the step back from the base time. Scrolled by 70
            // pixels with a spacing of 30, r is 10 and the first label sits at 20, which is 90
            // pixels back.
            for (double pos = labelSpacing - r; pos < plot && pos >= 0; pos += labelSpacing)
                label(pos, offsetMs + pos * msPerPixel);
        }
    }
    gc->StrokeLine(-plot, 0, -plot, kCurveHeight);
    // Lines at the quarters of the level range, cut to whole pixels.
    for (const int y : {0, 19, 39, 58, 78})
        gc->StrokeLine(0, y, -plot, y);
}

double krUniverseCanvas::HistoryOffsetMs() const
{
    const int virtualWidth = GetVirtualSize().x;
    // The virtual width stands for the whole history: with 6000 pixels for 600 s, an offset of 100
    // is 10000 ms. Multiplying by 1000.0 keeps the product out of integer range limits.
    return virtualWidth > 0 ? m_historyOffset * (m_historyLength * 1000.0) / virtualWidth : 0;
}

wxDateTime krUniverseCanvas::LabelBase(const wxDateTime& now) const
{
    // In a pause the labels count back from the time of the pause, as the points do from
    // m_pauseClock; the two must be frozen together or times and curve would drift apart.
    return m_paused ? m_pauseTime : now;
}

bool krUniverseCanvas::HasHistoryEntries()
{
    // Takes a single step to see whether there is one; its contents are not used. The snapshot is
    // the canvas's own, so the paused case needs no guard.
    krUniverseHistoryStep step{};
    if (m_paused)
        return m_pauseHistory.Walk().Next(step);
    const krUniverseReceiver::View view = m_universe->ViewReceivedData();
    return view.History().Next(step);
}

std::vector<std::vector<krUniverseCanvas::ChartPoint>>
krUniverseCanvas::ChartPoints(int first, int count, double plotWidth)
{
    std::vector<std::vector<ChartPoint>> charts(static_cast<size_t>(std::max(0, count)));
    if (charts.empty())
        return charts;
    if (m_paused)
    {
        krUniverseHistoryWalk walk = m_pauseHistory.Walk();
        // Channels count from 0 in a walk, and the same first must be passed to CollectPoints,
        // which uses it to index the step's levels.
        walk.LimitToChannels(first, count);
        CollectPoints(walk, m_pauseClock, first, plotWidth, charts);
        return charts;
    }
    const uint32_t clock = krUniverseTimer::GetClockMs();
    const krUniverseReceiver::View view = m_universe->ViewReceivedData();
    krUniverseHistoryWalk walk = view.History();
    // The walk reads the live history, so the view must outlive it: all points are collected
    // before this method returns and releases the guard.
    walk.LimitToChannels(first, count);
    CollectPoints(walk, clock, first, plotWidth, charts);
    return charts;
}

void krUniverseCanvas::CollectPoints(krUniverseHistoryWalk& walk, uint32_t clock, int first,
                                     double plotWidth,
                                     std::vector<std::vector<ChartPoint>>& charts) const
{
    // At least 1 to avoid a division by 0, and a double so that the divisions below keep their
    // fractions.
    const double window = std::max(1, m_historyWindow);
    // The scroll offset counts pixels of the whole history across the virtual width; the curve
    // shows one window across the plot, so the offset is taken to the plot's scale.
    const double offset = HistoryOffsetMs() / window * plotWidth;
    // x is the same for every chart, so they all reach their left end at the same step.
    bool started = false;
    double lastX = 0;
    bool reachedLeftEnd = false;
    const auto distance = [&](uint32_t time) {
        // Unsigned subtraction stays right when the millisecond clock wraps: clock 100 and time
        // 4294967196 give an age of 200. With a 10000 ms window on 500 pixels, an age of 2000 ms
        // lies 100 pixels back.
        const uint32_t age = clock - time;
        return age / window * plotWidth;
    };
    const auto add = [&](double d, const uint8_t* values) {
        // Whole pixels: of the many frames within one pixel's time only the newest is drawn.
        const double x = -std::floor(std::min(plotWidth, d - offset));
        // A point past the plot is held to the left end and stops the walk: 612 pixels back on a
        // plot of 500 gives x -500, so the curve still reaches the edge.
        reachedLeftEnd = d - offset >= plotWidth;
        if (started && x == lastX)
            return;
        started = true;
        lastX = x;
        // The levels are indexed by channel and the charts by their place in the request, hence
        // the shift by first.
        for (size_t k = 0; k < charts.size(); ++k)
            charts[k].push_back({x, values[static_cast<size_t>(first) + k]});
    };
    krUniverseHistoryStep step{};
    while (!reachedLeftEnd && walk.Next(step))
    {
        // A step holds its levels from its first to its last frame: where it begins in the view
        // and ends to the right of it, its line runs on to the right edge.
        const double newest = distance(step.lastTime);
        const double oldest = distance(step.firstTime);
        // The newer end takes the maximum and the older end the minimum, so a step that sums up
        // differing levels appears as a slope between them; an exact step uses the minimum at both
        // ends and is drawn flat.
        if (newest >= offset)
            add(newest, step.exact ? step.minimum : step.maximum);
        else if (oldest >= offset)
            add(offset, step.exact ? step.minimum : step.maximum);
        // A step that lies wholly to the right of the view fails this test as well and adds
        // nothing; the walk just goes on to older ones.
        if (!reachedLeftEnd && oldest >= offset)
            add(oldest, step.minimum);
    }
}
