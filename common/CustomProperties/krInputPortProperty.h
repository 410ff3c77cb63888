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

    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override { return false; }
    void InvalidateCheck(wxPGProperty* row) override {}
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
    wxString m_portName;
    krInputPortSettings m_settings;
};
