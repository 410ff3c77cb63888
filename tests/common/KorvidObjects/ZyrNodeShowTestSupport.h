#pragma once

#include "NodeServicesDouble.h"
#include "SteppedClock.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrNetRecorder.h"
#include "ZyrNodeTestSupport.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krNetworkItemFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A node in a show, its dialogs opening as the main window opens them, and the settings globals it
// changes put back after each test.
namespace zyrNodeTest
{
using krTest::TestZyrNode;
// RDM requests as ZyrNetRecorder::RdmRequests lists them.
using Requests = std::vector<std::string>;

const unsigned int kUnreachableIp = krNetworkItem::IPStringToUInt32("192.0.2.7");

class krZYRNodeTest : public krTest::UniverseShow
{
protected:
    // The node's dialogs open as the main window opens them.
    krTest::NodeServicesDouble nodeServices{true};

    void TearDown() override
    {
        g_YesToAllActive = -1;
        g_ProgramNodePopupShown = false;
        g_Password.clear();
        g_GlobalRDMEnabled = false;
        g_RdmMode = 0;
        g_UseQRRDMAddress = false;
        krNetworkItemFactory::Clear();
        krTest::PumpEvents();
        krTest::UniverseShow::TearDown();
    }

    static void Tick(krZYRNode& node, int elapsedMs, int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            krTest::NodeClock().Advance(elapsedMs);
            node.HandleTimer(elapsedMs);
        }
    }

    // Online, heard as "Node" from an address no local interface reaches.
    static void PutOnline(krZYRNode& node)
    {
        node.SetStatus(krITEM_ONLINE);
        node.UpdateSender(kUnreachableIp, "Node", 1);
    }

    // The program pop-up the node has open, or null.
    static wxDialog* PopUp(krZYRNode& node)
    {
        return node.GetDialogHandler().GetDlgById(krZYR_DIALOG_PROGRAM_POPUP);
    }
};
} // namespace zyrNodeTest
