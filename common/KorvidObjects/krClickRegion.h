#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <vector>

class krBasePortProperty;
class krNetworkItem;

// What a click region of a device picture stands for.
enum krClickRegionKind : int
{
    krREGION_DMX_PORT = 0,
    krREGION_SWITCH_PORT = 1,
    krREGION_DEVICE = 2,
};

// One clickable area of a device picture, bound to at most one port. The rectangle is in
// thousandths of the drawn picture width (the picture is 1000 units wide at any size); on
// screen a region always spans the whole picture height. The device view writes the screen
// rectangle each time it paints.
class krClickRegion
{
public:
    // The index of the device-body region.
    static constexpr int kDeviceIndex = 10;

    // The text is the port's alias, or its label when the alias is empty; empty without port.
    krClickRegion(krNetworkItem* owner, const wxRect& rect, int index, krBasePortProperty* port,
                  int kind, bool front);

    wxRect rect;
    wxRect screenRect;
    krBasePortProperty* port;
    wxString text;
    krNetworkItem* owner;
    bool front;
    // The port's 1-based number for port regions, kDeviceIndex for the device body.
    int index;
    int kind;
};

// The regions of one device, owned by the list.
class krClickRegionList
{
public:
    void Append(std::unique_ptr<krClickRegion> region) { m_regions.push_back(std::move(region)); }
    size_t size() const { return m_regions.size(); }
    bool empty() const { return m_regions.empty(); }
    krClickRegion& operator[](size_t index) const { return *m_regions[index]; }
    void clear() { m_regions.clear(); }

private:
    std::vector<std::unique_ptr<krClickRegion>> m_regions;
};
