#pragma once

#include "krBaseDialog.h"

class wxCheckBox;
class wxRadioBox;
class wxSpinCtrl;
class wxStaticText;
class wxUpdateUIEvent;

// The small modal dialog behind the soft-patch editor's "Primary", "Secondary" and "Tertiary"
// buttons: one fixed value for every selected row, or a run of source channels from a first
// channel that steps down, stays or steps up after every so many rows and may loop back.
class krSoftpatchChannelDialog : public krBaseDialog
{
    wxDECLARE_DYNAMIC_CLASS(krSoftpatchChannelDialog);

public:
    enum
    {
        ID_FIXED = 6000,
        ID_CHANNEL_LABEL = 6001,
        ID_CHANNEL = 6002,
        ID_AUTO_INCREMENT = 6003,
        ID_LOOP = 6004,
        ID_REPEAT = 6005,
    };

    // For creation by class name only.
    krSoftpatchChannelDialog();
    // channel: the first number offered (-1 offers 0).
    krSoftpatchChannelDialog(wxWindow* parent, int channel, const wxString& title);

    // The answer, read after OK.
    bool IsFixed() const;
    int GetValue() const;
    // 0 decrement, 1 same, 2 increment.
    int GetDirection() const;
    int GetLoop() const;
    int GetRepeat() const;

    wxSpinCtrl* GetChannelSpin() const { return m_channelSpin; }
    wxSpinCtrl* GetLoopSpin() const { return m_loopSpin; }
    wxSpinCtrl* GetRepeatSpin() const { return m_repeatSpin; }
    wxCheckBox* GetFixedCheck() const { return m_fixedCheck; }
    wxRadioBox* GetAutoIncrementRadio() const { return m_autoIncrementRadio; }
    wxStaticText* GetChannelLabel() const { return m_channelLabel; }
    wxStaticText* GetLoopLabel() const { return m_loopLabel; }
    wxStaticText* GetRepeatLabel() const { return m_repeatLabel; }

private:
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnFixed(wxCommandEvent& event);

    wxSpinCtrl* m_channelSpin = nullptr;
    wxSpinCtrl* m_loopSpin = nullptr;
    wxSpinCtrl* m_repeatSpin = nullptr;
    wxCheckBox* m_fixedCheck = nullptr;
    wxRadioBox* m_autoIncrementRadio = nullptr;
    wxStaticText* m_channelLabel = nullptr;
    wxStaticText* m_loopLabel = nullptr;
    wxStaticText* m_repeatLabel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
