// The Print command: the show's objects as one sheet in a print preview.
#include "krMainFrame.h"

#include "KorvidObjects/krGlobals.h"
#include "Object/gxPool.h"
#include "Print/gxPoolPrint.h"

void krMainFrame::OnFilePrint(wxCommandEvent& /*event*/)
{
    gxPoolPrint::PrintPool(this, _("Korvid Print Sheet"), m_currentShowPath, g_Pool->GetPool(),
                           true, true, nullptr);
}
