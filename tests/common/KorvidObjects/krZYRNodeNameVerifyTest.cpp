#include "FakeZyrDevice.h"
#include "ScopedCType.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrDeviceLink.h"
#include "ZyrNodeTestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrProgramGlobal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::ScopedCType;
using krTest::TestZyrNode;

// A device that holds what the node programmed: it answers the global request with the
// node's own global record and each port request with the port's own program record.
class krZYRNodeNameVerifyTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        krTest::UniverseShow::SetUp();
        krNetworkInterfaces::Set({krTest::ZyrDeviceLink::kProgramIp}, {0xFF000000});
        g_UpdatePropList = &updateList;
        ASSERT_TRUE(device.IsOk());
        ASSERT_TRUE(link.IsBound());
        link.prepare = [this](const Bytes& request) { return Answer(request); };
        node.SetZyrNetSender(&link);
        node.SetIPAddress(device.GetAddress());
    }

    void TearDown() override
    {
        node.ClearUpdatePropList();
        g_UpdatePropList = nullptr;
        g_ProgramNodePopupShown = false;
        krNetworkInterfaces::Clear();
        krTest::PumpEvents();
        krTest::UniverseShow::TearDown();
    }

    bool Answer(const Bytes& request)
    {
        const uint8_t opcode = request[krZyrNet::kOpcodeOffset];
        Bytes reply(krPortRecord::kMaxLength, 0);
        if (opcode == krZyrNet::kOpReadGlobal)
        {
            reply.resize(tZyrProgramGlobal::kLength);
            node.FillGlobalPacket(reply.data());
        }
        else if (opcode == krZyrNet::kOpReadPort)
        {
            const int index = request[krPortRecord::kPort];
            krBasePortProperty* port = node.GetPort(index);
            if (!port)
                return false;
            reply.resize(static_cast<size_t>(port->FillProgramPortPacket(index, reply.data())));
            reply[krPortRecord::kPort] = request[krPortRecord::kPort];
        }
        else
            return false;
        krZyrNet::PutMagicAndVersion(reply.data());
        reply[krZyrNet::kOpcodeOffset] = opcode;
        device.SetReply(opcode, reply);
        return true;
    }

    bool NameQueued()
    {
        for (const krUpdatePropEntry* entry : updateList)
            if (entry->node == &node && entry->propertyName == node.NameProperty().GetName())
                return true;
        return false;
    }

    krUpdatePropList updateList;
    krTest::FakeZyrDevice device;
    krTest::ZyrDeviceLink link{device};
    TestZyrNode node;
};

// The name was compared with the whole "Name" value, untrimmed, while the device holds what
// the program packet carries: the name cut to whole characters within 16 bytes, and read back
// without its outer blanks. A node programmed with such a name never verified equal and asked
// to be programmed again after every verify.
TEST_F(krZYRNodeNameVerifyTest, ProgrammedNameVerifiesEqual)
{
    struct Case
    {
        const char* locale;
        wxString name;
    };
    const wxString e = wxString::FromUTF8("\xC3\xA9");  // é, two bytes in UTF-8
    const wxString ue = wxString::FromUTF8("\xC3\xBC"); // ü, two bytes in UTF-8
    const Case cases[] = {
        {"C", "Stage Left"},
        {"C", "  Stage Left  "},
        {"C.UTF-8", " Stage Left "},
        // 17 bytes: the last character does not fit.
        {"C.UTF-8", "B" + ue + "hne links vorn"},
        // 24 bytes: eight characters fit.
        {"C.UTF-8", wxString(e[0], 12)},
        // The cut leaves blanks at the end, which the device's name drops.
        {"C.UTF-8", "Truss A        " + e},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.locale) + " '" + c.name.utf8_string() + "'");
        ScopedCType locale(c.locale);
        ASSERT_TRUE(locale.IsOk());
        node.NameProperty().SetValue(c.name);
        ASSERT_EQ(node.NameProperty().GetValue(), c.name);
        node.SetModified(false);
        node.Verify();
        link.Exchange(node);
        ASSERT_EQ(node.GetOperation(), krZYR_OP_IDLE);
        EXPECT_FALSE(NameQueued());
        EXPECT_FALSE(node.IsModified());
        node.ClearUpdatePropList();
    }
}

// The same comparison still tells a name the device does not hold.
TEST_F(krZYRNodeNameVerifyTest, OtherNameOnTheDeviceDiffers)
{
    ScopedCType locale("C.UTF-8");
    ASSERT_TRUE(locale.IsOk());
    node.NameProperty().SetValue("Stage Left");
    link.prepare = [this](const Bytes& request) {
        const bool answered = Answer(request);
        if (request[krZyrNet::kOpcodeOffset] == krZyrNet::kOpReadGlobal)
        {
            Bytes reply(tZyrProgramGlobal::kLength, 0);
            node.FillGlobalPacket(reply.data());
            krZyrNet::PutMagicAndVersion(reply.data());
            reply[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadGlobal;
            reply[tZyrProgramGlobal::kName + 6] = 'R';
            device.SetReply(krZyrNet::kOpReadGlobal, reply);
        }
        return answered;
    };
    node.Verify();
    link.Exchange(node);
    ASSERT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_TRUE(NameQueued());
    EXPECT_TRUE(node.IsModified());
}
} // namespace
