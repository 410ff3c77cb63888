#pragma once

#include <cstdint>
#include <memory>

class krArtNetReceiveThread;
class krArtNetSocket;
class krShownetReceiveThread;
class krShownetSocket;
class krSingleTypeList;
class krZYRNetTakeOverThread;
class krZyrNetSocketSender;
class krZyrnetSocket;
class wxCommandEvent;
class wxEvtHandler;

// The program's network services, owned by the main window: the ZYR-Net socket, the Art-Net
// and ShowNet sockets with their receive threads, and the take-over worker with the sender it sends
// through (the ZYR-Net socket's). The window calls them in its own start-up, pause and
// shut-down order; each call is one step of it and opens, starts or stops nothing else.
//
// A thread that does not end within its stop's bound is left running, and with it what it
// uses (its socket; the take-over worker's sender and the ZYR-Net socket): freeing them under
// the thread would crash it, so they are left to the end of the process.
//
// User-interface thread only.
class krNetworkServices
{
public:
    // Makes both sockets, unopened, with ZYR-Net input blocked. owner receives the sockets'
    // and the receive thread's events, the ZYR-Net socket's under zyrnetEventId; it must
    // outlive the services.
    krNetworkServices(wxEvtHandler* owner, int zyrnetEventId);
    // Stops the threads that still run (each thread's destructor), then deletes the sender and
    // the sockets.
    ~krNetworkServices();
    krNetworkServices(const krNetworkServices&) = delete;
    krNetworkServices& operator=(const krNetworkServices&) = delete;

    // Opens the ZYR-Net socket on its port value, sending to the port value destinationPort;
    // false when the port cannot be bound.
    bool OpenZyrnetSocket(uint16_t destinationPort);
    // Opens the Art-Net socket; false when it cannot be opened.
    bool OpenArtNetSocket();
    // Opens the ShowNet socket; false when it cannot be opened.
    bool OpenShownetSocket();

    // Starts the Art-Net receive thread when its socket has opened; no thread otherwise.
    void StartArtNetReceiveThread();
    // Starts the ShowNet receive thread when its socket has opened; no thread otherwise.
    void StartShownetReceiveThread();
    // Starts the take-over worker on networkItems (not owned; it must outlive the worker's
    // run), sending through the ZYR-Net socket; no worker and no sender when it cannot start.
    void StartTakeOverThread(krSingleTypeList* networkItems);
    // Pauses (true) or resumes the receive thread; a pause also empties its universe table.
    // False when there is no thread.
    bool PauseArtNetReceiveThread(bool pause);
    bool PauseShownetReceiveThread(bool pause);
    // Pauses (true) or resumes the take-over worker; false when there is none.
    bool PauseTakeOverThread(bool pause);
    // Stops and deletes the receive thread, waiting at most timeoutMs; false when it still
    // runs after that (it is then left running with its socket).
    bool StopArtNetReceiveThread(unsigned int timeoutMs);
    bool StopShownetReceiveThread(unsigned int timeoutMs);
    // Stops and deletes the take-over worker and its sender, waiting at most timeoutMs; false
    // when it still runs after that: it is left running with its sender and the ZYR-Net
    // socket, and the list it walks must be left too.
    bool StopTakeOverThread(unsigned int timeoutMs);

    // While blocked every ZYR-Net datagram is read and thrown away.
    void SetZyrnetInputBlocked(bool blocked);
    // The ZYR-Net socket forgets the network items it searches (the show is being emptied).
    void ClearZyrnetItems();
    bool IsZyrnetInputBlocked() const;
    // Reads and dispatches the datagram of a ZYR-Net input notice.
    void HandleZyrnetEvent(wxCommandEvent& event);

    // The broadcasts of the main timer's duties; each only from a socket that exists, the
    // Art-Net poll only from an open Art-Net socket.
    void SendArtPoll();
    void SendZYRPoll();
    void SendVLANInfo();
    void SendUniverseInfo();

    // Null once deleted or left behind.
    krZyrnetSocket* GetZyrnetSocket() const { return m_zyrnetSocket.get(); }
    krArtNetSocket* GetArtNetSocket() const { return m_artNetSocket.get(); }
    // Null while the thread does not run.
    krArtNetReceiveThread* GetArtNetReceiveThread() const { return m_artNetThread.get(); }
    krShownetReceiveThread* GetShownetReceiveThread() const { return m_shownetThread.get(); }
    krZYRNetTakeOverThread* GetTakeOverThread() const { return m_takeOverThread.get(); }

private:
    // Declared in the order of their making: the threads are deleted before what they use.
    std::unique_ptr<krZyrnetSocket> m_zyrnetSocket;
    std::unique_ptr<krArtNetSocket> m_artNetSocket;
    std::unique_ptr<krArtNetReceiveThread> m_artNetThread;
    std::unique_ptr<krShownetSocket> m_shownetSocket;
    std::unique_ptr<krShownetReceiveThread> m_shownetThread;
    std::unique_ptr<krZyrNetSocketSender> m_takeOverSender;
    std::unique_ptr<krZYRNetTakeOverThread> m_takeOverThread;
    wxEvtHandler* m_owner;
};
