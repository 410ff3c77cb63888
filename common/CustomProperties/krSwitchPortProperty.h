#pragma once

#include "krBasePortProperty.h"

#include <wx/string.h>

struct tZyrSwitch8PR;
class krUniverse;

// The settings of an Ethernet port of the eight-port PR switch, at their defaults. The filter
// universes belong to the pool; the list only refers to them.
struct krSwitchPortSettings
{
    wxString alias;
    int mode = 0;
    gxObjectWithPropertiesPool filterUniverses;
    int artNetFilter = 0;
    int maNetBlock = 0;
};

// The undo snapshot of a switch port: every setting, the label and a copy of the filter list.
struct S_UndoSwitchPort
{
    wxString label;
    krSwitchPortSettings settings;
};

// One Ethernet port of the eight-port PR switch: its mode, its Art-Net universe filter, its
// MA-Net block and its alias, shown as a block of grid rows, written to the show file and
// exchanged with the switch as one 16-byte block of the whole-switch record plus one bit of
// every universe-map byte. The port carries no DMX; the base port's DMX operations keep their
// defaults.
class krSwitchPortProperty : public krBasePortProperty
{
    wxDECLARE_DYNAMIC_CLASS(krSwitchPortProperty);

public:
    static constexpr int kModeDisabled = -1;
    static constexpr int kModeNormal = 0;
    static constexpr int kModeLoop = 1;
    static constexpr int kModeFilter = 2;
    static constexpr int kModeMonitor = 3;

    krSwitchPortProperty();
    krSwitchPortProperty(gxObjectWithProperties* owner, const wxString& label, const wxString& name,
                         int flags);
    ~krSwitchPortProperty() override;

    // Label and settings back to their defaults (the filter list stays), then bound to the
    // owner.
    krSwitchPortProperty* Init(gxObjectWithProperties* owner, const wxString& label,
                               const wxString& name, int flags);
    void SetLabels();

    // The grid: the port row, labelled "Port 1 (alias)" when there is an alias, and its
    // sub-rows; "Art-Net Filter" and "MA-Net" show in mode Filter only.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // Applies an edit of a sub-row or a shortcut text typed into the port row, then refreshes
    // the port's rows: always false.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    // The button of the "Art-Net Filter" row: one undo step, then the filter editor changes
    // the list in place and the owner is told. Always true.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event) override;
    // Shows the sub-rows the mode needs and refreshes their values, the port row's label and
    // its value text.
    void SetDisplayedProperties(wxPGProperty* row);
    void InvalidateCheck(wxPGProperty* row) override {}
    void SetValueFromVariant(wxVariant value, int index) override {}
    wxVariant GetValueAsVariant() override { return wxVariant(); }
    int CompareWith(gxProperty* other) override { return 0; }

    // "Normal", "Filter | Art-Net Block | MA-Net Block", ...; the row is not used.
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    wxString GetPortAlias() override { return m_settings.alias; }
    // "n", "f", "l", "m", "" or "f,m" / "f,a" (Filter with an emptied list and the MA-Net
    // block or the Art-Net filter switched on).
    void SetPortFromString(const wxString& text) override;

    // Show-file XML: the port's own element inside the category element.
    void SaveToXml(wxXmlNode* element) override;
    // Always true; a missing port element leaves the port as it is.
    bool HandleXmlNode(wxXmlNode* element) override;

    // Undo: an S_UndoSwitchPort of the whole port, released by the base.
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    // The port's share of the whole-switch record, position 0 to 7: its block and its bit of
    // every universe-map byte.
    void FillProgramSwitchPacket(tZyrSwitch8PR* record, int position);
    void ReadPrPort(const tZyrSwitch8PR* record, int position);
    bool VerifyPrPort(const tZyrSwitch8PR* record, int position);

    const wxString& GetPortName() const override { return m_label; }
    int GetMode() const { return m_settings.mode; }
    krSwitchPortSettings& GetSettings() { return m_settings; }
    gxObjectWithPropertiesPool* GetFilterUniverses() { return &m_settings.filterUniverses; }

private:
    wxString RowLabel() const;

    wxString m_label;
    krSwitchPortSettings m_settings;
};
