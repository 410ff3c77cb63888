#pragma once

#include <cstdint>
#include <memory>

class krArtNetReceiveThread;
class krACNReceiveThread;
class krAcnSocket;
class krArtNetSocket;
class krMA2DeviceEvent;
class krMA2ReceiveThread;
class krMA2Socket;
class krMA3DeviceEvent;
class krMA3ReceiveThread;
class krMA3Socket;
class krShownetReceiveThread;
class krShownetSocket;
class krSingleTypeList;
class krZYRNetTakeOverThread;
class krZyrNetSocketSender;
class krZyrnetSocket;
class wxCommandEvent;
class wxEvtHandler;

// The program's network services, owned by the main window: the ZYR-Net socket, the Art-Net,
// sACN and ShowNet sockets with their receive threads, and the take-over worker with the sender it
// sends through (the ZYR-Net socket's). The window calls them in its own start-up, pause and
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
    // Opens the Art-Net socket, which then sends the network items' Art-Net requests
    // (g_ArtNetSender until the services go); false when it cannot be opened.
    bool OpenArtNetSocket();
    // Opens the ShowNet socket; false when it cannot be opened.
    bool OpenShownetSocket();
    // Makes the sACN socket, which opens itself; false when it could not be opened.
    bool OpenAcnSocket();

    // Starts the Art-Net receive thread when its socket has opened; no thread otherwise.
    void StartArtNetReceiveThread();
    // Starts the ShowNet receive thread when its socket has opened; no thread otherwise.
    void StartShownetReceiveThread();
    // Starts the sACN receive thread when its socket has opened; no thread otherwise.
    void StartAcnReceiveThread();
    // Opens the MA-Net2 listener (krMANetSocket::Init) and starts its receive thread when the
    // socket has opened; the MA-Net3 one likewise.
    void StartMA2Listener();
    void StartMA3Listener();
    // Starts the take-over worker on networkItems (not owned; it must outlive the worker's
    // run), sending through the ZYR-Net socket; no worker and no sender when it cannot start.
    void StartTakeOverThread(krSingleTypeList* networkItems);
    // Pauses (true) or resumes the receive thread; a pause also empties its universe table.
    // False when there is no thread.
    bool PauseArtNetReceiveThread(bool pause);
    bool PauseShownetReceiveThread(bool pause);
    bool PauseAcnReceiveThread(bool pause);
    // Pauses (true) or resumes the MA-Net receive thread; false when there is none.
    bool PauseMA2ReceiveThread(bool pause);
    bool PauseMA3ReceiveThread(bool pause);
    // Pauses (true) or resumes the take-over worker; false when there is none.
    bool PauseTakeOverThread(bool pause);
    // Stops and deletes the receive thread, waiting at most timeoutMs; false when it still
    // runs after that (it is then left running with its socket).
    bool StopArtNetReceiveThread(unsigned int timeoutMs);
    bool StopShownetReceiveThread(unsigned int timeoutMs);
    bool StopAcnReceiveThread(unsigned int timeoutMs);
    bool StopMA2ReceiveThread(unsigned int timeoutMs);
    bool StopMA3ReceiveThread(unsigned int timeoutMs);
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
    // The MA-Net listeners forget their console items (the show is being emptied).
    void ClearMANetConsoles();
    // A console datagram a MA-Net receive thread posted, to its listener.
    void HandleMA2Event(const krMA2DeviceEvent& event);
    void HandleMA3Event(const krMA3DeviceEvent& event);

    // The broadcasts of the main timer's duties; each only from a socket that exists, the
    // Art-Net poll only from an open Art-Net socket.
    void SendArtPoll();
    void SendZYRPoll();
    void SendVLANInfo();
    void SendUniverseInfo();

    // Null once deleted or left behind.
    krZyrnetSocket* GetZyrnetSocket() const { return m_zyrnetSocket.get(); }
    krArtNetSocket* GetArtNetSocket() const { return m_artNetSocket.get(); }
    // Null until OpenAcnSocket.
    krAcnSocket* GetAcnSocket() const { return m_acnSocket.get(); }
    // Null while the thread does not run.
    krArtNetReceiveThread* GetArtNetReceiveThread() const { return m_artNetThread.get(); }
    krShownetReceiveThread* GetShownetReceiveThread() const { return m_shownetThread.get(); }
    krACNReceiveThread* GetAcnReceiveThread() const { return m_acnThread.get(); }
    krMA2ReceiveThread* GetMA2ReceiveThread() const { return m_ma2Thread.get(); }
    krMA3ReceiveThread* GetMA3ReceiveThread() const { return m_ma3Thread.get(); }
    // The MA-Net listeners, made with the services; null once left behind.
    krMA2Socket* GetMA2Socket() const { return m_ma2Socket.get(); }
    krMA3Socket* GetMA3Socket() const { return m_ma3Socket.get(); }
    krZYRNetTakeOverThread* GetTakeOverThread() const { return m_takeOverThread.get(); }

private:
    // Declared in the order of their making: the threads are deleted before what they use.
    std::unique_ptr<krZyrnetSocket> m_zyrnetSocket;
    std::unique_ptr<krArtNetSocket> m_artNetSocket;
    std::unique_ptr<krArtNetReceiveThread> m_artNetThread;
    std::unique_ptr<krAcnSocket> m_acnSocket;
    std::unique_ptr<krACNReceiveThread> m_acnThread;
    std::unique_ptr<krShownetSocket> m_shownetSocket;
    std::unique_ptr<krShownetReceiveThread> m_shownetThread;
    std::unique_ptr<krMA2Socket> m_ma2Socket;
    std::unique_ptr<krMA2ReceiveThread> m_ma2Thread;
    std::unique_ptr<krMA3Socket> m_ma3Socket;
    std::unique_ptr<krMA3ReceiveThread> m_ma3Thread;
    std::unique_ptr<krZyrNetSocketSender> m_takeOverSender;
    std::unique_ptr<krZYRNetTakeOverThread> m_takeOverThread;
    wxEvtHandler* m_owner;
};
