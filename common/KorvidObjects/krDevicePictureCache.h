#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

// PNG bytes of one rendered device picture.
using krDevicePicture = std::vector<unsigned char>;

// Device pictures by their SVG text: a text is rendered once and its PNG shared by every
// network item that shows it, for as long as one of them holds it. Rendering happens when a
// device view asks an item for its pictures, never while painting.
//
// User-interface thread only.
class krDevicePictureCache
{
public:
    // The picture of the zero-terminated SVG text; null for null text and for text that cannot
    // be rendered (a console line says why; the next request tries again).
    std::shared_ptr<const krDevicePicture> Get(const char* svg);
    // How many pictures are held by someone.
    size_t GetCount();

private:
    void DropReleased();

    std::map<std::string, std::weak_ptr<const krDevicePicture>> m_pictures;
};

// The pictures of every network item.
extern krDevicePictureCache g_DevicePictureCache;
