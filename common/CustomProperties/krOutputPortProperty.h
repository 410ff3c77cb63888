#pragma once

#include "krBasePortProperty.h"
#include "krPortTables.h"

// The settings of an output-only port, at their defaults.
struct krOutputPortSettings
{
    wxString alias;
    wxString softpatchName;
    krPortUniverse primary;
    krPortUniverse secondary;
    krPortUniverse tertiary;
    krPortUniverse resend;
    krOutputSettings output;
    krPortUniverse flex;
};

// The output-only DMX port of the older node models, the show-storage devices and the switch
// merge outputs: the output settings of the bidirectional port and nothing else.
class krOutputPortProperty : public krBasePortProperty
{
    wxDECLARE_DYNAMIC_CLASS(krOutputPortProperty);

public:
    krOutputPortProperty();
    krOutputPortProperty(gxObjectWithProperties* owner, const wxString& label, const wxString& name,
                         int generation, int flags, bool takeOver, int packetPortNr);
    ~krOutputPortProperty() override;

    // Every setting back to its default, then bound to the owner; the owner leaves the
    // universes the port named before. The port class and the RDM mode stay.
    krOutputPortProperty* Init(gxObjectWithProperties* owner, const wxString& label,
                               const wxString& name, int generation, int flags, bool takeOver,
                               int packetPortNr);
    void SetLabels();

    // The grid: the port row, labelled with the alias when there is one, and its sub-rows in
    // the order of the sub-value labels; only the rows the settings need are shown.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // Applies an edit of a sub-row or shortcut text typed into the port row, then refreshes the
    // port's rows itself: always false.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    // Over a multi-selection: blanks the rows that do not show this port's output mode, rate,
    // resend, hold or source universes.
    void InvalidateCheck(wxPGProperty* row) override;
    // A press of the "Dual Custom" or "Softpatch" button: the editor the output mode asks for
    // replaces the one opened before; false, with that one closed, when none fits.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event) override;
    // Shows the sub-rows the settings need and refreshes their values, the port row's label and
    // its value text.
    void SetDisplayedProperties(wxPGProperty* row);
    // Hides every sub-row and blanks the port row; a row without sub-rows is left alone.
    void SetInvalid(wxPGProperty* row);
    void SetValueFromVariant(wxVariant value, int index) override {}
    int CompareWith(gxProperty* other) override { return 0; }

    // Shortcut and display texts; the list column shows the value text.
    void SetPortFromString(const wxString& text) override;
    wxString GetPortConfig() override;
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    // The value text with each universe as "Name (5 sACN)" where the show names it.
    wxString GetExtendedValueString(wxPGProperty* row) override;

    // Show-file XML: the port's own element inside the category element.
    void SaveToXml(wxXmlNode* element) override;
    // Always true; a missing port element leaves the port as it is. Soft-patch entries set
    // the generation to 2 or 3 after their shape; a generation-1 port keeps its generation.
    bool HandleXmlNode(wxXmlNode* element) override;
    void SaveSoftpatchToXml(wxXmlNode* port);

    // Undo: snapshots of the whole port, soft-patch tables included.
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    std::vector<krPortUniverse*> GetUniverseMembers() override;

    bool IsSoftPatched() override;
    int* GetPrimaryPt() override { return m_settings.output.primaryTable.data(); }
    int* GetSecondaryPt() override { return m_settings.output.secondaryTable.data(); }
    int* GetTertiaryPt() override { return m_settings.output.tertiaryTable.data(); }
    int* GetMergeModePt() override { return m_settings.output.mergeTable.data(); }
    bool IsConfigured() override;
    int UsesUniverse(int index, int type) override;
    krUniverse* GetOutputUniverse(int which) override;
    bool IsOutput() override { return true; }
    void FillTakeOverPacket(tZyrTakeOver* record) override { FillTakeOverRecord(record); }
    void TakeOverPort(const T_TakeOverPortValues* values) override;
    wxString GetPortAlias() override { return m_settings.alias; }

    int FillProgramPortPacket(int packetPortNr, uint8_t* packet) override;
    bool ReadPort(const uint8_t* record, size_t length) override;
    bool VerifyPort(const uint8_t* record, size_t length, bool ignoreRate) override;

    const wxString& GetPortName() const override { return m_portName; }
    krOutputPortSettings& GetSettings() { return m_settings; }

private:
    OutputFields Output();
    wxString RowLabel() const;
    int ShownRdmMode() const;
    // The universe member a universe row shows; null for any other row.
    krPortUniverse* UniverseOfRow(unsigned int child);
    void ApplyRowEdit(unsigned int child, wxPGProperty* row);

    wxString m_portName;
    krOutputPortSettings m_settings;
};
