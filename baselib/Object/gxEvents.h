#pragma once

#include <wx/event.h>

// Event types of the base library. Objects and pools send them as command events with
// window id -1 and the sender as event object.
wxDECLARE_EVENT(gxEVT_OBJECT_DELETED, wxCommandEvent);
wxDECLARE_EVENT(gxEVT_OBJECT_SELECTED, wxCommandEvent);
wxDECLARE_EVENT(gxEVT_OBJECT_DESELECTED, wxCommandEvent);
wxDECLARE_EVENT(gxEVT_OBJECT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(gxEVT_OBJECT_STATUS_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(gxEVT_POOL_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(gxEVT_FILTER_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(gxEVT_FILTER_STRING, wxCommandEvent);
wxDECLARE_EVENT(gxEVT_OBJECT_BECOMES_CHILD, wxCommandEvent);
wxDECLARE_EVENT(gxEVT_OBJECT_BECOMES_MASTER, wxCommandEvent);
