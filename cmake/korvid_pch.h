// Headers precompiled for every Korvid target: the wx headers dominate compile time.
#include <wx/wx.h>
#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>
#include <vector>
#include <memory>
