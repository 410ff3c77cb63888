/*
 * Checks the three kinds of port property, bidirectional, output and input, mostly as members of a
 * TestZyrNode. Two fixture helpers point the universe fields of a port at distinct sACN universes,
 * which subscribes the owning node to them. The tests then change settings through the live
 * reference from GetSettings, call Init again or delete the node, and look at the port, at the
 * node or at the universes in the shared pool. Other tests cover defaults, lookup by name,
 * creation by class name and the answers each output or input mode gives about a universe.
 */
#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "PortTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
using krTest::TestZyrNode;

// The helpers use universes 1 to 6 and 11 to 15, and the tests add 21 for the input port. As no
// number is used twice, the count of universes holding the node equals the count of fields set.
class krPortKindsTest : public krTest::PortShow
{
protected:
    // The settings must be held by reference, because SetUniverseValueFromString is handed the
    // port's own field to fill; with a copy the port would still name no universe.
    void SubscribeAllBidirectional(TestZyrNode& node)
    {
        krBidirectionalPortProperty& port = node.bidirectional;
        krBidirectionalSettings& s = port.GetSettings();
        port.SetUniverseValueFromString("s1", s.input);
        port.SetUniverseValueFromString("s2", s.primary);
        port.SetUniverseValueFromString("s3", s.secondary);
        port.SetUniverseValueFromString("s4", s.tertiary);
        port.SetUniverseValueFromString("s5", s.resend);
        port.SetUniverseValueFromString("s6", s.flex);
    }

    // Sets five fields, one less than the bidirectional helper, since these settings have no input
    // universe.
    void SubscribeAllOutput(TestZyrNode& node)
    {
        krOutputPortProperty& port = node.output;
        krOutputPortSettings& s = port.GetSettings();
        port.SetUniverseValueFromString("s11", s.primary);
        port.SetUniverseValueFromString("s12", s.secondary);
        port.SetUniverseValueFromString("s13", s.tertiary);
        port.SetUniverseValueFromString("s14", s.resend);
        port.SetUniverseValueFromString("s15", s.flex);
    }
};

TEST_F(krPortKindsTest, BoundBidirectionalPortHasItsDefaults)
{
    TestZyrNode node;
    krBidirectionalPortProperty& port = node.bidirectional;
    const krBidirectionalSettings& s = port.GetSettings();
    EXPECT_EQ(port.GetPortName(), "Port 1");
    EXPECT_EQ(port.GetLabel(), "Port 1");
    EXPECT_EQ(port.GetGeneration(), TestZyrNode::kGeneration);
    EXPECT_EQ(port.GetPacketPortNr(), 0);
    // Take-over is allowed, but a Disabled port is never taken over.
    EXPECT_FALSE(port.CanTakeOver());
    EXPECT_EQ(port.GetPortClass(), krPORT_CLASS_BIDIRECTIONAL);
    EXPECT_EQ(port.GetOwnerObject(), &node);
    EXPECT_TRUE(port.HasFlag(gxPROP_TELL_OWNER));
    EXPECT_EQ(s.type, krPORT_TYPE_DISABLED);
    EXPECT_EQ(s.serialProtocol, 0);
    EXPECT_EQ(s.inputMode, krINPUT_MODE_DISABLED);
    EXPECT_EQ(s.priority, 100);
    EXPECT_EQ(s.serialLedMode, 2);
    EXPECT_EQ(s.statusLedMode, 3);
    EXPECT_EQ(s.statusLedAddress, 1);
    EXPECT_EQ(s.statusLedColour, *wxBLACK);
    EXPECT_EQ(s.unicastIp, "0.0.0.0");
    EXPECT_EQ(s.output.flexChannel, 1);
    EXPECT_EQ(s.output.rate, 0);
    EXPECT_EQ(s.output.hold, 0);
    // A universe field that names nothing holds -1 for both number and type.
    for (const krPortUniverse* u :
         {&s.input, &s.primary, &s.secondary, &s.tertiary, &s.resend, &s.flex})
        EXPECT_TRUE(u->Is(-1, -1));
    // The primary table maps each channel to itself, so every index is compared; a table filled
    // with one constant would agree at a single index only.
    for (int i = 0; i < krBasePortProperty::kChannels; ++i)
    {
        EXPECT_EQ(port.GetPrimaryPt()[i], i);
        EXPECT_EQ(port.GetSecondaryPt()[i], 512);
        EXPECT_EQ(port.GetTertiaryPt()[i], 512);
        EXPECT_EQ(port.GetMergeModePt()[i], 0);
    }
    // An assertion that stops the test, because the labels below are fetched by index and 22 is
    // the last of 23.
    ASSERT_EQ(port.GetChildrenCount(), 23u);
    EXPECT_EQ(port.GetSubLabel(0), "Type");
    EXPECT_EQ(port.GetSubLabel(6), "Primary");
    EXPECT_EQ(port.GetSubLabel(16), "Serial Protcol");
    EXPECT_EQ(port.GetSubLabel(22), "Alias");
}

TEST_F(krPortKindsTest, InitRestoresSettingsButKeepsCapabilityFlagsAndRdmMode)
{
    TestZyrNode node;
    node.EnableTarvelVisionNet(true);
    node.EnablePortLEDs(true);
    node.EnableSerialLEDs(true);
    node.EnableRedundantDMX(true);
    krBidirectionalPortProperty& port = node.bidirectional;
    port.SetRdmMode(2);
    // This reference is taken before Init and read after it, so the test also relies on Init
    // resetting the settings in place.
    krBidirectionalSettings& s = port.GetSettings();
    s.type = krPORT_TYPE_OUTPUT;
    s.alias = "Front";
    s.priority = 7;
    s.output.outputMode = krOUTPUT_SOFTPATCH;
    // Both table entries differ from their defaults, 3 and 512, so the checks after Init can tell
    // a reset table from an untouched one.
    s.output.primaryTable[3] = 600;
    s.output.secondaryTable[0] = 1;
    s.unicastIp = "10.0.0.9";

    // Generation 3 comes from this call, whereas the capability flags and the RDM mode are not
    // among the arguments and have to survive it.
    port.Init(&node, "Port 1", wxPG_LABEL, 3, gxPROP_TELL_OWNER, true, 0);
    EXPECT_EQ(s.type, krPORT_TYPE_DISABLED);
    EXPECT_EQ(s.alias, "");
    EXPECT_EQ(s.priority, 100);
    EXPECT_EQ(s.output.outputMode, krOUTPUT_DISABLED);
    EXPECT_EQ(s.output.primaryTable[3], 3);
    EXPECT_EQ(s.output.secondaryTable[0], 512);
    EXPECT_EQ(s.unicastIp, "0.0.0.0");
    EXPECT_EQ(port.GetGeneration(), 3);
    EXPECT_TRUE(port.HasVisionNet());
    EXPECT_TRUE(port.HasPortLEDs());
    EXPECT_TRUE(port.HasSerialLEDs());
    EXPECT_TRUE(port.HasRedundantDMX());
    EXPECT_EQ(port.GetRdmMode(), 2);
}

TEST_F(krPortKindsTest, NodeFindsPortsAndTheirSubValuesByName)
{
    TestZyrNode node;
    // Inside a node the name is "Port" followed by the port name. A port constructed directly, as
    // in FullConstructorsBindInOneStep, carries its bare label instead.
    EXPECT_EQ(node.bidirectional.GetName(), "PortPort 1");
    // A path to a sub-value yields the port that holds it, not a separate property, and an unknown
    // sub-value yields null rather than the port.
    EXPECT_EQ(node.FindPropertyByName("PortPort 1.Primary"), &node.bidirectional);
    EXPECT_EQ(node.FindPropertyByName("PortOutput 1.Hold"), &node.output);
    EXPECT_EQ(node.FindPropertyByName("PortInput 1.Mode"), &node.input);
    EXPECT_EQ(node.FindPropertyByName("PortPort 1.Nothing"), nullptr);
    EXPECT_EQ(node.bidirectional.GetCategory(), "Port");
}

TEST_F(krPortKindsTest, PortsAreCreatedByClassName)
{
    struct Case
    {
        const char* className;
        int portClass;
        int rdmMode;
    };
    // Must be set before the objects are created: the bidirectional and output ports pick up this
    // mode on construction, while an input port reports -1 whatever the value.
    g_RdmMode = 1;
    const Case cases[] = {
        {"krBidirectionalPortProperty", krPORT_CLASS_BIDIRECTIONAL, 1},
        {"krOutputPortProperty", krPORT_CLASS_OUTPUT, 1},
        {"krInputPortProperty", krPORT_CLASS_INPUT, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        // The caller owns the created object, hence the unique_ptr. An unregistered class name
        // gives null, which the cast passes on to the assertion below.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(c.className));
        auto* port = dynamic_cast<krBasePortProperty*>(object.get());
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->GetPortClass(), c.portClass);
        EXPECT_EQ(port->GetRdmMode(), c.rdmMode);
        // No Init has run on these objects, so they have no owner yet.
        EXPECT_EQ(port->GetOwnerObject(), nullptr);
        EXPECT_TRUE(port->GetClassInfo()->IsKindOf(wxCLASSINFO(gxObject)));
    }
}

TEST_F(krPortKindsTest, FullConstructorsBindInOneStep)
{
    // Declared before the ports so that it is destroyed after them, as they keep a pointer to it.
    TestZyrNode node;
    krBidirectionalPortProperty bidirectional(&node, "Port 7", wxPG_LABEL, 3, gxPROP_TELL_OWNER,
                                              true, 6);
    // The separate label shows which text goes where: GetName returns "Merge" and GetPortName
    // returns "Merge 1". With wxPG_LABEL both are the same.
    krOutputPortProperty output(&node, "Merge 1", "Merge", 1, 0, false, 2);
    // This constructor takes no packet port number or take-over flag, so the table below expects
    // -1 and false.
    krInputPortProperty input(&node, "Port 9", wxPG_LABEL, 2, gxPROP_TELL_OWNER);
    // A bidirectional port can be taken over only as an output.
    bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
    struct Case
    {
        krBasePortProperty* port;
        const char* name;
        int generation;
        int packetPortNr;
        bool takeOver;
        int portClass;
    };
    const Case cases[] = {
        {&bidirectional, "Port 7", 3, 6, true, krPORT_CLASS_BIDIRECTIONAL},
        {&output, "Merge", 1, 2, false, krPORT_CLASS_OUTPUT},
        {&input, "Port 9", 2, -1, false, krPORT_CLASS_INPUT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.port->GetOwnerObject(), &node);
        EXPECT_EQ(c.port->GetName(), c.name);
        EXPECT_EQ(c.port->GetGeneration(), c.generation);
        EXPECT_EQ(c.port->GetPacketPortNr(), c.packetPortNr);
        EXPECT_EQ(c.port->CanTakeOver(), c.takeOver);
        EXPECT_EQ(c.port->GetPortClass(), c.portClass);
    }
    EXPECT_EQ(bidirectional.GetPortName(), "Port 7");
    EXPECT_EQ(output.GetPortName(), "Merge 1");
    EXPECT_EQ(input.GetPortName(), "Port 9");
    EXPECT_EQ(input.GetRdmMode(), -1);
}

// The flex universe subscribed when a show loads used to stay subscribed after the port was
// gone, so the universe kept a pointer to the deleted node.
TEST_F(krPortKindsTest, DeletedNodeLeavesEveryUniverseOfItsPorts)
{
    auto node = std::make_unique<TestZyrNode>();
    SubscribeAllBidirectional(*node);
    SubscribeAllOutput(*node);
    node->input.SetUniverseValueFromString("s21", node->input.GetSettings().universe);
    // Kept only to be compared with the subscribers' addresses; after the reset it must not be
    // dereferenced.
    const void* address = node.get();
    // 6 bidirectional, 5 output and 1 input universe make 12. Without this check, the zero after
    // deletion could also mean that nothing was ever subscribed.
    ASSERT_EQ(UniversesHolding(address), 12u);

    node.reset();
    EXPECT_EQ(UniversesHolding(address), 0u);
    // A later notice of each universe reaches only live subscribers.
    gxObjectWithProperties other;
    for (gxObjectWithProperties* item : *pool.GetPool())
        if (auto* universe = wxDynamicCast(item, krUniverse))
        {
            universe->Subscribe(&other, true);
            // Taken off again at once, so no universe still lists the local object when it goes
            // out of scope.
            universe->UnSubscribe(&other, true);
        }
    // Runs pending events while the local subscriber is still alive.
    krTest::PumpEvents();
}

// Init of a bound port used to reset the universes without unsubscribing, leaving the node
// subscribed to universes its port no longer named.
TEST_F(krPortKindsTest, InitAgainLeavesTheUniversesThePortNamed)
{
    TestZyrNode node;
    SubscribeAllBidirectional(node);
    SubscribeAllOutput(node);
    node.input.SetUniverseValueFromString("s21", node.input.GetSettings().universe);
    ASSERT_EQ(UniversesHolding(&node), 12u);

    node.bidirectional.Init(&node, "Port 1", wxPG_LABEL, 2, gxPROP_TELL_OWNER, true, 0);
    // Each Init may drop only its own port's universes: 12 - 6 leaves 6, then 6 - 5 leaves 1, then
    // the input port's one goes.
    EXPECT_EQ(UniversesHolding(&node), 6u);
    node.output.Init(&node, "Output 1", wxPG_LABEL, 2, gxPROP_TELL_OWNER, true, 1);
    EXPECT_EQ(UniversesHolding(&node), 1u);
    node.input.Init(&node, "Input 1", wxPG_LABEL, 2, gxPROP_TELL_OWNER);
    EXPECT_EQ(UniversesHolding(&node), 0u);
}

TEST_F(krPortKindsTest, OutputPortUsesUniversesByMode)
{
    struct Case
    {
        int mode;
        int primaryUse;
        bool configured;
        bool softPatched;
    };
    const Case cases[] = {
        {krOUTPUT_DISABLED, 0, false, false},   {krOUTPUT_OUT_ZERO, 0, true, false},
        {krOUTPUT_SINGLE, 3, true, false},      {krOUTPUT_PRIORITY, 4, true, false},
        {krOUTPUT_HTP, 4, true, false},         {krOUTPUT_LTP, 4, true, false},
        {krOUTPUT_DUAL_CUSTOM, 4, true, false}, {krOUTPUT_SOFTPATCH, 4, true, true},
    };
    TestZyrNode node;
    krOutputPortProperty& port = node.output;
    // Done once, outside the loop, so that only the output mode changes between the cases.
    SubscribeAllOutput(node);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        port.GetSettings().output.outputMode = c.mode;
        EXPECT_EQ(port.UsesUniverse(11, krUNIVERSE_SACN), c.primaryUse);
        // The comparison relies on the order of the mode constants: Disabled, Out Zero and Single
        // lie below Priority, and the modes that merge several universes start at it.
        EXPECT_EQ(port.UsesUniverse(12, krUNIVERSE_SACN), c.mode >= krOUTPUT_PRIORITY ? 4 : 0);
        EXPECT_EQ(port.UsesUniverse(13, krUNIVERSE_SACN), c.mode >= krOUTPUT_PRIORITY ? 4 : 0);
        // The resend universe counts as used in every mode, even Disabled, while the flex universe
        // gives 0 throughout.
        EXPECT_EQ(port.UsesUniverse(14, krUNIVERSE_SACN), 1);
        EXPECT_EQ(port.UsesUniverse(15, krUNIVERSE_SACN), 0);
        // Number and type must both match, so Art-Net 11 is not the port's sACN 11.
        EXPECT_EQ(port.UsesUniverse(11, krUNIVERSE_ARTNET), 0);
        EXPECT_EQ(port.IsConfigured(), c.configured);
        EXPECT_EQ(port.IsSoftPatched(), c.softPatched);
        EXPECT_TRUE(port.IsOutput());
    }
    // Out Zero with the primary universe also the resend universe.
    port.GetSettings().output.outputMode = krOUTPUT_OUT_ZERO;
    // Moves resend from 14 to 11. Out Zero gives the primary field no use, so the 1 expected next
    // comes from resend alone.
    port.SetUniverseValueFromString("s11", port.GetSettings().resend);
    EXPECT_EQ(port.UsesUniverse(11, krUNIVERSE_SACN), 1);
    EXPECT_EQ(node.UsesUniverse(11, krUNIVERSE_SACN), 1);
}

TEST_F(krPortKindsTest, OutputPortFindsItsOutputUniversesInThePool)
{
    TestZyrNode node;
    krOutputPortProperty& port = node.output;
    EXPECT_EQ(port.GetOutputUniverse(0), nullptr);
    SubscribeAllOutput(node);
    // Indexes 0 to 2 stand for primary, secondary and tertiary. Index 3 gives null although resend
    // and flex are set, so those two cannot be reached this way.
    EXPECT_EQ(port.GetOutputUniverse(0), krUniverse::FindUniverse(11, krUNIVERSE_SACN));
    EXPECT_EQ(port.GetOutputUniverse(2), krUniverse::FindUniverse(13, krUNIVERSE_SACN));
    EXPECT_EQ(port.GetOutputUniverse(3), nullptr);
    EXPECT_EQ(port.GetOutputUniverse(-1), nullptr);
    EXPECT_EQ(port.GetPortClass(), krPORT_CLASS_OUTPUT);
    EXPECT_EQ(port.GetChildrenCount(), 11u);
    EXPECT_EQ(port.GetSubLabel(10), "Alias");
}

TEST_F(krPortKindsTest, InputPortUsesItsUniverseByMode)
{
    TestZyrNode node;
    krInputPortProperty& port = node.input;
    EXPECT_EQ(port.GetSettings().inputMode, krINPUT_PORT_DISABLED);
    EXPECT_EQ(port.GetSettings().priority, 100);
    EXPECT_TRUE(port.GetSettings().universe.Is(-1, -1));
    EXPECT_EQ(port.GetRdmMode(), -1);
    EXPECT_FALSE(port.CanTakeOver());
    EXPECT_FALSE(port.IsOutput());
    EXPECT_FALSE(port.IsSoftPatched());
    // An input port has no patch table, so callers that handle any kind of port must expect null
    // here.
    EXPECT_EQ(port.GetPrimaryPt(), nullptr);
    port.SetUniverseValueFromString("s21", port.GetSettings().universe);

    // Indexed by mode + 1 because Disabled is -1: Disabled reads 0, Normal (0) reads 1 and Backup
    // (1) reads 2.
    const int uses[] = {0, 1, 2};
    for (int mode = krINPUT_PORT_DISABLED; mode <= krINPUT_PORT_BACKUP; ++mode)
    {
        SCOPED_TRACE(mode);
        port.GetSettings().inputMode = mode;
        EXPECT_EQ(port.UsesUniverse(21, krUNIVERSE_SACN), uses[mode + 1]);
        EXPECT_EQ(port.UsesUniverse(22, krUNIVERSE_SACN), 0);
        EXPECT_EQ(port.IsConfigured(), mode != krINPUT_PORT_DISABLED);
    }
    ASSERT_EQ(port.GetChildrenCount(), 4u);
    EXPECT_EQ(port.GetSubLabel(0), "Mode");
}
} // namespace
