#include "../../KorvidObjects/UniverseTestSupport.h"
#include "PicturePixels.h"
#include "RealFixtures.h"
#include "TestSupport.h"

#include "Canvas/krUniverseCanvas.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHistoryStore.h"
#include "KorvidObjects/krUniverseSettings.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/regex.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Draws through a context on a picture and writes down every text drawn: where it landed on
// the picture and in which colour.
class RecordingContext : public wxGraphicsContext
{
public:
    struct Text
    {
        wxString text;
        double x;
        double y;
        double width;
        wxColour colour;
    };

    explicit RecordingContext(std::unique_ptr<wxGraphicsContext> inner)
        : wxGraphicsContext(inner->GetRenderer()), m_inner(std::move(inner))
    {
    }

    const std::vector<Text>& Texts() const { return m_texts; }

    void PushState() override
    {
        m_inner->PushState();
        m_savedColours.push_back(m_colour);
    }
    void PopState() override
    {
        m_inner->PopState();
        if (!m_savedColours.empty())
        {
            m_colour = m_savedColours.back();
            m_savedColours.pop_back();
        }
    }
    void Clip(const wxRegion& region) override { m_inner->Clip(region); }
    void Clip(wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        m_inner->Clip(x, y, w, h);
    }
    void ResetClip() override { m_inner->ResetClip(); }
    void GetClipBox(wxDouble* x, wxDouble* y, wxDouble* w, wxDouble* h) override
    {
        m_inner->GetClipBox(x, y, w, h);
    }
    void* GetNativeContext() override { return m_inner->GetNativeContext(); }
    bool SetAntialiasMode(wxAntialiasMode mode) override { return m_inner->SetAntialiasMode(mode); }
    bool SetInterpolationQuality(wxInterpolationQuality quality) override
    {
        return m_inner->SetInterpolationQuality(quality);
    }
    bool SetCompositionMode(wxCompositionMode mode) override
    {
        return m_inner->SetCompositionMode(mode);
    }
    void BeginLayer(wxDouble opacity) override { m_inner->BeginLayer(opacity); }
    void EndLayer() override { m_inner->EndLayer(); }
    void Translate(wxDouble dx, wxDouble dy) override { m_inner->Translate(dx, dy); }
    void Scale(wxDouble x, wxDouble y) override { m_inner->Scale(x, y); }
    void Rotate(wxDouble angle) override { m_inner->Rotate(angle); }
    void ConcatTransform(const wxGraphicsMatrix& matrix) override
    {
        m_inner->ConcatTransform(matrix);
    }
    void SetTransform(const wxGraphicsMatrix& matrix) override { m_inner->SetTransform(matrix); }
    wxGraphicsMatrix GetTransform() const override { return m_inner->GetTransform(); }
    void SetPen(const wxGraphicsPen& pen) override
    {
        wxGraphicsContext::SetPen(pen);
        m_inner->SetPen(pen);
    }
    void SetBrush(const wxGraphicsBrush& brush) override
    {
        wxGraphicsContext::SetBrush(brush);
        m_inner->SetBrush(brush);
    }
    void SetFont(const wxGraphicsFont& font) override
    {
        wxGraphicsContext::SetFont(font);
        m_inner->SetFont(font);
        m_colour = m_createdColour;
    }
    wxGraphicsFont CreateFont(const wxFont& font, const wxColour& colour) const override
    {
        m_createdColour = colour;
        return m_inner->CreateFont(font, colour);
    }
    void StrokePath(const wxGraphicsPath& path) override { m_inner->StrokePath(path); }
    void FillPath(const wxGraphicsPath& path, wxPolygonFillMode fill) override
    {
        m_inner->FillPath(path, fill);
    }
    void DrawPath(const wxGraphicsPath& path, wxPolygonFillMode fill) override
    {
        m_inner->DrawPath(path, fill);
    }
    void GetTextExtent(const wxString& text, wxDouble* width, wxDouble* height, wxDouble* descent,
                       wxDouble* leading) const override
    {
        m_inner->GetTextExtent(text, width, height, descent, leading);
    }
    void GetPartialTextExtents(const wxString& text, wxArrayDouble& widths) const override
    {
        m_inner->GetPartialTextExtents(text, widths);
    }
    void DrawBitmap(const wxGraphicsBitmap& bitmap, wxDouble x, wxDouble y, wxDouble w,
                    wxDouble h) override
    {
        m_inner->DrawBitmap(bitmap, x, y, w, h);
    }
    void DrawBitmap(const wxBitmap& bitmap, wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        m_inner->DrawBitmap(bitmap, x, y, w, h);
    }
    void DrawIcon(const wxIcon& icon, wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        m_inner->DrawIcon(icon, x, y, w, h);
    }
    void StrokeLine(wxDouble x1, wxDouble y1, wxDouble x2, wxDouble y2) override
    {
        m_inner->StrokeLine(x1, y1, x2, y2);
    }
    void DrawRectangle(wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        m_inner->DrawRectangle(x, y, w, h);
    }
    void DrawRoundedRectangle(wxDouble x, wxDouble y, wxDouble w, wxDouble h,
                              wxDouble radius) override
    {
        m_inner->DrawRoundedRectangle(x, y, w, h, radius);
    }
    void DrawEllipse(wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        m_inner->DrawEllipse(x, y, w, h);
    }
    void Flush() override { m_inner->Flush(); }

protected:
    void DoDrawText(const wxString& text, wxDouble x, wxDouble y) override
    {
        Record(text, x, y);
        m_inner->DrawText(text, x, y);
    }
    void DoDrawRotatedText(const wxString& text, wxDouble x, wxDouble y, wxDouble angle) override
    {
        Record(text, x, y);
        m_inner->DrawText(text, x, y, angle);
    }

private:
    void Record(const wxString& text, wxDouble x, wxDouble y)
    {
        double width = 0;
        double height = 0;
        m_inner->GetTextExtent(text, &width, &height);
        m_inner->GetTransform().TransformPoint(&x, &y);
        m_texts.push_back({text, x, y, width, m_colour});
    }

    std::unique_ptr<wxGraphicsContext> m_inner;
    std::vector<Text> m_texts;
    mutable wxColour m_createdColour;
    wxColour m_colour;
    std::vector<wxColour> m_savedColours;
};

enum class Look
{
    Black,
    Brand,  // the bar of a received level, dark blue
    Red,    // a take-over bar, a shared channel's frame, an outline, a level's jump
    Yellow, // a little activity
    Grey,   // a frame of the foreground colour
    Green,  // a level that stays
};

bool LooksLike(const wxImage& image, int x, int y, Look look)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    const int r = image.GetRed(x, y);
    const int g = image.GetGreen(x, y);
    const int b = image.GetBlue(x, y);
    switch (look)
    {
    case Look::Black:
        return r < 30 && g < 30 && b < 30;
    case Look::Brand:
        return r < 30 && g < 30 && b > 80 && b < 140;
    case Look::Red:
        return r > 100 && g < 60 && b < 60;
    case Look::Yellow:
        return r > 200 && g > 150 && b < 60;
    case Look::Grey:
        return r > 90 && std::abs(r - g) < 20 && std::abs(r - b) < 20;
    case Look::Green:
        return g > 100 && r < 60 && b < 60;
    }
    return false;
}

struct PixelProbe
{
    wxPoint at;
    Look look;
    // 0: the pixel itself; 1: any pixel of the 3 x 3 around it (for 1-pixel lines); -1: the
    // pixel must not look so.
    int reach = 0;
};

struct TextProbe
{
    wxString text;
    // The text's top-left corner, or with centred its top middle.
    wxRealPoint at;
    bool centred = false;
    // Checked when given.
    wxColour colour = wxNullColour;
};

class MonitorDrawing;

struct DrawCase
{
    const char* name;
    wxSize client;
    int mode;
    // Feeds the universe and patches fixtures before the monitor is made.
    std::function<void(MonitorDrawing&)> before;
    // Acts on the monitor before the paint.
    std::function<void(MonitorDrawing&)> after;
    // Draws instead of the monitor's whole paint.
    std::function<void(MonitorDrawing&, wxGraphicsContext*)> draw;
    std::vector<PixelProbe> pixels;
    std::vector<TextProbe> texts;
    // Texts that must not be drawn anywhere.
    std::vector<wxString> absent;
    // Top middles where no text may be drawn.
    std::vector<wxRealPoint> silent = {};
};

void PrintTo(const DrawCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr unsigned int kSender = 0x0A000001;      // 10.0.0.1
constexpr unsigned int kOtherSender = 0x0A000002; // 10.0.0.2
const wxColour kWhite(255, 255, 255);
const wxColour kRedText(255, 0, 0);

// A show with one Art-Net universe and a monitor on it in a window of its own, painted on a
// picture of the monitor's client size.
class MonitorDrawing : public krTest::UniverseShow, public testing::WithParamInterface<DrawCase>
{
public:
    void Feed(const std::vector<uint8_t>& values, unsigned int address = kSender)
    {
        if (cachedSender.load() != address)
            universe->UpdateSender(address, &cachedSender);
        universe->ReceiveDmx(values.data(), static_cast<unsigned int>(values.size()), address, 7, 0,
                             -1);
    }

    // A frame of another source, which becomes the universe's newest sender.
    void FeedFrom(unsigned int address, const std::vector<uint8_t>& values)
    {
        Feed(values, address);
    }

    // A frame at the universe clock's time ms.
    void FeedAt(int ms, const std::vector<uint8_t>& values)
    {
        clock.Update(clock.GetStart() + std::chrono::milliseconds(ms));
        Feed(values);
    }

    // A fixture named so, of a definition with the parts (name and channel count), patched by
    // the text ("Stage.10" for the monitored universe from channel 10).
    void Patch(unsigned int id, const wxString& name, const std::vector<krTest::PartShape>& parts,
               const wxString& patch)
    {
        krFixture& fixture =
            fixtures.Add(pool, fixtures.Define(krTest::PartsBody(parts)), id, patch);
        fixture.NameProperty().SetValue(name);
    }

    // The address of the fixture's first part set as a show file may hold it, past the checks
    // of a typed patch.
    void Address(unsigned int id, int address)
    {
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* fixture = dynamic_cast<krFixture*>(object);
                fixture && fixture->GetFixtureID() == static_cast<int>(id))
                fixture->PatchInformation().GetPatchPropertyForPatchPart(0)->SetValue(
                    address, krPatchProperty::kAddressField);
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        canvas->OnContextResult(event);
    }

    void Tick()
    {
        wxTimerEvent event;
        canvas->OnTimer(event);
    }

    krUniverse* universe = nullptr;
    krUniverseCanvas* canvas = nullptr;
    krUniverseTimer clock;
    krTest::RealFixtures fixtures;

protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        g_ContentScaleFactor = 1;
        g_LogTime = 10;
        frame = new wxFrame(nullptr, wxID_ANY, "Monitor");
        frame->SetClientSize(900, 700);
        frame->Show();
        krTest::PumpEvents();
    }

    void TearDown() override
    {
        frame->Destroy();
        krTest::PumpEvents();
        krTest::RemoveFixtures(pool);
        UniverseShow::TearDown();
        krUniverseHistoryStore::Get().SetBudget(krUniverseHistoryStore::kDefaultBudget);
    }

    // Makes the universe and the monitor as the case says.
    void Open(const DrawCase& c)
    {
        universe = AddUniverse(1, krUNIVERSE_ARTNET, "Stage");
        if (c.before)
            c.before(*this);
        canvas = new krUniverseCanvas(frame, -1, "View Stage", universe);
        canvas->SetMode(c.mode);
        // The scroll bars take their part of the window, and the display server settles the
        // size in its own time; the monitor lays itself out again on the settled size, as its
        // next tick would.
        const auto settled = [&] { return canvas->GetClientSize() == c.client; };
        for (int pass = 0; pass < 10; ++pass)
        {
            canvas->Resize();
            krTest::PumpEvents();
            if (settled())
                break;
            canvas->SetSize(canvas->GetSize() + c.client - canvas->GetClientSize());
            krTest::PumpEventsUntil(settled, 200);
        }
        ASSERT_EQ(canvas->GetClientSize(), c.client);
        Tick();
        if (c.after)
            c.after(*this);
    }

    wxImage Paint(const DrawCase& c, std::vector<RecordingContext::Text>& texts)
    {
        wxBitmap bitmap(c.client, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            RecordingContext gc{std::unique_ptr<wxGraphicsContext>(wxGraphicsContext::Create(dc))};
            if (c.draw)
                c.draw(*this, &gc);
            else
                canvas->Paint(&gc);
            texts = gc.Texts();
            if (!c.draw)
                AddValueTexts(gc, texts);
        }
        return bitmap.ConvertToImage();
    }

    // The cells' value texts, which the monitor draws from pictures rather than as texts.
    void AddValueTexts(wxGraphicsContext& gc, std::vector<RecordingContext::Text>& texts) const
    {
        gc.SetFont(canvas->GetValueFont(), kWhite);
        for (const krUniverseCanvas::DrawnText& drawn : canvas->GetDrawnTexts())
        {
            double width = 0;
            double height = 0;
            gc.GetTextExtent(drawn.text, &width, &height);
            texts.push_back({drawn.text, drawn.x, drawn.y, width,
                             drawn.white ? kWhite : vuRorozer4AriveZavavu::GetForegroundColor()});
        }
    }

    wxFrame* frame = nullptr;
    std::atomic<unsigned int> cachedSender{0};
};

::testing::AssertionResult Shows(const wxImage& image, const PixelProbe& probe)
{
    bool found = false;
    const int reach = std::max(probe.reach, 0);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            found = found || LooksLike(image, probe.at.x + dx, probe.at.y + dy, probe.look);
    if (found == (probe.reach >= 0))
        return ::testing::AssertionSuccess();
    const int x = probe.at.x;
    const int y = probe.at.y;
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") reach " << probe.reach << " look "
           << static_cast<int>(probe.look) << " is (" << int(image.GetRed(x, y)) << ", "
           << int(image.GetGreen(x, y)) << ", " << int(image.GetBlue(x, y)) << ")";
}

::testing::AssertionResult Drawn(const std::vector<RecordingContext::Text>& texts,
                                 const TextProbe& probe)
{
    for (const RecordingContext::Text& t : texts)
    {
        const double x = probe.centred ? t.x + t.width / 2 : t.x;
        if (t.text == probe.text && std::abs(x - probe.at.x) < 1.5 &&
            std::abs(t.y - probe.at.y) < 1.5 && (!probe.colour.IsOk() || t.colour == probe.colour))
            return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure();
    failure << "no \"" << probe.text << "\" at (" << probe.at.x << ", " << probe.at.y
            << "); drawn:";
    for (const RecordingContext::Text& t : texts)
        failure << " \"" << t.text << "\"(" << t.x << "+" << t.width << ", " << t.y << ")";
    return failure;
}

TEST_P(MonitorDrawing, Paints)
{
    const DrawCase& c = GetParam();
    Open(c);
    if (HasFatalFailure())
        return;
    std::vector<RecordingContext::Text> texts;
    const wxImage image = Paint(c, texts);
    for (const PixelProbe& probe : c.pixels)
        EXPECT_TRUE(Shows(image, probe));
    for (const TextProbe& probe : c.texts)
        EXPECT_TRUE(Drawn(texts, probe));
    for (const wxString& text : c.absent)
        for (const RecordingContext::Text& t : texts)
            EXPECT_NE(t.text, text) << "at (" << t.x << ", " << t.y << ")";
    for (const wxRealPoint& at : c.silent)
        for (const RecordingContext::Text& t : texts)
            EXPECT_FALSE(std::abs(t.x + t.width / 2 - at.x) < 1.5 && std::abs(t.y - at.y) < 1.5)
                << "\"" << t.text << "\" at (" << at.x << ", " << at.y << ")";
}

// Channel cells sit 33 pixels apart from x 0 and y 20; inside one, the channel number's top is
// at 4, the received value's at 39, the take-over value's at 27 and a bar ends at 54.
double CellMiddle(int column)
{
    return 33 * column + 16;
}

const std::vector<DrawCase> kCases = {
    {"bars of 255, 128 and 5 are 50, 25 and 0 high; values follow the view, numbers stay decimal",
     {560, 300},
     krUniverseCanvas::kChannelMode,
     [](MonitorDrawing& m) {
         m.universe->SetStatus(2);
         std::vector<uint8_t> levels{255, 128, 5};
         levels.resize(10, 0);
         levels[9] = 10;
         m.Feed(levels);
     },
     [](MonitorDrawing& m) { m.Command(krUniverseCanvas::kViewHex); },
     nullptr,
     {{{7, 25}, Look::Brand},
      {{7, 73}, Look::Brand},
      {{40, 49}, Look::Brand},
      {{40, 48}, Look::Black},
      {{40, 73}, Look::Brand},
      {{73, 73}, Look::Black},
      {{73, 60}, Look::Black}},
     {{"FF", {CellMiddle(0), 59}, true},
      {"80", {CellMiddle(1), 59}, true},
      {"5", {CellMiddle(2), 59}, true},
      {"A", {CellMiddle(9), 59}, true},
      {"10", {CellMiddle(9), 24}, true}},
     {"Universe is offline!"}},
    // "Mode: Channel" is 107 pixels wide in the value font: its button widens from 100 to 115,
    // and the notice moves from 395 to just after the row, at 3 + 115 + 3 + 80 + 3 + 200 + 6.
    {"an offline universe draws no received level and says so",
     {560, 300},
     krUniverseCanvas::kChannelMode,
     [](MonitorDrawing& m) { m.Feed({200}); },
     nullptr,
     nullptr,
     {{{7, 73}, Look::Black}},
     {{"Universe is offline!", {410, 1}, false, kRedText}, {"1", {CellMiddle(0), 24}, true}},
     {"200"}},
    {"activity: full bars in the heat colour of their meters, none without change",
     {560, 300},
     krUniverseCanvas::kChannelMode,
     [](MonitorDrawing& m) {
         m.universe->SetStatus(2);
         m.Feed({1, 9, 7});
     },
     [](MonitorDrawing& m) {
         m.canvas->HandleButton(krUniverseCanvas::kActivityButton);
         for (uint8_t n = 2; n <= 14; ++n)
             m.Feed({n, 9, 7});
         m.Feed({14, 10, 7});
     },
     nullptr,
     {{{7, 25}, Look::Red},
      {{7, 73}, Look::Red},
      {{40, 25}, Look::Yellow},
      {{40, 73}, Look::Yellow},
      {{73, 25}, Look::Black},
      {{73, 73}, Look::Black}},
     {},
     {}},
    {"take-over: a red bar, the white value above the received one, also at 0",
     {560, 300},
     krUniverseCanvas::kChannelMode,
     [](MonitorDrawing& m) {
         m.universe->SetStatus(2);
         m.Feed({0, 100});
         m.universe->SetUniverseControlValue(0, 0);
         m.universe->SetUniverseControlValue(1, 255);
     },
     nullptr,
     nullptr,
     {{{7, 73}, Look::Black}, {{40, 25}, Look::Red}, {{40, 73}, Look::Red}},
     {{"0", {CellMiddle(0), 47}, true, kWhite},
      {"255", {CellMiddle(1), 47}, true, kWhite},
      {"100", {CellMiddle(1), 59}, true}},
     {},
     {{CellMiddle(0), 59}}},
    // The source menu lists the senders newest first: the second item is the older sender.
    {"a chosen sender's values are drawn, not the newest sender's",
     {560, 300},
     krUniverseCanvas::kChannelMode,
     [](MonitorDrawing& m) {
         m.universe->SetStatus(2);
         m.Feed({110});
         m.FeedFrom(kOtherSender, {220});
     },
     [](MonitorDrawing& m) { m.Command(krUniverseCanvas::kFirstSource + 1); },
     nullptr,
     {},
     {{"110", {CellMiddle(0), 59}, true}},
     {"220"}},
    // The monitor kept the chosen sender's record, which the universe freed with the sender.
    {"a chosen sender that the universe dropped gives way to the highest-priority one",
     {560, 300},
     krUniverseCanvas::kChannelMode,
     [](MonitorDrawing& m) {
         m.universe->SetStatus(2);
         m.Feed({110});
         m.FeedFrom(kOtherSender, {220});
     },
     [](MonitorDrawing& m) {
         m.Command(krUniverseCanvas::kFirstSource + 1);
         m.universe->RemoveSender(kSender);
     },
     nullptr,
     {},
     {{"220", {CellMiddle(0), 59}, true}},
     {"110"}},
    {"channels that two parts share get a red frame",
     {560, 300},
     krUniverseCanvas::kChannelMode,
     [](MonitorDrawing& m) {
         m.Patch(1, "Wash", {{"All", 4}}, "Stage.1");
         m.Patch(2, "Spot", {{"All", 4}}, "Stage.3");
     },
     nullptr,
     nullptr,
     {{{3, 50}, Look::Grey},
      {{36, 50}, Look::Grey},
      {{69, 50}, Look::Red},
      {{102, 50}, Look::Red},
      {{135, 50}, Look::Grey},
      {{168, 50}, Look::Grey}},
     {},
     {}},
    // Row 1 from column 13 on past the right edge; row 2 from beyond the left edge to the end
    // of column 4.
    {"at 16 columns channels 30 to 37 are outlined in two pieces",
     {540, 300},
     krUniverseCanvas::kChannelMode,
     [](MonitorDrawing& m) {
         m.Patch(1, "Bar", {{"All", 8}}, "Stage.30");
     },
     nullptr,
     nullptr,
     {{{480, 79}, Look::Red, 1},
      {{535, 79}, Look::Red, 1},
      {{420, 79}, Look::Red, -1},
      {{300, 79}, Look::Red, -1},
      {{5, 138}, Look::Red, 1},
      {{160, 138}, Look::Red, 1},
      {{200, 138}, Look::Red, -1},
      {{480, 20}, Look::Red, -1},
      {{100, 197}, Look::Red, -1}},
     {},
     {}},
    {"a fixture row per part on the universe, by address, headed by ID, name and part",
     {600, 300},
     krUniverseCanvas::kFixtureMode,
     [](MonitorDrawing& m) {
         m.Patch(7, "Spot", {{"Head", 3}, {"Base", 2}}, "Stage.10,Stage.1");
         // Its first part on another universe, its second unpatched.
         m.Patch(9, "Other", {{"All", 4}, {"Unpatched", 6}}, "a2.1");
     },
     nullptr,
     nullptr,
     {},
     {{"7 Spot, Base", {4, 20}, false, kWhite},
      {"7 Spot, Head", {4, 92}, false, kWhite},
      {"1", {CellMiddle(0), 37}, true},
      {"2", {CellMiddle(1), 37}, true},
      {"10", {CellMiddle(0), 109}, true},
      {"12", {CellMiddle(2), 109}, true}},
     {"3", "9 Other, All", "7 Spot, Unpatched", "No fixtures patched to this universe"}},
    // A part starting beyond the universe has no channel in it; one near INT_MAX used to
    // overflow the sums of the channel map (UBSan).
    {"a part of a show file starting beyond the universe has no row; one at 512 has",
     {600, 300},
     krUniverseCanvas::kFixtureMode,
     [](MonitorDrawing& m) {
         m.Patch(7, "Spot", {{"All", 3}}, "Stage.1");
         m.Patch(8, "Far", {{"All", 3}}, "Stage.1");
         m.Patch(9, "Farther", {{"All", 3}}, "Stage.1");
         m.Address(7, 512);
         m.Address(8, 513);
         m.Address(9, INT_MAX);
     },
     nullptr,
     nullptr,
     {},
     {{"7 Spot, All", {4, 20}, false, kWhite}, {"512", {CellMiddle(0), 37}, true}},
     {"8 Far, All", "9 Farther, All"}},
    {"Fixture mode without fixtures says so",
     {600, 300},
     krUniverseCanvas::kFixtureMode,
     nullptr,
     nullptr,
     nullptr,
     {},
     {{"No fixtures patched to this universe", {3, 25}, false, kWhite}},
     {}},
    {"without logging every chart says there is no history",
     {600, 236},
     krUniverseCanvas::kHistoryMode,
     [](MonitorDrawing& m) {
         m.universe->EnableLoggingProperty().SetValue(false);
         m.FeedAt(1000, {100});
     },
     nullptr,
     nullptr,
     {},
     {{"No channel history avaiable", {7, 40}, false, kWhite},
      {"No channel history avaiable", {7, 158}, false, kWhite},
      {"Channel 1", {22, 23}}},
     {}},
    // Chart k's right end lies at (567, 40 + 118 k); 10 s span its 555 pixels.
    {"a constant level draws green, a jump from 0 to 255 one red segment; 236 high, two charts",
     {600, 236},
     krUniverseCanvas::kHistoryMode,
     [](MonitorDrawing& m) {
         m.FeedAt(1000, {100, 0});
         m.FeedAt(2000, {100, 255});
         m.FeedAt(3000, {100, 255});
     },
     nullptr,
     nullptr,
     {{{540, 87}, Look::Green, 1},
      {{480, 87}, Look::Green, 1},
      {{540, 158}, Look::Green, 1},
      {{484, 197}, Look::Red, 1},
      {{540, 197}, Look::Red, -1},
      {{480, 236}, Look::Red, -1}},
     {{"Channel 1", {22, 23}}, {"Channel 2", {22, 141}}},
     {"Channel 3", "No channel history avaiable"}},
    // Zoomed in to 2.5 s and opened at the history's oldest part, 7.5 to 10 s back: the curve
    // is placed on the plot's scale, not the scroll bar's, or that part would fall outside.
    {"zoomed in, the oldest part of the history shows its curve",
     {600, 236},
     krUniverseCanvas::kHistoryMode,
     [](MonitorDrawing& m) {
         m.FeedAt(1000, {0});
         m.FeedAt(1500, {100});
         for (int ms = 2000; ms <= 10000; ms += 1000)
             m.FeedAt(ms, {100});
     },
     [](MonitorDrawing& m) {
         m.canvas->HandleButton(krUniverseCanvas::kZoomInButton);
         m.canvas->HandleButton(krUniverseCanvas::kZoomInButton);
     },
     nullptr,
     {{{456, 87}, Look::Green, 1}, {{290, 102}, Look::Yellow, 1}, {{200, 118}, Look::Green, -1}},
     {},
     {}},
    // Live, the frame at 4 s would end the line at level 0 on the right. "Mode: History" widens
    // its button to 109 pixels, so "Run" stands 9 pixels further right than at 100.
    {"paused charts show the history as it stood at the pause",
     {600, 236},
     krUniverseCanvas::kHistoryMode,
     [](MonitorDrawing& m) {
         m.FeedAt(1000, {100});
         m.FeedAt(3000, {100});
     },
     [](MonitorDrawing& m) {
         g_UniverseTimer = &m.clock;
         m.canvas->HandleButton(krUniverseCanvas::kPauseButton);
         m.FeedAt(4000, {0});
     },
     nullptr,
     {{{560, 87}, Look::Green, 1}, {{480, 87}, Look::Green, 1}, {{560, 115}, Look::Red, -1}},
     {{"Run", {442, 1}}},
     {}},
    // A budget of one block keeps 15 frames that change every channel: the 16th folds them
    // with no envelope to take them, and the history is whole from it on, over 4 s.
    {"a history shorter than its length says how far back it reaches",
     {600, 236},
     krUniverseCanvas::kHistoryMode,
     [](MonitorDrawing& m) {
         krUniverseHistoryStore::Get().SetBudget(krUniverseHistoryStore::kBlockBytes);
         m.universe->SetStatus(2);
         for (int second = 1; second <= 20; ++second)
             m.FeedAt(1000 * second, std::vector<uint8_t>(512, static_cast<uint8_t>(second)));
     },
     nullptr,
     nullptr,
     {},
     {{"History reaches back only 4 s of 10 s", {120, 23}, false, kRedText},
      {"Channel 1", {22, 23}}},
     {}},
    {"a whole history says nothing of its reach",
     {600, 236},
     krUniverseCanvas::kHistoryMode,
     [](MonitorDrawing& m) {
         m.universe->SetStatus(2);
         for (int second = 1; second <= 20; ++second)
             m.FeedAt(1000 * second, std::vector<uint8_t>(512, static_cast<uint8_t>(second)));
     },
     nullptr,
     nullptr,
     {},
     {},
     {"History reaches back only 4 s of 10 s"}},
    {"117 pixels are too low for a chart",
     {600, 117},
     krUniverseCanvas::kHistoryMode,
     [](MonitorDrawing& m) { m.FeedAt(1000, {100}); },
     nullptr,
     nullptr,
     {},
     {},
     {"Channel 1"}},
    // The labels used to read "9:5:3", left out the leading zeros.
    {"a time label has two digits for each field and is centred under its line",
     {600, 236},
     krUniverseCanvas::kHistoryMode,
     nullptr,
     nullptr,
     [](MonitorDrawing& m, wxGraphicsContext* gc) {
         gc->Translate(500, 20);
         m.canvas->DrawChannelHistoryBackGround(gc, wxRect(2, 20, 595, 109),
                                                wxDateTime(15, wxDateTime::Dec, 2026, 9, 5, 3));
     },
     {},
     {{"09:05:03", {500, 98}, true}},
     {"9:5:3"}},
    {"value texts: hexadecimal and percent, a 0 only when asked for",
     {300, 100},
     krUniverseCanvas::kChannelMode,
     nullptr,
     nullptr,
     [](MonitorDrawing& m, wxGraphicsContext* gc) {
         gc->SetFont(m.canvas->GetValueFont(), kWhite);
         const struct
         {
             int value;
             int view;
             bool drawZero;
         } values[] = {{255, 1, false}, {10, 1, false}, {255, 2, false}, {128, 2, false},
                       {2, 2, false},   {0, 0, false},  {0, 1, true},    {77, 3, true}};
         for (const auto& v : values)
         {
             krUniverseCanvasHelper::DrawTextValue(gc, v.value, v.view, true, 0, v.drawZero);
             gc->Translate(30, 0);
         }
         krUniverseCanvasHelper::DrawTextValue(nullptr, 1, 0, true, 0, true);
     },
     {},
     {{"FF", {0, 0}, true},
      {"A", {30, 0}, true},
      {"100", {60, 0}, true},
      {"50", {90, 0}, true},
      {"0", {120, 0}, true},
      {"0", {180, 0}, true},
      {"", {210, 0}, true}},
     {},
     {{150, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MonitorDrawing, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DrawCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// A monitor whose History charts are drawn at several widths.
class MonitorTimeLabels : public MonitorDrawing
{
};

// Every time label under a History chart lies whole inside the chart's frame (whose pen is 3
// pixels wide), the newest one at the right end too: it used to start 15 pixels left of the
// plot's right end and run out over the frame's edge.
TEST_F(MonitorTimeLabels, LieInsideTheirChart)
{
    const DrawCase c{"", {800, 236}, krUniverseCanvas::kHistoryMode, [](MonitorDrawing& m) {
                         m.FeedAt(1000, {100});
                     }};
    Open(c);
    if (HasFatalFailure())
        return;
    const wxRegEx timeText("^[0-9]{2}:[0-9]{2}:[0-9]{2}$");
    for (const int width : {120, 400, 795})
    {
        SCOPED_TRACE(width);
        const wxRect chart(2, 20, width, 109);
        const DrawCase drawn{
            "", c.client, c.mode, nullptr, nullptr, [&](MonitorDrawing& m, wxGraphicsContext* gc) {
                m.canvas->DrawChannelHistory(gc, chart, 0, wxDateTime::Now());
            }};
        std::vector<RecordingContext::Text> texts;
        Paint(drawn, texts);
        int labels = 0;
        for (const RecordingContext::Text& t : texts)
        {
            if (!timeText.Matches(t.text))
                continue;
            SCOPED_TRACE(t.text);
            ++labels;
            EXPECT_GE(t.x, chart.x + 3);
            EXPECT_LE(t.x + t.width, chart.x + chart.width - 3);
        }
        EXPECT_GE(labels, 1);
    }
}

// A monitor showing activity with its meters held, so that only the received values change
// what its cells draw.
class MonitorValueTexts : public MonitorDrawing
{
};

// The cells' value texts are drawn from pictures: in each mode and view they read as before and
// land on exactly the pixels that laying the texts out with the context covered.
TEST_F(MonitorValueTexts, ReadAndLookAsTheTextsDrawnByTheContext)
{
    std::vector<uint8_t> levels(12);
    for (size_t c = 0; c < levels.size(); ++c)
        levels[c] = static_cast<uint8_t>(c * 23 + 10);
    const DrawCase c{"", {600, 300}, krUniverseCanvas::kChannelMode, [&](MonitorDrawing& m) {
                         m.universe->SetStatus(2);
                         m.Patch(1, "Wash", {{"All", 12}}, "Stage.1");
                         m.universe->SetUniverseControlValue(2, 0);
                         m.universe->SetUniverseControlValue(4, 200);
                     }};
    Open(c);
    if (HasFatalFailure())
        return;
    // Heat-coloured bars below the texts of the channels that changed, then held.
    canvas->HandleButton(krUniverseCanvas::kActivityButton);
    Feed(std::vector<uint8_t>(6, 1));
    Feed(levels);
    universe->SetActivityEnabled(false);
    const struct
    {
        int mode;
        int viewCommand;
        int view;
    } shown[] = {{krUniverseCanvas::kChannelMode, krUniverseCanvas::kViewDecimal, 0},
                 {krUniverseCanvas::kChannelMode, krUniverseCanvas::kViewHex, 1},
                 {krUniverseCanvas::kChannelMode, krUniverseCanvas::kViewPercent, 2},
                 {krUniverseCanvas::kFixtureMode, krUniverseCanvas::kViewDecimal, 0},
                 {krUniverseCanvas::kFixtureMode, krUniverseCanvas::kViewHex, 1},
                 {krUniverseCanvas::kFixtureMode, krUniverseCanvas::kViewPercent, 2}};
    for (const auto& s : shown)
    {
        SCOPED_TRACE(testing::Message() << "mode " << s.mode << " view " << s.view);
        canvas->SetMode(s.mode);
        Command(s.viewCommand);
        canvas->Resize();
        Feed(levels);
        Tick();
        std::vector<RecordingContext::Text> texts;
        const DrawCase plain{"", c.client, s.mode};
        const wxImage withValues = Paint(plain, texts);
        const std::vector<krUniverseCanvas::DrawnText> drawn = canvas->GetDrawnTexts();
        // Every received level in the view, in the foreground colour; the take-over values in
        // white.
        for (size_t ch = 0; ch < levels.size(); ++ch)
        {
            const wxString expected = krUniverseCanvasHelper::ValueText(levels[ch], s.view);
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& t) {
                return t.text == expected && !t.white;
            })) << expected;
        }
        for (const wxString taken : {wxString("0"), krUniverseCanvasHelper::ValueText(200, s.view)})
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& t) {
                return t.text == taken && t.white;
            })) << taken;

        // Without received levels the cells draw the same but for those texts, which are then
        // laid out with the context where the monitor drew them.
        Feed(std::vector<uint8_t>(levels.size(), 0));
        Tick();
        const DrawCase laidOut{
            "", c.client, s.mode, nullptr, nullptr, [&](MonitorDrawing& m, wxGraphicsContext* gc) {
                m.canvas->Paint(gc);
                const auto& without = m.canvas->GetDrawnTexts();
                gc->SetFont(m.canvas->GetValueFont(), vuRorozer4AriveZavavu::GetForegroundColor());
                for (const krUniverseCanvas::DrawnText& t : drawn)
                    if (std::none_of(without.begin(), without.end(), [&](const auto& w) {
                            return w.text == t.text && w.x == t.x && w.y == t.y;
                        }))
                        gc->DrawText(t.text, t.x, t.y);
            }};
        const wxImage withTexts = Paint(laidOut, texts);
        EXPECT_TRUE(krTest::SamePixels(withValues, withTexts));
    }
}
} // namespace
