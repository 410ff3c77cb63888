#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <array>

// State bits of a gxButton. Each selects one entry of the label and colour tables; a setter
// takes several of them or-ed together.
enum gxButtonStateBits
{
    gxBUTTON_NORMAL = 0x1,
    gxBUTTON_PRESSED = 0x2,
    gxBUTTON_DISABLED = 0x4,
    gxBUTTON_ACTIVE = 0x8,
    gxBUTTON_HOVER = 0x10, // face and border of the overlay drawn while the pointer is inside
    gxBUTTON_ICON = 0x20,  // face colour only: the colour the icon is painted in
};

// 25 lighter in each of red, green and blue; 25 darker when all three are 231 or more (a
// lighter colour would no longer show). Components are clamped to 0..255, alpha is 255.
wxColour gxGetAccentColor(const wxColour& colour);

// The state bit a button draws with: pressed wins over disabled, disabled over active.
int gxButtonDrawState(bool pressed, bool enabled, bool active);

// What the face of one state is drawn with.
struct gxButtonLook
{
    wxColour face;
    wxColour border;
    wxColour text;
    wxString label;
};

// Labels and colours of a button, one per state bit. A colour never set is invalid.
class gxButtonPalette
{
public:
    // Bits 0x1 ... 0x10; other bits are ignored.
    void SetLabel(const wxString& label, int bits);
    void SetTextColor(const wxColour& colour, int bits);
    void SetBorderColor(const wxColour& colour, int bits);
    // Bits 0x1 ... 0x20; the pressed bit takes the accent of the colour.
    void SetButtonColor(const wxColour& colour, int bits);

    // The look of one state bit out of 0x1 ... 0x10.
    gxButtonLook Look(int state) const;
    // The face colour of one state bit out of 0x1 ... 0x20.
    const wxColour& FaceColour(int state) const;

private:
    static constexpr int kStateBits = 5;

    std::array<wxString, kStateBits> m_labels;
    std::array<wxColour, kStateBits> m_textColours;
    std::array<wxColour, kStateBits + 1> m_faceColours;
    std::array<wxColour, kStateBits> m_borderColours;
};

// The extent a button draws in once its window has the size newSize: a component that was
// requested as -1 follows newSize, the others keep extent; neither ends below the request.
wxSize gxButtonExtent(wxSize extent, wxSize requested, wxSize newSize);

// The room a label keeps on each side of its text, in pixels at scale 1.
constexpr int gxBUTTON_LABEL_MARGIN_X = 8;
constexpr int gxBUTTON_LABEL_MARGIN_Y = 4;

// The minimum size of a button: the requested size with each -1 replaced by 25 × scale, or by
// what the label's text (its extent in the button's font) needs with its margins when more.
// Requested components stay as they are.
wxSize gxButtonMinSize(wxSize requested, float scale, wxSize label = wxSize());

// Where a button's icon goes: a square bitmap of `side` pixels drawn at (offset, offset).
struct gxButtonIconPlace
{
    int side;
    int offset;
};

// The icon's place for an icon of the given width / height ratio in a client area of the given
// size, on a button `width` pixels wide. A wide icon fills the client width; any other is
// 0.8 of the width a client-high icon would have.
gxButtonIconPlace gxButtonIconPlacement(double aspect, wxSize client, int width);
