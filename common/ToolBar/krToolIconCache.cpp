/*
 * Looks an icon up by path and reads the file only on a miss; failures are not stored, so a
 * missing or unusable file is tried again at the next request.
 */
#include "krToolIconCache.h"

#include "CustomControls/gxSvgIcon.h"

std::shared_ptr<const gxSvgIcon> krToolIconCache::Icon(const wxString& path)
{
    const auto found = m_icons.find(path);
    if (found != m_icons.end())
        return found->second;
    const std::optional<std::string> text = gxSvgIcon::ReadFile(path);
    if (!text)
        return nullptr;
    auto icon = std::make_shared<const gxSvgIcon>(*text);
    if (!icon->IsOk())
        return nullptr;
    m_icons.emplace(path, icon);
    return icon;
}
