#pragma once

#include "Dialog/gxDialogHandler.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"
#include "krNetworkItem.h"

#include <memory>
#include <vector>

class krBasePortProperty;

using krBasePortPropertyList = std::vector<krBasePortProperty*>;

// The request engine's operations.
enum krZyrOperation : int
{
    krZYR_OP_IDLE = 0,
    krZYR_OP_READ = 1,
    krZYR_OP_VERIFY = 2,
    krZYR_OP_PROGRAM = 3,
    krZYR_OP_PASSWORD = 4,
    krZYR_OP_TEST = 5,
};

// What the node asks of its ZYR-Net request engine; the engine turns each into requests to
// the device.
enum krZyrEngineAsk : int
{
    // Start the operation (for program the value is 1 when all is to be sent).
    krZYR_ASK_READ,
    krZYR_ASK_VERIFY,
    krZYR_ASK_PROGRAM,
    krZYR_ASK_TEST,
    // The pending request timed out: resend it or give the operation up (value: the
    // operation).
    krZYR_ASK_RESEND,
    // One step of the connection test (value: the elapsed milliseconds).
    krZYR_ASK_TEST_STEP,
    // The RDM control request of a port (value: packet port number).
    krZYR_ASK_RDM_CONTROL,
    // The RDM device-list request of a port (value: packet port number).
    krZYR_ASK_DEVICE_LIST,
};

struct krZyrEngineRequest
{
    int ask;
    int value;

    bool operator==(const krZyrEngineRequest& other) const
    {
        return ask == other.ask && value == other.value;
    }
};

// Window ids of the node's modeless dialogs.
enum krZyrNodeDialogId : int
{
    krZYR_DIALOG_WRONG_PASSWORD = 0,
    krZYR_DIALOG_PROGRAM_POPUP = 1,
};

// Base of every ZYR node and switch: the "Node Information" and "Port" categories on top of
// the network item, the per-tick duties of the main timer, the node's modeless dialogs and
// the lifecycle hooks that start reads and verifies. The models add their ports to the "Port"
// category (the position there is the packet port number) and call FillPortList.
//
// User-interface thread; the take-over worker reads the port list.
class krZYRNode : public krNetworkItem
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode);

public:
    static constexpr unsigned int kNameLength = 16;
    static constexpr int kRdmCycleMs = 30000;
    static constexpr int kRdmRefreshMs = 5000;
    static constexpr int kYesToAllMs = 5000;

    krZYRNode();
    ~krZYRNode() override;

    // In the order of the node's duties: sender ageing and status, the modified flag, the
    // connection test, the dialogs, the pop-up, the request time-out, the port timers, the RDM
    // cycle and the device-list refresh.
    void HandleTimer(int elapsedMs) override;
    void UpdateStatus() override;
    void Detected() override;
    void DetectedLoaded() override;
    void Back() override;
    void Lost() override;
    bool CanTakeOver() override { return true; }

    // A device that cannot be reached from any interface defers the request; UpdateStatus
    // retries it once a second, the read first.
    virtual void Read();
    virtual void Verify();
    virtual void Program(bool all);
    virtual void TestConnection();
    virtual void VerifyDone(bool equal, bool firmwareHint);
    virtual void ReadDone();
    virtual void TestConnectionDone();
    virtual bool ValidTimeOut() { return true; }
    virtual void HandePortTimers(int elapsedMs);
    virtual int GetNextRdmPort(int after);
    virtual void RDMControl(int command, int port);
    virtual void RefreshRDMDeviceList();
    virtual krBasePortProperty* GetPort(int packetPortNr);
    virtual krBasePortPropertyList* GetDMXPortList() { return &m_ports; }
    // The ports of the category ("Port" when empty), in category order.
    virtual void FillPortList(const wxString& category);
    virtual int UsesUniverse(int index, int type);
    virtual void OperationFailed();

    void UpdateDialogs();
    void ShowProgramPopUp();

    void EnableTarvelVisionNet(bool on);
    void EnablePortLEDs(bool on);
    void EnableSerialLEDs(bool on);
    void EnableRedundantDMX(bool on);

    bool IsModified() const override { return m_modified != 0; }
    void SetModified(bool modified) { m_modified = modified ? 1 : 0; }
    int GetOperation() const { return m_operation; }
    bool IsReadDeferred() const { return m_readDeferred; }
    bool IsVerifyDeferred() const { return m_verifyDeferred; }
    bool IsPopUpPending() const { return m_popUpPending; }
    void SetPopUpPending(bool pending) { m_popUpPending = pending; }
    bool IsPopUpOpen() const { return m_popUpOpen; }
    bool IsPopUpDeclined() const { return m_popUpDeclined; }
    bool IsRdmCapable() const { return m_rdmCapable; }
    void SetRdmCapable(bool capable) { m_rdmCapable = capable; }
    int GetCurrentRdmPort() const { return m_currentRdmPort; }
    int GetRdmRefreshCountdown() const { return m_rdmRefreshCountdown; }
    unsigned int GetMacroMask() const { return m_macroMask; }
    gxDialogHandler& GetDialogHandler() { return m_dialogs; }
    gxPool* GetSubscriberPool() const { return m_subscribers.get(); }
    const wxArrayString& GetGlobalPropertyPrefixes() const { return m_globalPrefixes; }

    // The request the engine sent last: its length (0: none) and the milliseconds left for
    // its answer.
    void SetPendingRequest(int length, int countdownMs);
    // What the node asked of the engine so far, oldest first; the engine takes them.
    const std::vector<krZyrEngineRequest>& GetEngineRequests() const { return m_engineRequests; }
    void ClearEngineRequests() { m_engineRequests.clear(); }

    gxStringProperty& SoftwareVersionProperty() { return m_softwareVersion; }
    gxBoolProperty& LockProperty() { return m_lock; }
    gxUIntProperty& NodeGenerationProperty() { return m_nodeGeneration; }
    gxEnumProperty& BacklightProperty() { return m_backlight; }

protected:
    void AskEngine(int ask, int value);
    void StartOperation(int operation, int value);
    bool IsOnline() const { return GetStatus() == krITEM_ONLINE; }
    void SetIdReadOnly(bool readOnly);
    void ExpireRequest(int elapsedMs);
    void RunRdmCycle(int elapsedMs);

    gxCategoryProperty m_nodeInformation;
    gxStringProperty m_softwareVersion;
    gxBoolProperty m_lock;
    gxUIntProperty m_nodeGeneration;
    gxEnumProperty m_backlight;
    gxCategoryProperty m_portCategory;

private:
    void TakeDialogResult(int id, int result, const wxString& text);

    unsigned int m_macroMask = 0xF;
    int m_modified = 0;
    krBasePortPropertyList m_ports;
    bool m_visionNet = false;
    bool m_portLEDs = false;
    bool m_serialLEDs = false;
    bool m_redundantDMX = false;
    bool m_popUpPending = false;
    bool m_firmwareHint = false;
    gxDialogHandler m_dialogs;
    int m_operation = krZYR_OP_IDLE;
    int m_step = 0;
    int m_portIndex = 0;
    int m_countdown = 0;
    int m_pendingLength = 0;
    int m_rdmCycle = 0;
    bool m_popUpDeclined = false;
    bool m_popUpOpen = false;
    bool m_verifyDeferred = false;
    bool m_readDeferred = false;
    bool m_rdmCapable = false;
    int m_rdmCommand = 0;
    int m_currentRdmPort = 0;
    int m_rdmRefreshCountdown = 0;
    wxArrayString m_globalPrefixes;
    std::unique_ptr<gxPool> m_subscribers;
    std::vector<krZyrEngineRequest> m_engineRequests;
};
