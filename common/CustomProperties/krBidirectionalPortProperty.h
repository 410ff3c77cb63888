#pragma once

#include "krBasePortProperty.h"
#include "krPortTables.h"

#include <wx/colour.h>

// Port kinds of a bidirectional port (its "Type").
enum krBidirectionalPortType : int
{
    krPORT_TYPE_DISABLED = 0,
    krPORT_TYPE_INPUT = 1,
    krPORT_TYPE_OUTPUT = 2,
    krPORT_TYPE_VISION_NET = 3,
    krPORT_TYPE_SERIAL_LED = 4,
};

// Input modes of a bidirectional port.
enum krBidirectionalInputMode : int
{
    krINPUT_MODE_DISABLED = 0,
    krINPUT_MODE_NORMAL = 1,
    krINPUT_MODE_BACKUP = 2,
};

// Modes of the status LED of a bidirectional port.
enum krStatusLedMode : int
{
    krSTATUS_LED_COLOUR = 1,
    // The current values of three channels of the primary universe.
    krSTATUS_LED_ADDRESS = 2,
    krSTATUS_LED_UNIVERSE_COLOUR = 3,
};

// The status indicator of a bidirectional port that the node pictures draw.
enum krPortStatusIndicator : int
{
    // No universe, or not applicable.
    krPORT_STATUS_NONE = -1,
    // Nothing received, or another sender.
    krPORT_STATUS_IDLE = 0,
    // Input: the node sends the universe; output: data valid, or backup OK.
    krPORT_STATUS_GOOD = 1,
    krPORT_STATUS_TAKEN_OVER = 2,
    krPORT_STATUS_LINE_FAULT = 3,
    krPORT_STATUS_OUT_ZERO = 4,
    krPORT_STATUS_BACKUP_FAILED = 6,
};

// Everything programmed into the device for one bidirectional port, at its defaults.
struct krBidirectionalSettings
{
    bool updatesPending = false;
    wxString alias;
    wxString softpatchName;
    // Read by the take-over worker (CanTakeOver) while the grid or a read of the device sets it.
    krSharedSetting<int> type = krPORT_TYPE_DISABLED;
    // 0 "WS2812", the only protocol.
    int serialProtocol = 0;
    int inputMode = krINPUT_MODE_DISABLED;
    // 1 "3 Straight Universes", 2 "512 Channels with Merge".
    int serialLedMode = 2;
    krPortUniverse input;
    int priority = 100;
    krPortUniverse primary;
    krPortUniverse secondary;
    krPortUniverse tertiary;
    krPortUniverse resend;
    // A krStatusLedMode.
    int statusLedMode = krSTATUS_LED_UNIVERSE_COLOUR;
    wxColour statusLedColour = *wxBLACK;
    int statusLedAddress = 1;
    wxString unicastIp = "0.0.0.0";
    bool redundantBackup = false;
    krOutputSettings output;
    krPortUniverse flex;
    int visionNetGroup = 0;
};

// An undo snapshot of a bidirectional port: everything but the soft-patch name and the
// updates-pending flag of its settings, with the port name and the base's generation and RDM
// mode.
struct S_UndoBidirectionalPort
{
    wxString portName;
    krBidirectionalSettings settings;
    int rdmMode = 0;
    int generation = 0;
};

// The DMX port of most ZYR nodes: Disabled, Input, Output, Vision.net or Serial LED. A node
// builds it as a member with the default constructor and binds it with Init; the node stays
// subscribed to the universes the port names until the port is destroyed.
class krBidirectionalPortProperty : public krBasePortProperty
{
    wxDECLARE_DYNAMIC_CLASS(krBidirectionalPortProperty);

public:
    krBidirectionalPortProperty();
    krBidirectionalPortProperty(gxObjectWithProperties* owner, const wxString& label,
                                const wxString& name, int generation, int flags, bool takeOver,
                                int packetPortNr);
    ~krBidirectionalPortProperty() override;

    // Every setting back to its default (the capability flags and the RDM mode stay), then
    // bound to the owner. The owner leaves the universes the port named before.
    krBidirectionalPortProperty* Init(gxObjectWithProperties* owner, const wxString& label,
                                      const wxString& name, int generation, int flags,
                                      bool takeOver, int packetPortNr);
    void InitVar();
    void SetLabels();

    // Grid editing: the port row, whose text is the value text, with its 23 child rows.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    wxPGProperty* GetProperty();
    // Shows the child rows the settings need, refreshes their values and the row's value and
    // label. A row without children is left alone.
    void SetDisplayedProperties(wxPGProperty* row);
    // Applies an edit of the port row or one of its child rows and sets the updates-pending
    // flag. Always false: the row is refreshed here.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    // Blanks the rows of a multi-selection that do not show this port's settings.
    void InvalidateCheck(wxPGProperty* row) override;
    // A press of the "Dual Custom" or "Softpatch" button: opens the editor the settings ask
    // for in place of the one open before; true when an editor is open afterwards.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event) override;
    // The first universe among the objects makes the port a Single output of it; false, with
    // nothing changed, when there is none or the port records cannot carry it (logged).
    bool ObjectsDraggedToPort(gxObjectWithPropertiesPool* objects) override;
    void SetValueFromVariant(wxVariant value, int index) override {}
    // Ports are never ordered by value: every port compares equal.
    int CompareWith(gxProperty* other) override { return 0; }

    // Shortcut and display texts.
    void SetPortFromString(const wxString& text) override;
    wxString GetPortConfig() override;
    // "Output | HTP | 1 sACN | 2 sACN"; the row is not used.
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    wxString GetExtendedValueString(wxPGProperty* row) override { return GetValueString(row); }
    wxString GetColumnString() override { return wxEmptyString; }
    wxString GetShortUniverseName() override;

    // Show-file XML: the port's own element inside the category element.
    void SaveToXml(wxXmlNode* element) override;
    // Always true; a missing port element leaves the port as it is.
    bool HandleXmlNode(wxXmlNode* element) override;
    void SaveStatusLEDToXml(wxXmlNode* port);
    void LoadStatusLEDFromXml(wxXmlNode* port);
    void SaveSoftpatchToXml(wxXmlNode* port);
    // first is the port element's first child (may be null); it and its following siblings
    // are read.
    void LoadOutputOptions(wxXmlNode* first);

    // Undo: snapshots of the whole port, soft-patch tables included (S_UndoBidirectionalPort).
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    std::vector<krPortUniverse*> GetUniverseMembers() override;

    int* GetPrimaryPt() override { return m_settings.output.primaryTable.data(); }
    int* GetSecondaryPt() override { return m_settings.output.secondaryTable.data(); }
    int* GetTertiaryPt() override { return m_settings.output.tertiaryTable.data(); }
    int* GetMergeModePt() override { return m_settings.output.mergeTable.data(); }
    wxString GetPortAlias() override { return m_settings.alias; }
    bool IsSoftPatched() override;
    bool IsOutput() override { return m_settings.type == krPORT_TYPE_OUTPUT; }
    // Output or Input with its mode not Disabled, or Vision.net.
    bool IsConfigured() override;
    // Output: as the output port; Input: 1 Normal or 2 Backup for the input universe; else 1
    // for the resend universe.
    int UsesUniverse(int index, int type) override;
    krUniverse* GetOutputUniverse(int which) override;

    // Status in the node pictures (krBidirectionalPortStatus.cpp).
    //
    // Black when Disabled. An output from Single on with the LED in mode Address or Universe
    // Colour shows its primary universe (created when missing): its colour, or the current
    // values of the LED address and the two channels after it as red, green and blue. Without
    // a primary universe, and in every other case, the port's own LED colour.
    wxColour GetStatusLEDColour();
    // A krPortStatusIndicator code.
    int GetStatusIndicator();

    // Take-over drives a port of type Output or Vision.net, when the node allows it. Any
    // thread.
    bool CanTakeOver() override;
    void FillTakeOverPacket(tZyrTakeOver* record) override { FillTakeOverRecord(record); }
    void TakeOverPort(const T_TakeOverPortValues* values) override;

    int FillProgramPortPacket(int packetPortNr, uint8_t* packet) override;
    bool ReadPort(const uint8_t* record, size_t length) override;
    bool VerifyPort(const uint8_t* record, size_t length, bool ignoreRate) override;
    // The backup setting counts only on a node with redundant DMX.
    bool UsesRedundantBackup() const { return HasRedundantDMX() && m_settings.redundantBackup; }
    // Mode in bits 24 to 31; below it the status LED address - 1 (mode Address) or the colour,
    // red in the lowest byte. In mode Universe Colour the colour is first taken from the
    // primary universe of the show.
    unsigned int GetStatusLEDValue();
    void SetStatusLEDFromValue(unsigned int value);

    const wxString& GetPortName() const override { return m_portName; }
    krBidirectionalSettings& GetSettings() { return m_settings; }

private:
    OutputFields Output();
    // The label, with " (" alias ")" when there is an alias.
    wxString RowLabel() const;
    // The name of the child row: its sub-value label, but "Serial Protocol".
    wxString RowName(unsigned int child) const;
    void ApplyChildRow(unsigned int child, wxPGProperty* row);
    // The output mode the user picked: any but Single ends RDM, Out Zero sets "33 Fps".
    void SetOutputMode(int mode);
    void RefreshChildRows(wxPGProperty* row);
    void InvalidateOutput(wxPGProperty* row);
    void InvalidateInput(wxPGProperty* row);
    bool ChooseEditor(krSoftpatchEditorRequest& request);
    int FillInput(uint8_t* packet);
    int FillOutput(uint8_t* packet, bool serialLed);
    void ReadInput(const uint8_t* record, size_t length);
    void ReadOutput(const uint8_t* record, size_t length);
    void ReadSerialLed(const uint8_t* record, size_t length);
    // The difference found first, or null when the record matches.
    const char* VerifyInput(const uint8_t* record, size_t length);
    const char* VerifyOutput(const uint8_t* record, size_t length);
    const char* VerifySerialLed(const uint8_t* record, size_t length);
    // A 156-byte output record comes from a generation-1 node: the port and its node become
    // generation 1.
    void TakeGenerationFromLength(size_t length);
    // The primary universe (created when missing) whose colour or values the status LED
    // shows; null when the LED shows the port's own colour.
    krUniverse* ShownUniverse();
    int InputStatusIndicator();
    int OutputStatusIndicator();
    // Whether the universe's sender is the node that owns the port.
    bool NodeSends(const krUniverse& universe);

    wxString m_portName;
    krBidirectionalSettings m_settings;
};
