// Feeds random datagrams to every receive path that reads bytes from the network: the ZYR-Net
// dispatcher, a ZYR node (idle, reading, verifying, programming) and its TLV reassembly, the
// Art-Net and sACN receive steps, the ArtPollReply reader, and another maker's Art-Net node with
// its RDM devices (tables of devices, ArtRdm, and RDM replies from a device it lists). The first
// input byte chooses the path, the rest is the datagram. Nothing here opens a window, so wxWidgets
// starts without a display; run it in a private network namespace (the ZYR-Net socket binds its
// port and nodes may answer).
#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krInputPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krArtPollReply.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseServices.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxPool.h"
#include "Socket/krACNReceiveThread.h"
#include "Socket/krAcnSocket.h"
#include "Socket/krArtNetReceiveThread.h"
#include "Socket/krArtNetSocket.h"
#include "KorvidObjects/krZyrNetSender.h"
#include "Socket/krZyrnetSocket.h"
#include "FuzzStart.h"

#include <wx/app.h>
#include <wx/propgrid/propgriddefs.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace
{
constexpr unsigned int kNodeAddress = 0x0A000005;       // 10.0.0.5: the node in the show
constexpr unsigned int kStrangerAddress = 0x0A000009;   // 10.0.0.9: no item of the show
constexpr unsigned int kArtNetNodeAddress = 0x0A000006; // 10.0.0.6: another maker's node
constexpr unsigned int kLocalAddress = 0x0A000001;      // 10.0.0.1/8: the node is reachable
constexpr int kZyrnetEventId = 5001;
constexpr size_t kLargestDatagram = krZyrnetSocket::kBufferSize;
// The Art-Net node's RDM devices: the first two stay for the whole run; those the tables add are
// deleted again after each input.
constexpr size_t kKeptRdmDevices = 2;
// clang-format off
const uint8_t kArtTodData[] = {
    'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x81, 0, 14, // ID, OpTodData, ProtVer
    1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2,                      // RdmVer .. Address
    0, 2, 0, 2,                                              // UidTotal, BlockCount, UidCount
    0x7A, 0x70, 0, 0, 0, 1,
    0x7A, 0x70, 0, 0, 0, 2,
};
const uint8_t kArtRdmHeader[] = {
    'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x83, 0, 14, // ID, OpRdm, ProtVer
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2,                      // RdmVer .. Address
};
// clang-format on
// Where the source UID lies in an RDM message without its start code.
constexpr size_t kSourceUidOffset = 8;

// Where the node's requests go: nowhere, so each stays pending for the next datagram.
class DiscardingSender : public krZyrNetSender
{
public:
    bool Send(const void*, int, unsigned int) override { return true; }
};

// A node with one port of each kind, bound and added in port order as the device models do.
class FuzzZyrNode : public krZYRNode
{
public:
    static constexpr int kGeneration = 2;

    FuzzZyrNode()
    {
        m_itemType.SetValue("Fuzz ZYR Node");
        m_bidirectional.Init(this, "Port 1", wxPG_LABEL, kGeneration, gxPROP_TELL_OWNER, true, 0);
        AddProperty(&m_bidirectional);
        m_output.Init(this, "Output 1", wxPG_LABEL, kGeneration, gxPROP_TELL_OWNER, true, 1);
        AddProperty(&m_output);
        m_input.Init(this, "Input 1", wxPG_LABEL, kGeneration, gxPROP_TELL_OWNER);
        AddProperty(&m_input);
        FillPortList("Port");
    }

private:
    krBidirectionalPortProperty m_bidirectional;
    krOutputPortProperty m_output;
    krInputPortProperty m_input;
};

// What universes ask of the main window; nothing to do without one.
class QuietUniverseServices : public krUniverseServices
{
public:
    void JoinAcnUniverse(unsigned int) override {}
    void LeaveAcnUniverse(unsigned int) override {}
    void PlaceNewObject(gxCanvasObjectWithProperties*) override {}
    void SendUniverseInfo() override {}
    void ForgetReceiveLookup(int type, krUniverse* universe) override
    {
        krUniverseReceiveThread* thread = artNetThread;
        if (type == krUNIVERSE_SACN)
            thread = acnThread;
        if (thread)
            thread->RemoveLUTEntry(universe);
    }
    void ControlUniverseUsingString(krUniverse*, const wxString&) override {}

    krArtNetReceiveThread* artNetThread = nullptr;
    krACNReceiveThread* acnThread = nullptr;
};

// The show every input goes to: a pool holding the node, two Art-Net universes and an sACN
// universe, the ZYR-Net socket that dispatches to it and Art-Net and sACN receive threads that
// are never started.
// It lives for the whole run.
struct Show
{
    Show()
    {
        g_Pool = &pool;
        g_UniverseList = &universes;
        g_UniverseServices = &services;
        g_UpdatePropList = &updateList;
        services.artNetThread = &artNetThread;
        services.acnThread = &acnThread;
        node = new FuzzZyrNode;
        krNetworkInterfaces::Set({kLocalAddress}, {0xFF000000});
        node->SetIPAddress(kNodeAddress);
        node->SetZyrNetSender(&sender);
        node->IDProperty().SetValue(1285);
        pool.PushBack(node, true, false);
        krUniverse::GetUniverse(0, krUNIVERSE_ARTNET);
        krUniverse::GetUniverse(1, krUNIVERSE_ARTNET);
        krUniverse::GetUniverse(1, krUNIVERSE_SACN);
        artNetNode = new krNetworkItem;
        artNetNode->SetIPAddress(kArtNetNodeAddress);
        artNetNode->IPAddressProperty().SetValue("10.0.0.6");
        artNetNode->SetOutputPortAddress(0, 2);
        pool.PushBack(artNetNode, true, false);
        krNetworkItem::HandleArtTodData(kArtTodData, sizeof kArtTodData, kArtNetNodeAddress);
        if (!zyrnet.Init())
        {
            std::fputs("The ZYR-Net socket could not open.\n", stderr);
            std::abort();
        }
    }

    wxEvtHandler events;
    DiscardingSender sender;
    QuietUniverseServices services;
    krUpdatePropList updateList;
    gxPool pool{1000};
    krSingleTypeList universes{"Universe", &pool};
    krZyrnetSocket zyrnet{&events, kZyrnetEventId};
    krArtNetSocket artNetSocket{&events};
    krArtNetReceiveThread artNetThread{&events, &artNetSocket};
    krAcnSocket acnSocket{&events, krAcnSocket::kEventId};
    krACNReceiveThread acnThread{&events, &acnSocket};
    FuzzZyrNode* node = nullptr;
    krNetworkItem* artNetNode = nullptr;
    krZYRNode::t_TlvPacketBuffer tlvBuffer;
};

Show* g_show = nullptr;

enum class Path : uint8_t
{
    DispatchFromNode,
    DispatchFromStranger,
    Node,
    NodeRead,
    NodeVerify,
    NodeTlv,
    ArtNet,
    ArtPollReply,
    NodeProgram,
    Acn,
    ArtTodData,
    ArtRdm,
    RdmReply,
    Count
};

// The datagram as the RDM message (without start code) of an ArtRdm from the Art-Net node, in
// the name of its first device, so that the device reads it.
void FeedRdmReply(const uint8_t* message, size_t size)
{
    std::vector<uint8_t> packet(std::begin(kArtRdmHeader), std::end(kArtRdmHeader));
    packet.insert(packet.end(), message, message + size);
    const krRdmDevice* device = g_show->artNetNode->GetRDMDevices().front();
    const size_t source = sizeof kArtRdmHeader + kSourceUidOffset;
    if (packet.size() >= source + 6)
        std::copy(device->GetUID(), device->GetUID() + 6, packet.begin() + source);
    krNetworkItem::HandleArtRdm(packet.data(), packet.size(), kArtNetNodeAddress);
}

// Deletes the RDM devices the tables added beyond those the run keeps.
void DeleteAddedRdmDevices()
{
    const krRdmDeviceList devices = g_show->artNetNode->GetRDMDevices();
    for (size_t i = kKeptRdmDevices; i < devices.size(); ++i)
        g_show->pool.Remove(devices[i], false, false, true);
}

// Answers to a read or a verify: the datagram holds several, each after its length (two
// bytes, high first); the last takes what is left. Each is copied to exactly its length.
void FeedReplies(krZYRNode& node, const uint8_t* data, size_t size)
{
    while (size >= 2)
    {
        const size_t length =
            std::min({size - 2, static_cast<size_t>(data[0] << 8 | data[1]), kLargestDatagram});
        const std::vector<uint8_t> reply(data + 2, data + 2 + length);
        node.ReceiveZYRNet(reply.data(), static_cast<int>(length), kNodeAddress);
        data += 2 + length;
        size -= 2 + length;
    }
}

void Feed(Path path, const uint8_t* datagram, size_t size)
{
    Show& show = *g_show;
    const int length = static_cast<int>(size);
    switch (path)
    {
    case Path::DispatchFromNode:
        show.zyrnet.OnDatagram(datagram, length, kNodeAddress);
        break;
    case Path::DispatchFromStranger:
        show.zyrnet.OnDatagram(datagram, length, kStrangerAddress);
        break;
    case Path::Node:
        show.node->ReceiveZYRNet(datagram, length, kNodeAddress);
        break;
    case Path::NodeRead:
        show.node->Read();
        FeedReplies(*show.node, datagram, size);
        break;
    case Path::NodeVerify:
        show.node->Verify();
        FeedReplies(*show.node, datagram, size);
        break;
    case Path::NodeProgram:
        // Everything queued afresh, so that the list stays as long as the node's properties.
        show.node->ClearUpdatePropList();
        show.node->AddAllPropertiesToUpdateList();
        show.node->Program(false);
        FeedReplies(*show.node, datagram, size);
        break;
    case Path::NodeTlv:
        krZYRNode::ProcessTLVPacket(show.tlvBuffer, datagram, length);
        break;
    case Path::ArtNet:
        show.artNetThread.OnDatagram(kNodeAddress, datagram, size);
        break;
    case Path::Acn:
        show.acnThread.OnDatagram(kNodeAddress, datagram, size);
        break;
    case Path::ArtPollReply:
    {
        krArtPollReply reply;
        krArtPollReply::Unpack(datagram, size, reply);
        break;
    }
    case Path::ArtTodData:
        krNetworkItem::HandleArtTodData(datagram, size, kArtNetNodeAddress);
        DeleteAddedRdmDevices();
        break;
    case Path::ArtRdm:
        krNetworkItem::HandleArtRdm(datagram, size, kArtNetNodeAddress);
        break;
    case Path::RdmReply:
        FeedRdmReply(datagram, size);
        break;
    case Path::Count:
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv)
{
    krStartFuzzTarget((*argv)[0]);
    krSetLogObserver([](const wxString&, gxObjectWithProperties*, bool) {});
    g_show = new Show;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto path = static_cast<Path>(data[0] % static_cast<uint8_t>(Path::Count));
    // No socket hands on more than its receive buffer holds.
    const bool severalReplies = path == Path::NodeRead || path == Path::NodeVerify;
    if (!severalReplies && size > kLargestDatagram + 1)
        return -1;
    // A copy of exactly the datagram's length, so any read past it is caught.
    const std::vector<uint8_t> datagram(data + 1, data + size);
    Feed(path, datagram.data(), datagram.size());
    // What the paths posted for the user-interface thread is delivered, as the event loop would.
    wxTheApp->ProcessPendingEvents();
    return 0;
}
