#pragma once

#include <wx/string.h>

#include <map>
#include <memory>

class gxSvgIcon;

// The tool bar's icons, each file read and parsed once and shared by every button showing it;
// a shared icon rasterises each size and colour once.
class krToolIconCache
{
public:
    // The icon of the file; null when no such file exists or it holds no picture.
    std::shared_ptr<const gxSvgIcon> Icon(const wxString& path);

private:
    std::map<wxString, std::shared_ptr<const gxSvgIcon>> m_icons;
};
