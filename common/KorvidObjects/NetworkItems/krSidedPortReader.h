#pragma once

#include <cstdint>

class krZYRNode;

// The read and verify of the nodes that number their ports from 1 on the wire and report the
// input side and the output side of a port in separate replies. For a node of n ports,
// request i (0 to 2n - 1) asks for port i % n + 1, side i / n + 1 (1 input, 2 output), and its
// reply goes to the port at index i % n: all input sides first, then all output sides. No
// soft-patch block is asked for.
//
// A port reply is taken only when byte 8 names the port asked for; any other reply is dropped,
// so that the engine sends the request again. The port reads a copy of the reply whose byte 8
// is made 0-based; the received datagram is never written.
class krSidedPortReader
{
public:
    struct Rules
    {
        int portCount;
        // Replies whose side byte (byte 9) is from 1 to maxSide are applied, others passed over.
        int maxSide;
        // A read reply with the refused bit of its status byte is passed over as well.
        bool skipRefusedRead;
    };

    explicit krSidedPortReader(const Rules& rules) : m_rules(rules) {}

    // The port number and side of request index of a node with portCount ports; false for an
    // index outside the 2 x portCount requests.
    static bool GetRequest(int portCount, int index, int& number, int& side);
    // Sends request index of a node with portCount ports (10 bytes, opcode 0x31, byte 8 the
    // port number, byte 9 the side, time-out 500 ms); nothing outside the requests.
    static void SendRequest(krZYRNode& node, int portCount, int index);

    // One reply of a read (verify false) or a verify: the global settings start the port
    // requests, each port reply leads to the next request, the last one ends the operation.
    void HandleReply(krZYRNode& node, const uint8_t* packet, int length, bool verify);

private:
    void TakeGlobal(krZYRNode& node, const uint8_t* packet, int length, bool verify);
    void TakePort(krZYRNode& node, const uint8_t* packet, int length, bool verify);
    bool Applies(const uint8_t* packet, bool verify) const;
    void SendNext(krZYRNode& node, bool verify);

    Rules m_rules;
    // The request whose reply is awaited; -1 when none is.
    int m_index = -1;
    bool m_failed = false;
};
