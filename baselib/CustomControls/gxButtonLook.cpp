/*
 * Holds the rules of a button's appearance that need no window: which state is drawn, which
 * colours and label belong to it, and how large the button and its icon are. A state bit is turned
 * into a table index by its position. Setters write the entry of each bit they are given, while
 * lookups take a single state and limit the index to the table's end.
 */
#include "gxButtonLook.h"

#include <algorithm>

namespace
{
int Clamped(int component)
{
    return std::clamp(component, 0, 255);
}

// Sets the entry of each state bit in bits: bit 0x1 is entry 0, 0x2 entry 1, ...
template <class Table, class Value>
void SetForBits(Table& table, const Value& value, int bits)
{
    for (size_t index = 0; index < table.size(); ++index)
        if (bits & (1 << index))
            table[index] = value;
}

// The table index of a state bit: 0x1 -> 0, 0x2 -> 1, ... 0x20 -> 5.
size_t IndexOf(int state)
{
    size_t index = 0;
    while (state > 1)
    {
        state >>= 1;
        ++index;
    }
    return index;
}
} // namespace

wxColour gxGetAccentColor(const wxColour& colour)
{
    const int red = colour.Red();
    const int green = colour.Green();
    const int blue = colour.Blue();
    // The step darkens only when all three components are high: (240, 240, 240) gives (215, 215,
    // 215), but (250, 100, 100) gives (255, 125, 125), with red clamped.
    const int step = red >= 231 && green >= 231 && blue >= 231 ? -25 : 25;
    return wxColour(Clamped(red + step), Clamped(green + step), Clamped(blue + step), 255);
}

int gxButtonDrawState(bool pressed, bool enabled, bool active)
{
    if (pressed)
        return gxBUTTON_PRESSED;
    if (!enabled)
        return gxBUTTON_DISABLED;
    if (active)
        return gxBUTTON_ACTIVE;
    return gxBUTTON_NORMAL;
}

void gxButtonPalette::SetLabel(const wxString& label, int bits)
{
    SetForBits(m_labels, label, bits);
}

void gxButtonPalette::SetTextColor(const wxColour& colour, int bits)
{
    SetForBits(m_textColours, colour, bits);
}

void gxButtonPalette::SetBorderColor(const wxColour& colour, int bits)
{
    SetForBits(m_borderColours, colour, bits);
}

void gxButtonPalette::SetButtonColor(const wxColour& colour, int bits)
{
    // The pressed bit is masked out and written separately with the accent. With bits 0x3 the
    // normal entry gets the colour itself and the pressed entry its accent.
    SetForBits(m_faceColours, colour, bits & ~gxBUTTON_PRESSED);
    if (bits & gxBUTTON_PRESSED)
        m_faceColours[IndexOf(gxBUTTON_PRESSED)] = gxGetAccentColor(colour);
}

gxButtonLook gxButtonPalette::Look(int state) const
{
    // These tables end at the hover entry, so the icon bit 0x20, index 5, is limited to index 4
    // and reads the hover look. FaceColour reaches index 5.
    const size_t index = std::min(IndexOf(state), size_t(kStateBits - 1));
    return {m_faceColours[index], m_borderColours[index], m_textColours[index], m_labels[index]};
}

const wxColour& gxButtonPalette::FaceColour(int state) const
{
    return m_faceColours[std::min(IndexOf(state), m_faceColours.size() - 1)];
}

wxSize gxButtonExtent(wxSize extent, wxSize requested, wxSize newSize)
{
    if (requested.x == -1)
        extent.x = newSize.x;
    if (requested.y == -1)
        extent.y = newSize.y;
    return wxSize(std::max(extent.x, requested.x), std::max(extent.y, requested.y));
}

wxSize gxButtonMinSize(wxSize requested, float scale, wxSize label)
{
    // At scale 1 a 60 × 14 label needs 76 × 22 with its margins; a request of (-1, -1) then gives
    // 76 × 25, the fallback winning in height.
    const int fallback = static_cast<int>(25 * scale);
    const wxSize fit(
        label.x > 0 ? label.x + static_cast<int>(2 * gxBUTTON_LABEL_MARGIN_X * scale) : 0,
        label.y > 0 ? label.y + static_cast<int>(2 * gxBUTTON_LABEL_MARGIN_Y * scale) : 0);
    return wxSize(requested.x == -1 ? std::max(fallback, fit.x) : requested.x,
                  requested.y == -1 ? std::max(fallback, fit.y) : requested.y);
}

gxButtonIconPlace gxButtonIconPlacement(double aspect, wxSize client, int width)
{
    // aspect > cw / ch, written without dividing by a client height that may be 0.
    const int side = aspect * client.y > client.x ? client.x
                                                  : static_cast<int>(aspect * client.y * 0.8);
    // A square icon in a 100 × 40 client area gets a side of 32, and a button 100 wide puts it at
    // (10, 10).
    return {side, static_cast<int>(width * 0.1)};
}
