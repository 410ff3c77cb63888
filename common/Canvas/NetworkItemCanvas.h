#pragma once

#include "KorvidObjects/krClickRegion.h"

#include <wx/bitmap.h>
#include <wx/dnd.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

class gxObjectWithProperties;
class krNetworkItem;
class krNetworkItemCanvas;
class wxMouseState;
struct krTabInfo;

// Hands text dropped on the device view to the view.
class krNetworkItemCanvasDropTarget : public wxTextDropTarget
{
public:
    explicit krNetworkItemCanvasDropTarget(krNetworkItemCanvas* view) : m_view(view) {}

    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

private:
    krNetworkItemCanvas* m_view;
};

// Where one device picture lies in the view: W wide (at most 1750 * s), shifted right to stay
// centred in a wide window, H high by the picture's proportions; k turns the picture's
// thousandths into pixels.
struct krDevicePictureGeometry
{
    int width = 0;
    int height = 0;
    int shift = 0;
    double k = 0;

    // For a view clientWidth wide at content scale s and a picture of the given pixel size.
    static krDevicePictureGeometry For(int clientWidth, const wxSize& picture, float s);
    // The region's place in window coordinates for a picture drawn at origin: the picture's
    // full height.
    wxRect ScreenRect(const wxRect& region, const wxPoint& origin) const;
};

// The front and back of one device of the maker's family, and of each slave unit of a switch
// below it, as pictures on which the ports can be pointed at, clicked and dropped on. The
// view observes every object it shows and empties itself when one of them goes.
// User-interface thread only.
class krNetworkItemCanvas : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(krNetworkItemCanvas);

public:
    static constexpr int kTimerId = 6000;
    static constexpr int kTimerPeriodMs = 50;
    // Pixels of one vertical scroll unit.
    static constexpr int kScrollUnit = 10;

    enum MouseState : int
    {
        kPointerOutside = 0,
        kPointerInside = 1,
        kLeftPressedInside = 2,
    };

    // The global pointer as the timer reads it: the buttons and the screen position.
    using PointerReader = std::function<wxMouseState()>;

    krNetworkItemCanvas();
    // The id is not used. device may be null.
    krNetworkItemCanvas(wxWindow* parent, int id, const wxString& name, krNetworkItem* device);
    ~krNetworkItemCanvas() override;
    krNetworkItemCanvas(const krNetworkItemCanvas&) = delete;
    krNetworkItemCanvas& operator=(const krNetworkItemCanvas&) = delete;

    // Shows the device and its slave units, or nothing for null. The pictures are decoded
    // again on the next paint.
    void SetNetworkItem(krNetworkItem* device);
    void ClearClickRegionList();
    // The scrolled size, estimated from the first picture's proportions.
    void Resize();
    void GetTabInfo(krTabInfo* info) const;
    void LoadTabInfo(krTabInfo* info);

    // Takes the objects of g_DraggedObjects (the text is not used): false refuses the drop.
    virtual bool OnDropText(int x, int y, const wxString& text);
    // Selects the region's device (a slave unit's switch) and opens its port's row in the
    // main property grid.
    static void ClickOnRegion(krClickRegion* region);
    // Hands the dragged objects one by one to the owner's ports, in region order, until a
    // port refuses or no object is left.
    void FillItem(krNetworkItem* owner);

    // Paints the whole view onto gc as the paint handler does for a client area of size.
    void Paint(wxGraphicsContext* gc, const wxSize& size);
    // Draws one side of the item with its top-left corner at origin (window coordinates, gc
    // already moved there) and returns the drawn height; 0 when nothing was drawn.
    int PaintItem(krNetworkItem* item, wxPoint origin, wxGraphicsContext* gc, wxRealPoint area,
                  bool front, int slot);

    // The mouse handler and the timer's work, callable by tests.
    void HandleMouse(wxMouseEvent& event);
    void HandleTimer();
    void SetPointerReader(PointerReader reader) { m_readPointer = std::move(reader); }
    // The 50 ms repaint; tests stop it and call HandleTimer themselves.
    wxTimer& GetTimer() { return m_timer; }

    const std::vector<krNetworkItem*>& GetShownObjects() const { return m_shown; }
    const krClickRegionList& GetClickRegions() const { return m_regions; }
    // How many pictures were decoded since the view was made.
    int GetPictureDecodeCount() const { return m_decodeCount; }
    // The bitmap of picture slot n; null while it holds none.
    const wxBitmap* GetPicture(size_t slot) const;
    int GetMouseState() const { return m_mouseState; }
    wxRealPoint GetPointerPosition() const { return m_pointer; }
    const wxFont& GetTextFont() const { return m_font; }

private:
    // A decoded picture and its copy in the graphics renderer's own form, made once: drawing
    // a plain bitmap converts all its pixels on every paint.
    struct Picture
    {
        wxBitmap bitmap;
        wxGraphicsBitmap drawn;
    };
    // One picture, shared by the slots of the same key.
    struct PictureSlot
    {
        std::shared_ptr<const Picture> picture;
        // Item Type + "_front" or "_back"; empty for the picture Resize decoded.
        wxString key;
    };

    void Init();
    // Shows and observes the item, with its regions and pictures.
    void AddShownObject(krNetworkItem* item);
    // Slot slot filled with the picture (shared by key or decoded); false when it cannot be.
    bool FillSlot(krNetworkItem* item, bool front, size_t slot);
    std::shared_ptr<const Picture> Decode(const unsigned char* data, int length);
    PictureSlot& Slot(size_t slot);
    void DrawHover(wxGraphicsContext* gc, const krClickRegion& region, const wxPoint& origin,
                   double k);
    wxPoint RoundedPointer() const;
    krClickRegion* RegionAt(const wxPoint& point);
    void OnMouseSelectionHandling();

    void OnPaint(wxPaintEvent& event);
    void OnResize(wxSizeEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnNetworkItemDeleted(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    // Not owned; the device first, then its slave units.
    std::vector<krNetworkItem*> m_shown;
    krClickRegionList m_regions;
    // Grows with the pictures drawn: a switch's units have no fixed limit.
    std::vector<PictureSlot> m_slots;
    int m_mouseState = kPointerOutside;
    wxRealPoint m_pointer;
    wxFont m_font;
    wxTimer m_timer;
    int m_decodeCount = 0;
    PointerReader m_readPointer;

    wxDECLARE_EVENT_TABLE();
};
