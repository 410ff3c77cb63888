#pragma once

#include "krBaseDialog.h"

class wxSpinCtrl;

// The small modal dialog behind "Advanced" of the soft-patch editor's selection menu: groups
// of channels to select, the channels left out after each group, the number of groups, and
// the first and last output channel that may be selected. It only collects the numbers.
class krSoftpatchSelectDialog : public krBaseDialog
{
    wxDECLARE_DYNAMIC_CLASS(krSoftpatchSelectDialog);

public:
    enum
    {
        ID_CHANNELS = 6000,
        ID_SKIP = 6001,
        ID_REPEAT = 6002,
        ID_BEGIN = 6003,
        ID_END = 6004,
    };

    // For creation by class name only.
    krSoftpatchSelectDialog();
    krSoftpatchSelectDialog(wxWindow* parent, const wxString& title);

    wxSpinCtrl* GetChannelsSpin() const { return m_channelsSpin; }
    wxSpinCtrl* GetSkipSpin() const { return m_skipSpin; }
    wxSpinCtrl* GetRepeatSpin() const { return m_repeatSpin; }
    wxSpinCtrl* GetBeginSpin() const { return m_beginSpin; }
    wxSpinCtrl* GetEndSpin() const { return m_endSpin; }

private:
    wxSpinCtrl* m_channelsSpin = nullptr;
    wxSpinCtrl* m_skipSpin = nullptr;
    wxSpinCtrl* m_repeatSpin = nullptr;
    wxSpinCtrl* m_beginSpin = nullptr;
    wxSpinCtrl* m_endSpin = nullptr;
};
