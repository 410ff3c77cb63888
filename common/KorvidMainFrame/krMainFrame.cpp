#include "krMainFrame.h"

#include "Object/gxUndoController.h"

krMainFrame* g_MainFrame = nullptr;

krMainFrame::krMainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& position, const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style),
      m_undoController(std::make_unique<gxUndoController>())
{
    g_MainFrame = this;
    g_UndoController = m_undoController.get();
    SetMinSize(wxSize(800, 350));
    SetSize(wxSize(1200, 700));
    Centre();
}

krMainFrame::~krMainFrame()
{
    if (g_MainFrame == this)
        g_MainFrame = nullptr;
    if (g_UndoController == m_undoController.get())
        g_UndoController = nullptr;
}

bool krMainFrame::OpenFile(const wxString& path)
{
    m_requestedShowPath = path;
    return true;
}
