#pragma once

#include "krBasePortProperty.h"

// Input modes of an input-only port (one lower than the bidirectional port's).
enum krInputPortMode : int
{
    krINPUT_PORT_DISABLED = -1,
    krINPUT_PORT_NORMAL = 0,
    krINPUT_PORT_BACKUP = 1,
};

// The settings of an input-only port, at their defaults.
struct krInputPortSettings
{
    wxString alias;
    int inputMode = krINPUT_PORT_DISABLED;
    krPortUniverse universe;
    int priority = 100;
};

// The input-only DMX port of the older node models and the show-storage devices: the node
// receives DMX on it and sends it into one universe. It has no RDM and never takes part in
// take-over.
class krInputPortProperty : public krBasePortProperty
{
    wxDECLARE_DYNAMIC_CLASS(krInputPortProperty);

public:
    krInputPortProperty();
    krInputPortProperty(gxObjectWithProperties* owner, const wxString& label, const wxString& name,
                        int generation, int flags);
    ~krInputPortProperty() override;

    // Every setting back to its default, then bound to the owner; the owner leaves the
    // universe the port named before.
    krInputPortProperty* Init(gxObjectWithProperties* owner, const wxString& label,
                              const wxString& name, int generation, int flags);
    void SetLabels();

    // The grid: the port row, labelled with the alias when there is one, and its "Mode",
    // "Universe", "Priority" and "Alias" rows; only the rows the settings need are shown.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // Applies an edit of a sub-row or shortcut text typed into the port row, then refreshes the
    // port's rows itself: always false.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    // Over a multi-selection: blanks the rows that do not show this port's input mode or
    // universe.
    void InvalidateCheck(wxPGProperty* row) override;
    void SetValueFromVariant(wxVariant value, int index) override {}
    int CompareWith(gxProperty* other) override { return 0; }

    // Shortcut and display texts.
    void SetPortFromString(const wxString& text) override;
    wxString GetPortConfig() override;
    wxString GetValueString(wxPGProperty* row = nullptr) override;

    // Show-file XML: the port's own element inside the category element.
    void SaveToXml(wxXmlNode* element) override;
    // Always true; a missing port element leaves the port as it is.
    bool HandleXmlNode(wxXmlNode* element) override;

    // Undo: snapshots of the whole port.
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    std::vector<krPortUniverse*> GetUniverseMembers() override;

    bool IsConfigured() override { return m_settings.inputMode != krINPUT_PORT_DISABLED; }
    int UsesUniverse(int index, int type) override;
    wxString GetPortAlias() override { return m_settings.alias; }

    int FillProgramPortPacket(int packetPortNr, uint8_t* packet) override;
    bool ReadPort(const uint8_t* record, size_t length) override;
    bool VerifyPort(const uint8_t* record, size_t length, bool ignoreRate) override;

    const wxString& GetPortName() const override { return m_portName; }
    krInputPortSettings& GetSettings() { return m_settings; }

private:
    wxString RowLabel() const;
    // "Universe" shows unless the port is disabled; "Priority" with it on an sACN universe.
    void ShowNeededRows(wxPGProperty* row);
    void ApplyRowEdit(const wxString& word, wxPGProperty* row);
    // The verify text's name of the first setting the record differs in; null when it
    // matches.
    const char* FirstDifference(const uint8_t* record, size_t length);
    // The text the "Universe" row shows for the port's universe.
    wxString ExpectedUniverseText(const wxPGChoices& choices) const;

    wxString m_portName;
    krInputPortSettings m_settings;
};
