/*
 * Finds a picture by its full SVG text through weak pointers, so the map itself keeps no PNG bytes
 * alive; entries whose picture has been released are swept out on a miss and on a count.
 */
#include "krDevicePictureCache.h"

#include "vuRorozer4AriveZavavu.h"

krDevicePictureCache g_DevicePictureCache;

std::shared_ptr<const krDevicePicture> krDevicePictureCache::Get(const char* svg)
{
    if (!svg)
        return nullptr;
    std::string text(svg);
    const auto found = m_pictures.find(text);
    if (found != m_pictures.end())
    {
        if (std::shared_ptr<const krDevicePicture> picture = found->second.lock())
            return picture;
    }
    DropReleased();
    // The parse changes its input; the text itself stays the key.
    std::string buffer = text;
    krDevicePicture png = vuRorozer4AriveZavavu::PngFromSvgData(buffer.data());
    if (png.empty())
        return nullptr;
    auto picture = std::make_shared<const krDevicePicture>(std::move(png));
    m_pictures[std::move(text)] = picture;
    return picture;
}

size_t krDevicePictureCache::GetCount()
{
    DropReleased();
    return m_pictures.size();
}

void krDevicePictureCache::DropReleased()
{
    for (auto entry = m_pictures.begin(); entry != m_pictures.end();)
    {
        // erase returns the entry after the removed one; the old iterator is invalid and could not
        // be advanced.
        if (entry->second.expired())
            entry = m_pictures.erase(entry);
        else
            ++entry;
    }
}
