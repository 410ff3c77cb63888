/*
 * Draws a fixture on the plan and in the fixture view. On the plan DrawObject paints the box and
 * the ID, and DrawObjectDetails adds what the scale allows: a mark for a non-zero status, then
 * either the detail sheet or a name with matrix pixels or a colour disc. In the fixture view a
 * header row and the fixtures' own rows share one column grid, so both need the same first
 * parameter for headings to stand above their values. Values come from the parameters or straight
 * from their universe, where a controlled value of -1 means that nothing controls the channel.
 */
#include "krFixture.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "krGraphicScaler.h"
#include "krNetworkItem.h"
#include "krUniverse.h"
#include "vuRorozer4AriveZavavu.h"

#include <wx/graphics.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Scheme = vuRorozer4AriveZavavu;

// krFixture::kRed is a special index, not this colour; inside krFixture's own methods the bare
// name would mean that index.
const wxColour kRed(255, 0, 0);
const wxColour kDarkGrey(30, 30, 30);
const wxColour kMidGrey(100, 100, 100);

constexpr int kIdFontSize = -1;
constexpr double kIdX = 2;
constexpr double kIdY = -1;
constexpr double kBoxCornerRadius = 2;
constexpr int kMarkPenWidth = 2;
// The colour preview shows while the plan view's scale is below this over the content scale.
constexpr double kColourPreviewZoom = 5;

// Detail sheet.
constexpr int kSheetFontSize = 2;
constexpr double kSheetNameY = 2;
constexpr double kSheetPatchY = 5;
constexpr double kSheetStatusY = 8;
constexpr double kSheetPanelLeft = 2;
constexpr double kSheetPanelTop = 11;
constexpr double kSheetPanelWidthMargin = 9;
constexpr double kSheetPanelHeightMargin = 18;
constexpr double kSheetPanelRadius = 1;
// The parameter table is drawn eight times finer than plan units.
constexpr double kTableScale = 1.0 / 8;
constexpr int kTableFontSize = 7;
constexpr int kTableRows = 31;
constexpr double kTableColumnWidth = 150;
// At an eighth of the scale a row is one plan unit high. The first starts at 92 / 8 = 11.5, half a
// unit below the panel's top edge at 11.
constexpr double kTableRowHeight = 8;
constexpr double kTableCellLeft = 32;
constexpr double kTableCellTop = 92;
constexpr double kTableCellWidth = 146;
constexpr double kTableLabelLeft = 34;
constexpr double kTableValueLeft = 164;
constexpr double kTableTextTop = 91.2;

// Matrix pixels are drawn a hundred times finer than plan units, on a 40 unit grid.
constexpr double kPixelScale = 1.0 / 100;
constexpr int kExplicitPixelSide = 500;
// In a grid, n pixels and the n - 1 gaps between them are to fill 4000, so a side is (4050 - 50n)
// / n.
constexpr int kPixelRoom = 4050;
constexpr int kPixelGap = 50;
constexpr double kPixelGrid = 4000;
constexpr double kPixelMargin = 250;

// Colour disc.
constexpr double kDiscCorner = 12;
constexpr double kDiscDiameter = 20;
constexpr int kCentredPanTilt = 127;
constexpr double kPanTiltStep = 10;

// Fixture view.
constexpr double kRowHeight = 17;
constexpr double kIdCellLeft = 1;
constexpr double kIdCellWidth = 50;
constexpr double kParameterCellWidth = 100;
constexpr int kCellPenWidth = 2;
constexpr double kTextLeft = 3;
// The first parameter cell starts at 51, where the ID cell ends; its text stands 2 further in.
constexpr double kValueLeft = 53;
constexpr double kValueTop = 2;
constexpr double kNotAvailableTop = 3;
// A take-over value stands this far right of the received value in its cell.
constexpr int kTakeOverOffset = 50;

// The fixture parameter at a special index; null when the index lies outside the list.
const krFixtureParameter* SpecialParameter(const krFixture& fixture, krFixture::SpecialIndex which)
{
    const int index = fixture.GetSpecialIndex(which);
    const krFixtureParameterList& parameters = fixture.GetParameters();
    if (index < 0 || index >= static_cast<int>(parameters.size()))
        return nullptr;
    return parameters[static_cast<size_t>(index)].get();
}

// The result may still be -1; CellValues treats that as no value, IntensityLevel as full.
int ControlledElseReceived(const krFixtureParameter& parameter)
{
    const int controlled = parameter.GetControlledValue(255);
    return controlled != -1 ? controlled : parameter.GetReceivedValue();
}

// The intensity as the colour previews dim by it: -1 counts as full.
int IntensityLevel(const krFixture& fixture)
{
    const krFixtureParameter* intensity = SpecialParameter(fixture, krFixture::kIntensity);
    // -1 has all bits set, so masking with 0xFF yields 255; a fixture without intensity is not
    // dimmed either.
    return intensity ? ControlledElseReceived(*intensity) & 0xFF : 255;
}

// The output value of a special parameter; none when the fixture lacks it or it has none.
std::optional<int> SpecialOutput(const krFixture& fixture, krFixture::SpecialIndex which)
{
    const krFixtureParameter* parameter = SpecialParameter(fixture, which);
    if (!parameter || parameter->GetOuputValue() == -1)
        return std::nullopt;
    return parameter->GetOuputValue();
}

void DrawId(krFixture& fixture, wxGraphicsContext* context, const wxColour& colour)
{
    context->SetFont(Scheme::GetFont(kIdFontSize), colour);
    // A fitted plan draws thousands of IDs: no format parser for them.
    fixture.DrawText(context, std::to_wstring(fixture.GetFixtureID()), kIdX, kIdY);
}

// A fixture at status 0 gets no mark. A selected one has its ID written again in red at the spot
// where DrawObject writes it in white; others get a red frame.
void DrawControlMark(krFixture& fixture, wxGraphicsContext* context)
{
    if (fixture.StatusProperty().GetValue() == 0)
        return;
    if (fixture.IsSelected())
    {
        DrawId(fixture, context, kRed);
        return;
    }
    context->SetBrush(*wxTRANSPARENT_BRUSH);
    context->SetPen(wxPen(kRed, kMarkPenWidth));
    const wxRealPoint size = fixture.GetObjectSize();
    context->DrawRoundedRectangle(0, 0, size.x, size.y, kBoxCornerRadius);
}

// A sheet text wider than half the canvas less 2 is cut to what half the canvas less 5 holds.
wxString FitSheetText(krFixture& fixture, wxGraphicsContext* context, const wxString& text)
{
    // DrawSheetTexts sets the font on the context first, as no font is passed for measuring. Half
    // a canvas of 50 is 25: a text wider than 23 is cut to 20.
    double width = 0;
    fixture.GetTextExtent(context, text, &width, nullptr, nullptr, nullptr);
    const double half = fixture.GetWidth() / 2;
    return krObjectWithPropertiesDV::ShortenText(text, width, half - 2, half - 5);
}

wxString SheetStatusText(krFixture& fixture)
{
    // A hybrid partner's network status takes the place of the fixture's own.
    if (const krNetworkItem* partner = fixture.GetHybridPartner())
        return krNetworkItem::GetStatusText(partner->GetStatus());
    return fixture.StatusProperty().GetColumnString();
}

void DrawSheetTexts(krFixture& fixture, wxGraphicsContext* context)
{
    context->SetFont(Scheme::GetFont(kSheetFontSize), *wxWHITE);
    const double x = fixture.GetWidth() / 2 - 1;
    fixture.DrawText(context, FitSheetText(fixture, context, fixture.NameProperty().GetValue()), x,
                     kSheetNameY);
    fixture.DrawText(context,
                     FitSheetText(fixture, context, fixture.PatchInformation().GetValueString()), x,
                     kSheetPatchY);
    fixture.DrawText(context, "Status: " + SheetStatusText(fixture), x, kSheetStatusY);
}

void DrawSheetPanel(const krFixture& fixture, wxGraphicsContext* context)
{
    context->SetPen(*wxTRANSPARENT_PEN);
    context->SetBrush(wxBrush(Scheme::GetForegroundColor()));
    context->DrawRoundedRectangle(kSheetPanelLeft, kSheetPanelTop,
                                  fixture.GetWidth() - kSheetPanelWidthMargin,
                                  fixture.GetHeight() - kSheetPanelHeightMargin, kSheetPanelRadius);
}

wxString TableLabel(const gxLibParameter& parameter)
{
    // Indexes count from 0 and are shown from 1: index 4, fine, named Pan, becomes "5 Pan Fine".
    return wxString::Format("%d ", parameter.index + 1) + parameter.name +
           (parameter.fine ? " Fine" : "");
}

// Red is a controlled value, white a received one. A received value counts only while the universe
// is OK, so "-" stands for a channel with neither; a parameter without a universe gets no text.
void DrawTableValue(krFixture& fixture, wxGraphicsContext* context, const wxFont& font,
                    const krFixtureParameter& parameter, double x, double y)
{
    const krUniverse* universe = parameter.GetUniverse();
    if (!universe)
        return;
    // The controlled lookup takes this index as it is, the received lookup takes it plus 1.
    const int channel = parameter.GetChannelIndex();
    const int controlled = universe->GetControlledChannel(channel);
    wxString text = "-";
    if (controlled != -1)
        text = wxString::Format("%d", controlled);
    else if (universe->GetStatus() == krUNIVERSE_STATUS_OK)
        text = wxString::Format("%d", universe->GetReceivedValue(channel + 1) & 0xFF);
    context->SetFont(font, controlled != -1 ? kRed : *wxWHITE);
    fixture.DrawText(context, text, x, y);
}

// The k-th parameter's row: 31 rows make a column.
void DrawTableRow(krFixture& fixture, wxGraphicsContext* context, const wxFont& font,
                  const krFixtureParameter& parameter, int k)
{
    // Whole-number division comes first: k = 30 is the last row of column 0 at top 240, k = 31 the
    // first of column 1 at left 150, top 0.
    const double left = kTableColumnWidth * (k / kTableRows);
    const double top = kTableRowHeight * (k % kTableRows);
    context->DrawRectangle(left + kTableCellLeft, top + kTableCellTop, kTableCellWidth,
                           kTableRowHeight);
    if (const gxLibParameter* library = parameter.GetLibParameter())
    {
        context->SetFont(font, *wxWHITE);
        fixture.DrawText(context, TableLabel(*library), left + kTableLabelLeft,
                         top + kTableTextTop);
    }
    DrawTableValue(fixture, context, font, parameter, left + kTableValueLeft, top + kTableTextTop);
}

void DrawParameterTable(krFixture& fixture, wxGraphicsContext* context)
{
    context->PushState();
    context->Scale(kTableScale, kTableScale);
    const wxFont font = Scheme::GetFont(kTableFontSize);
    context->SetBrush(*wxTRANSPARENT_BRUSH);
    context->SetPen(wxPen(kMidGrey, 1));
    int k = 0;
    for (const auto& parameter : fixture.GetParameters())
        DrawTableRow(fixture, context, font, *parameter, k++);
    context->PopState();
}

void DrawDetailSheet(krFixture& fixture, wxGraphicsContext* context)
{
    DrawSheetTexts(fixture, context);
    DrawSheetPanel(fixture, context);
    DrawParameterTable(fixture, context);
}

// The values of a cell's first parameters, controlled else received, and 0 for the parameters
// up to the fourth that the cell lacks; none when a parameter read is missing from the fixture
// or has no value.
std::optional<std::vector<int>> CellValues(const krFixture& fixture, const gxParameterList& cell,
                                           size_t count)
{
    std::vector<int> values;
    for (size_t n = 0; n < cell.size() && n < count; ++n)
    {
        // One parameter without a value voids the whole cell, and its pixel is then not drawn.
        const krFixtureParameter* parameter = fixture.GetFixtureParameter(cell[n]);
        if (!parameter)
            return std::nullopt;
        const int value = ControlledElseReceived(*parameter);
        if (value == -1)
            return std::nullopt;
        values.push_back(value);
    }
    // Callers index up to [3] without a check; two values 10, 20 become 10, 20, 0, 0.
    values.resize(std::max<size_t>(values.size(), 4), 0);
    return values;
}

std::optional<wxColour> CellColour(const krFixture& fixture, const gxParameterList& cell, int kind)
{
    switch (kind)
    {
    case gxLibFixture::IntensityCells:
        if (const auto v = CellValues(fixture, cell, 1))
            return wxColour((*v)[0], (*v)[0], (*v)[0]);
        return std::nullopt;
    case gxLibFixture::RgbCells:
        if (const auto v = CellValues(fixture, cell, cell.size()))
            return wxColour((*v)[0], (*v)[1], (*v)[2]);
        return std::nullopt;
    case gxLibFixture::RgbwCells:
        if (const auto v = CellValues(fixture, cell, cell.size()))
        {
            // Colour and white each give half, which keeps the sum within 255: red 200 with white
            // 100 makes 150, and 255 with 255 makes 254.
            const int white = (*v)[3] / 2;
            return wxColour((*v)[0] / 2 + white, (*v)[1] / 2 + white, (*v)[2] / 2 + white);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The product comes before the division, or a level below 255 would drop to 0 in whole numbers:
// 200 at level 128 is 25600 / 255 = 100.
wxColour Dimmed(const wxColour& colour, int level)
{
    return wxColour(colour.Red() * level / 255, colour.Green() * level / 255,
                    colour.Blue() * level / 255);
}

// The side of a pixel in the pixel drawing's units; none for a grid without columns or rows.
std::optional<int> PixelSide(const gxLibFixture& library)
{
    if (library.HasExplicitPositions())
        return kExplicitPixelSide;
    const int most = std::max(library.GetColumns(), library.GetRows());
    if (most <= 0)
        return std::nullopt;
    // A grid of 8 by 4 gives (4050 - 400) / 8 = 456 in whole units; the larger count decides, so
    // pixels stay square.
    return (kPixelRoom - kPixelGap * most) / most;
}

// The fixture must have a definition; DrawObjectDetails checks for it. Cells that are empty or
// without a known colour leave a hole, and the others are still drawn.
void DrawMatrixPixels(const krFixture& fixture, wxGraphicsContext* context)
{
    const gxLibFixture& library = *fixture.GetLibFixture();
    const std::optional<int> side = PixelSide(library);
    if (!side)
        return;
    const int level = IntensityLevel(fixture);
    context->PushState();
    context->Scale(kPixelScale, kPixelScale);
    context->SetPen(wxPen(Scheme::GetForegroundColor(), 1));
    for (const gxParameterList& cell : library.GetCells())
    {
        // cell.front() gives the position below and needs at least one parameter.
        if (cell.empty())
            continue;
        const std::optional<wxColour> colour = CellColour(fixture, cell, library.GetCellKind());
        if (!colour)
            continue;
        context->SetBrush(wxBrush(Dimmed(*colour, level)));
        const double half = *side / 2;
        // The cell's position is that of its first parameter and marks the pixel's centre: x = 0.5
        // gives 2000 + 250 = 2250, or 22.5 plan units.
        context->DrawRectangle(kPixelGrid * cell.front()->x - half + kPixelMargin,
                               kPixelGrid * cell.front()->y - half + kPixelMargin, *side, *side);
    }
    context->PopState();
}

// The colours dim by the intensity, looked up only once the colour is known to be shown.
std::optional<wxColour> CmyColour(const krFixture& fixture)
{
    const std::optional<int> c = SpecialOutput(fixture, krFixture::kCyan);
    const std::optional<int> m = SpecialOutput(fixture, krFixture::kMagenta);
    const std::optional<int> y = SpecialOutput(fixture, krFixture::kYellow);
    if (!c || !m || !y)
        return std::nullopt;
    // Filters whose highlight is full open to show white at 255; others at 0.
    const bool full = fixture.GetLibFixture()->IsCmyHighlightFull();
    const int level = IntensityLevel(fixture);
    // An output of 55 at full intensity shows as 200, or as 55 when the highlight is full; at
    // level 128 the 200 drops to 100.
    const auto component = [&](int v) { return (full ? v : 255 - v) * level / 255; };
    return wxColour(component(*c), component(*m), component(*y));
}

// All outputs asked for must have a value, white included, or there is no colour.
std::optional<wxColour> RgbColour(const krFixture& fixture, bool withWhite)
{
    const std::optional<int> r = SpecialOutput(fixture, krFixture::kRed);
    const std::optional<int> g = SpecialOutput(fixture, krFixture::kGreen);
    const std::optional<int> b = SpecialOutput(fixture, krFixture::kBlue);
    if (!r || !g || !b)
        return std::nullopt;
    const int level = IntensityLevel(fixture);
    if (!withWhite)
        return wxColour(*r * level / 255, *g * level / 255, *b * level / 255);
    const std::optional<int> w = SpecialOutput(fixture, krFixture::kWhite);
    if (!w)
        return std::nullopt;
    // 510 is 255 for the level times 2 for white's half; the colours are halved in the same way,
    // so 255 and 255 at full level add up to 254.
    const int white = *w * level / 510;
    const auto component = [&](int v) { return v * level / 255 / 2 + white; };
    return wxColour(component(*r), component(*g), component(*b));
}

// CMY goes before RGB and RGB before plain intensity. The first colour space found in the
// definition decides: if its outputs have no values there is no disc, and the next is not tried.
std::optional<wxColour> DiscColour(const krFixture& fixture)
{
    const int spaces = fixture.GetLibFixture()->GetAvailableColorSpaces();
    if (spaces & gxLibFixture::ColorSpaceCmy)
        return CmyColour(fixture);
    if (spaces & gxLibFixture::ColorSpaceRgb)
        return RgbColour(fixture, spaces & gxLibFixture::ColorSpaceWhite);
    if (const std::optional<int> v = SpecialOutput(fixture, krFixture::kIntensity))
        return wxColour(*v, *v, *v);
    return std::nullopt;
}

// The disc moves a tenth of a unit per step of pan and tilt away from the centre.
wxPoint2DDouble DiscCorner(const krFixture& fixture)
{
    // Without both parameters the disc stays at 12, 12. Pan at 227 gives 12 + 100 / 10 = 22, pan
    // at 0 gives 12 - 12.7 = -0.7; kPanTiltStep is a double, which keeps the tenths.
    const krFixtureParameter* pan = SpecialParameter(fixture, krFixture::kPan);
    const krFixtureParameter* tilt = SpecialParameter(fixture, krFixture::kTilt);
    if (!fixture.GetLibFixture()->HasPanTilt() || !pan || !tilt)
        return {kDiscCorner, kDiscCorner};
    return {kDiscCorner + (pan->GetOuputValue() - kCentredPanTilt) / kPanTiltStep,
            kDiscCorner + (tilt->GetOuputValue() - kCentredPanTilt) / kPanTiltStep};
}

void DrawColourDisc(const krFixture& fixture, wxGraphicsContext* context)
{
    const std::optional<wxColour> colour = DiscColour(fixture);
    if (!colour)
        return;
    const wxPoint2DDouble corner = DiscCorner(fixture);
    context->SetBrush(wxBrush(*colour));
    context->SetPen(wxPen(Scheme::GetForegroundColor(), 1));
    context->DrawEllipse(corner.m_x, corner.m_y, kDiscDiameter, kDiscDiameter);
}

wxString HeaderName(const gxLibParameter& parameter)
{
    return parameter.fine ? parameter.name + " (Fine)" : parameter.name;
}

// Puts the universe's value in the left half of the cell and a take-over value in red in the right
// half.
void DrawRowCell(krGraphicScaler* scaler, const wxFont& font, const krFixtureParameter& parameter,
                 int column, int valueMode)
{
    wxGraphicsContext* context = scaler->GetContext();
    const double x = kParameterCellWidth * column + kValueLeft;
    context->SetFont(font, Scheme::GetForegroundColor());
    scaler->DrawRectangle(x - 2, 0, kParameterCellWidth, kRowHeight);
    const krUniverse* universe = parameter.GetUniverse();
    const int channel = parameter.GetChannelIndex();
    if (!universe || channel < 0)
    {
        scaler->DrawText("Unpatched", x, kValueTop);
        return;
    }
    gxLibParameter* library = parameter.GetLibParameter();
    // The universe's state matters to the received value alone: after "N/A" a controlled value is
    // still drawn.
    if (universe->GetStatus() < krUNIVERSE_STATUS_OK)
        scaler->DrawText("N/A", x, kNotAvailableTop);
    else
        krFixture::DrawValue(scaler, universe->GetHighestPriorityValue(channel + 1) & 0xFF,
                             valueMode, library, column, 0);
    const int controlled = universe->GetControlledChannel(channel);
    if (controlled == -1)
        return;
    context->SetFont(font, kRed);
    krFixture::DrawValue(scaler, controlled, valueMode, library, column, kTakeOverOffset);
}

// A value of 128 reads "128", "80", "50%" or, in mode 3, the text of its range; mode 3 without
// ranges shows the number. Other modes give no text, and DrawValue then draws nothing.
std::optional<wxString> ValueText(int value, int valueMode, const gxLibParameter* parameter)
{
    switch (valueMode)
    {
    case 0:
        return wxString::Format("%d", value);
    case 1:
        return wxString::Format("%X", value);
    case 2:
        return wxString::Format("%d%%", value * 100 / 255);
    case 3:
        if (parameter && !parameter->GetRangeArrayString().empty())
            return parameter->GetRangeStringForValue(value);
        return wxString::Format("%d", value);
    default:
        return std::nullopt;
    }
}
} // namespace

void krFixture::DrawObject(wxGraphicsContext* context, float /*scale*/)
{
    DrawPlanBox(context, m_color.GetValue());
    DrawId(*this, context, *wxWHITE);
}

void krFixture::DrawObjectDetails(wxGraphicsContext* context, float scale, int showMatrixPixels)
{
    // Comes before the early return, so the mark is drawn at close scale too, ahead of the sheet.
    DrawControlMark(*this, context);
    if (ShowsCloseDetails(scale))
    {
        DrawDetailSheet(*this, context);
        return;
    }
    if (ShowsNameLabel(scale))
        DrawObjectDetailsName(context, m_name.GetValue());
    // With a content scale of 2 the preview ends at a scale of 2.5. The definition is checked here
    // for the pixel and disc helpers, which use it unchecked.
    if (!m_libFixture || scale >= kColourPreviewZoom / GetContentScale())
        return;
    // Bit 0 of showMatrixPixels decides; with it off a matrix fixture shows the disc.
    if (m_libFixture->HasMatrix() && (showMatrixPixels & 1))
        DrawMatrixPixels(*this, context);
    else
        DrawColourDisc(*this, context);
}

void krFixture::DrawFixtureHeaderOnCanvas(krGraphicScaler* scaler, int firstParameter)
{
    if (!m_libFixture)
        return;
    wxGraphicsContext* context = scaler->GetContext();
    const wxFont font = Scheme::GetScaledFont(-1);
    const int count = m_libFixture->GetParameterCount();
    const double cellsWidth = (count - firstParameter) * kParameterCellWidth;
    // 10 parameters with firstParameter 4 give 600 + 50. Past the end the difference turns
    // negative: 3 parameters and firstParameter 5 give -200, and the title keeps the ID cell's 50.
    const double titleWidth = cellsWidth < -kIdCellWidth ? kIdCellWidth : cellsWidth + kIdCellWidth;

    const wxColour brand = Scheme::GetZYRColor();
    scaler->SetPen(wxPen(brand, kCellPenWidth));
    context->SetBrush(wxBrush(brand));
    context->SetFont(font, *wxWHITE);
    scaler->DrawRectangle(kIdCellLeft, 0, titleWidth, kRowHeight);
    scaler->DrawText(m_libFixture->GetManufacturer() + " " + m_libFixture->GetType() + " " +
                         m_libFixture->GetMode(),
                     kTextLeft, 1);

    const wxColour foreground = Scheme::GetForegroundColor();
    const wxColour background = Scheme::GetBackgroundColor();
    scaler->SetPen(wxPen(foreground, kCellPenWidth));
    context->SetBrush(wxBrush(foreground));
    context->SetFont(font, background);
    scaler->DrawRectangle(kIdCellLeft, kRowHeight, kIdCellWidth, kRowHeight);
    scaler->DrawText("ID", kTextLeft, kRowHeight + 1);

    context->SetBrush(wxBrush(background));
    context->SetFont(font, foreground);
    // The column moves on past a missing parameter, so the later headings stay above their values.
    for (int index = firstParameter, column = 0; index < count; ++index, ++column)
    {
        const gxLibParameter* parameter = m_libFixture->GetParameter(index);
        if (!parameter)
            continue;
        const double x = kParameterCellWidth * column + kIdCellWidth + kIdCellLeft;
        scaler->DrawRectangle(x, kRowHeight, kParameterCellWidth, kRowHeight);
        scaler->DrawText(HeaderName(*parameter), x + 2, kRowHeight + 1);
    }
}

void krFixture::DrawOnFixtureCanvas(krGraphicScaler* scaler, int firstParameter, int /*ignored*/,
                                    int valueMode)
{
    // A row scrolled past its last parameter vanishes, ID included, while the header still draws
    // its title.
    if (!m_libFixture || firstParameter >= m_libFixture->GetParameterCount())
        return;
    wxGraphicsContext* context = scaler->GetContext();
    const wxFont font = Scheme::GetScaledFont(-1);
    scaler->SetPen(wxPen(kDarkGrey, kCellPenWidth));
    context->SetBrush(wxBrush(kDarkGrey));
    context->SetFont(font, *wxWHITE);
    scaler->DrawRectangle(kIdCellLeft, 0, kIdCellWidth, kRowHeight);
    scaler->DrawText(wxString::Format("%d", GetFixtureID()), kTextLeft, kValueTop);

    const wxColour colour = m_color.GetValue();
    scaler->SetPen(wxPen(colour, kCellPenWidth));
    context->SetBrush(wxBrush(colour));
    // A dot in the fixture's colour, inside the ID cell, which ends at 51.
    scaler->DrawRoundedRectangle(40, 4, 7, 7, 4);

    // DrawRowCell sets the font but not pen or brush, so the dot's colour must be replaced here.
    scaler->SetPen(wxPen(kDarkGrey, kCellPenWidth));
    context->SetBrush(wxBrush(Scheme::GetBackgroundColor()));
    const int count = static_cast<int>(m_parameters.size());
    // Bounded by the parameter list, which is what gets indexed, not by the definition's count. A
    // negative index is passed over but uses up its column: from -1 on, parameter 0 lands in
    // column 1.
    for (int index = firstParameter, column = 0; index < count; ++index, ++column)
        if (index >= 0)
            DrawRowCell(scaler, font, *m_parameters[static_cast<size_t>(index)], column, valueMode);
}

void krFixture::DrawValue(krGraphicScaler* scaler, int value, int valueMode,
                          gxLibParameter* parameter, int column, int offset)
{
    // Column 2 with a take-over offset of 50 starts at 50 + 200 + 53 = 303.
    if (const std::optional<wxString> text = ValueText(value, valueMode, parameter))
        scaler->DrawText(*text, offset + kParameterCellWidth * column + kValueLeft, kValueTop);
}
