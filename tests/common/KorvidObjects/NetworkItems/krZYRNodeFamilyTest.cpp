/*
 * Checks what three node families settle for the models derived from them: generation, flags,
 * macros, the global record and the handling of replies. FamilyModel stands in for a real model by
 * adding up to two ports to a family, and MakeModel picks the family by number for table-driven
 * tests. Packets travel over a loop-back link to a fake device, whose recorded requests are
 * compared with the expected bytes. The softpatch generation is a global that has to be set before
 * a model is built, because the second and third family read it in their constructors.
 */
#include "../ZyrNetRecorder.h"
#include "../ZyrNodeProgramTestSupport.h"
#include "FakeZyrDevice.h"
#include "NodeModelTestSupport.h"
#include "TestSupport.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRNodeV1.h"
#include "KorvidObjects/NetworkItems/krZYRNodeV2.h"
#include "KorvidObjects/NetworkItems/krZYRNodeV3.h"
#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/Tlv.h"

#include <wx/propgrid/propgriddefs.h>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using nodeModelTest::RecordingSwitch;
using programTest::Bytes;
using programTest::Heard;

// Serves as the sender's address where a test hands a packet to the node directly.
const unsigned int kDeviceIp = krTest::FakeZyrDevice::kAddress;
constexpr size_t kBaseLength = 90;
// Length of the third family's global record. It extends the base record and has the two
// intensities at bytes 94 and 95.
constexpr size_t kLongLength = 222;

// A model of a family, built as the models are: the family constructor, the port members, the
// Item Type and device code, each port bound with the node's generation and added in port
// order, then the port table.
template <class Family>
class FamilyModel : public Family
{
public:
    static constexpr int kMaxPorts = 2;

    // The count must not exceed kMaxPorts, the size of the array. With 0 the node has no ports, so
    // a programming run or a read is over after the global record.
    explicit FamilyModel(int portCount = kMaxPorts)
    {
        this->m_itemType.SetValue("ZYR Korvid testnode");
        this->SetDeviceCode(0x77);
        for (int i = 0; i < portCount; ++i)
        {
            // The family constructor has already run at this point, so the generation read here is
            // the settled one and each port is bound to it.
            ports[i].Init(this, wxString::Format("Port %d", i + 1), wxPG_LABEL,
                          static_cast<int>(this->m_nodeGeneration.GetValue()), gxPROP_TELL_OWNER,
                          true, i);
            // The node keeps the address of this array element, as GetPort(0) == &ports[0] shows
            // later, so a model has to stay where it was built.
            this->AddProperty(&ports[i]);
        }
        this->FillPortList("");
    }

    std::array<krBidirectionalPortProperty, kMaxPorts> ports;
};

using ModelV1 = FamilyModel<krZYRNodeV1>;
using ModelV2 = FamilyModel<krZYRNodeV2>;
using ModelV3 = FamilyModel<krZYRNodeV3>;

// Any number other than 1 and 2 gives the third family.
std::unique_ptr<krZYRNode> MakeModel(int family, int portCount = ModelV1::kMaxPorts)
{
    switch (family)
    {
    case 1:
        return std::make_unique<ModelV1>(portCount);
    case 2:
        return std::make_unique<ModelV2>(portCount);
    default:
        return std::make_unique<ModelV3>(portCount);
    }
}

// The device is the fake one on loop-back, acknowledging every program request.
class krZYRNodeFamilyTest : public programTest::krZYRNodeProgramTest
{
protected:
    // The global settings packet as the device receives it.
    Bytes GlobalOnTheWire(krZYRNode& sender)
    {
        Connect(sender);
        krTest::StdoutCapture capture;
        sender.SendGlobal();
        device.Serve();
        // An empty result means that nothing arrived; it cannot equal an expected packet, so the
        // comparison fails cleanly.
        return device.GetRequests().empty() ? Bytes() : device.GetRequests().back();
    }

    // A third-generation global reply of length bytes with RDM, "Stage Left", lock off and
    // backlight "Always On"; the intensities as far as the length goes.
    static Bytes GlobalReply(size_t length, uint8_t backlightIntensity, uint8_t ledsIntensity)
    {
        // The length has to be at least 36, because the bytes up to 35 are written without a
        // check.
        Bytes reply(length, 0);
        const uint8_t header[] = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x21};
        std::copy(std::begin(header), std::end(header), reply.begin());
        const std::string name = "Stage Left";
        std::copy(name.begin(), name.end(), reply.begin() + 8);
        reply[25] = 0x03;
        // In this byte 1 stands for an unlocked node and 2 for a locked one, as in the packets
        // that the node sends.
        reply[34] = 1;
        reply[35] = 1;
        // Byte 94 exists from length 95 on and byte 95 from length 96 on. A 95-byte reply thus
        // carries the backlight intensity but not the one of the LEDs.
        if (length > 94)
            reply[94] = backlightIntensity;
        if (length > 95)
            reply[95] = ledsIntensity;
        return reply;
    }

    // Reads or verifies the node against the device answering reply.
    void Exchange(krZYRNode& asking, void (krZYRNode::*operation)(), const Bytes& reply)
    {
        Connect(asking);
        // Installed before the operation starts, so the device already has the reply when the
        // first request reaches it.
        link.prepare = [this, &reply](const Bytes&) {
            device.SetReply(krZyrNet::kOpReadGlobal, reply);
            return true;
        };
        krTest::StdoutCapture capture;
        (asking.*operation)();
        // The operation only starts the conversation; Exchange carries it on between node and
        // device, so results can be checked once it returns.
        link.Exchange(asking);
    }
};

TEST_F(krZYRNodeFamilyTest, FamilyConstructorsSettleGenerationFlagsAndOptions)
{
    struct Row
    {
        const char* what;
        int family;
        int softpatchGeneration;
        unsigned int generation;
        int lockFlags;
        int backlightFlags;
        int backlight;
        int generationFlags;
        unsigned int macroMask;
        bool portStatusFeedback;
        bool rdmCapable;
        const wxClassInfo* base;
    };
    const int tell = gxPROP_TELL_OWNER;
    // The first family stays at generation 1 whatever the setting says, while the other two follow
    // it. The third differs from the second by hiding its generation, offering six macros instead
    // of four (0x3F against 0xF) and having RDM and port feedback from the start.
    const Row rows[] = {
        {"first", 1, 3, 1, gxPROP_HIDDEN, gxPROP_HIDDEN, 0, gxPROP_READONLY, 0xF, false, false,
         CLASSINFO(krZYRNode)},
        {"second after setting 3", 2, 3, 3, tell, tell, 1, gxPROP_READONLY, 0xF, false, false,
         CLASSINFO(krZYRNode)},
        {"second after setting 2", 2, 2, 2, tell, tell, 1, gxPROP_READONLY, 0xF, false, false,
         CLASSINFO(krZYRNode)},
        {"third after setting 3", 3, 3, 3, tell, tell, 1, gxPROP_HIDDEN | gxPROP_NO_XML, 0x3F, true,
         true, CLASSINFO(krZYRNodeV2)},
        {"third after setting 2", 3, 2, 2, tell, tell, 1, gxPROP_HIDDEN | gxPROP_NO_XML, 0x3F, true,
         true, CLASSINFO(krZYRNodeV2)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Has to precede MakeModel: the constructor reads the setting, and the ports take their
        // generation from the node while it is being built.
        g_SoftpatchGeneration = row.softpatchGeneration;
        const std::unique_ptr<krZYRNode> model = MakeModel(row.family);
        EXPECT_EQ(model->NodeGenerationProperty().GetValue(), row.generation);
        EXPECT_EQ(model->LockProperty().GetFlags(), row.lockFlags);
        EXPECT_EQ(model->BacklightProperty().GetFlags(), row.backlightFlags);
        EXPECT_EQ(model->BacklightProperty().GetValue(), row.backlight);
        EXPECT_EQ(model->NodeGenerationProperty().GetFlags(), row.generationFlags);
        EXPECT_EQ(model->GetMacroMask(), row.macroMask);
        EXPECT_EQ(model->HasPortStatusFeedback(), row.portStatusFeedback);
        EXPECT_EQ(model->IsRdmCapable(), row.rdmCapable);
        // Tests the direct base in the wxWidgets class record, so the third family has to name the
        // second one there and not krZYRNode.
        EXPECT_EQ(model->GetClassInfo()->GetBaseClass1(), row.base);
        ASSERT_EQ(model->GetDMXPortList()->size(), 2u);
        for (krBasePortProperty* port : *model->GetDMXPortList())
            EXPECT_EQ(port->GetGeneration(), static_cast<int>(row.generation));
    }
}

TEST_F(krZYRNodeFamilyTest, ClassRecordsCreateEachFamilyByName)
{
    for (const char* name : {"krZYRNodeV1", "krZYRNodeV2", "krZYRNodeV3"})
    {
        SCOPED_TRACE(name);
        // wxCreateDynamicObject finds the class by its registered name and returns null for an
        // unknown one. The caller owns the new object, hence the unique_ptr.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->IsKindOf(CLASSINFO(krZYRNode)));
    }
    ModelV3 model;
    EXPECT_TRUE(model.IsKindOf(CLASSINFO(krZYRNodeV2)));
    // The relation goes one way: a third-family node is also a second-family node, but not the
    // reverse.
    EXPECT_FALSE(ModelV2().IsKindOf(CLASSINFO(krZYRNodeV3)));
}

TEST_F(krZYRNodeFamilyTest, IntensitiesJoinTheEndOfNodeInformation)
{
    ModelV3 model;
    const wxArrayString names = model.GetPropertiesForCategory("Node_Information");
    // The order is part of the check: the intensities come after the four properties that the
    // category already has.
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()),
              (std::vector<wxString>{"Node_InformationSoftware Version", "Node_InformationLock",
                                     "Node_InformationNode Generation", "Node_InformationBacklight",
                                     "Node_InformationBacklight Intensity",
                                     "Node_InformationLEDs Intensity"}));
    // The tags identify the values in stored TLV data, so changing them would make existing data
    // land in the wrong property.
    EXPECT_EQ(model.BacklightIntensityProperty().GetTlvTag(), 6u);
    EXPECT_EQ(model.LedsIntensityProperty().GetTlvTag(), 7u);
    // The ports still follow in their own category.
    EXPECT_EQ(model.GetPort(0), &model.ports[0]);
    // The first port has tag 1 although it was added after the intensities, so new entries in the
    // node's own category do not shift the port tags.
    EXPECT_EQ(model.ports[0].GetTlvTag(), 1u);

    for (gxEditEnumProperty* intensity :
         {&model.BacklightIntensityProperty(), &model.LedsIntensityProperty()})
    {
        SCOPED_TRACE(intensity->GetLabel());
        EXPECT_EQ(intensity->GetFlags(), gxPROP_TELL_OWNER);
        EXPECT_EQ(intensity->GetNumber(), 3);
        EXPECT_EQ(intensity->GetValue(), "Normal");
        EXPECT_EQ(intensity->GetMin(), 1);
        EXPECT_EQ(intensity->GetMax(), 5);
        const wxPGChoices& choices = intensity->GetChoices();
        ASSERT_EQ(choices.GetCount(), 3u);
        // The three labels cover 1, 3 and 5 of the range 1 to 5. The values between them are valid
        // too and are shown as digits, as the 4 below is.
        const std::pair<const char*, int> expected[] = {{"Min", 1}, {"Normal", 3}, {"Full", 5}};
        for (unsigned int i = 0; i < choices.GetCount(); ++i)
        {
            EXPECT_EQ(choices.GetLabel(i), expected[i].first);
            EXPECT_EQ(choices.GetValue(i), expected[i].second);
        }
        intensity->SetValue(4);
        EXPECT_EQ(intensity->GetValue(), "4");
    }
    EXPECT_TRUE(model.IsGlobalProperty(model.LedsIntensityProperty().GetName()));
}

TEST_F(krZYRNodeFamilyTest, IntensitiesTravelUnderTheirTlvTags)
{
    ModelV3 written;
    // 5 and 2 differ from each other and from the default 3, so swapped tags and a skipped value
    // would both be noticed.
    written.BacklightIntensityProperty().SetValue(5);
    written.LedsIntensityProperty().SetValue(2);
    Bytes items(2000, 0);
    Tlv list(items.data(), static_cast<uint32_t>(items.size()), true);
    ASSERT_TRUE(written.AddToTLV(&list, gxTLV_ALL));

    ModelV3 read;
    // The reader gets the length actually written, not the 2000 bytes of the buffer, so the zeros
    // behind the last item are not parsed as items.
    Tlv reader(items.data(), list.GetPosition());
    read.HandleTLV(&reader);
    EXPECT_EQ(read.BacklightIntensityProperty().GetNumber(), 5);
    EXPECT_EQ(read.LedsIntensityProperty().GetNumber(), 2);
}

// Every byte of the global settings packet each family sends.
TEST_F(krZYRNodeFamilyTest, GlobalPacketsByteForByte)
{
    struct Row
    {
        const char* what;
        int family;
        int softpatchGeneration;
        const char* name;
        bool rdm;
        // A hidden lock goes out as 0 even if the node is locked. A visible one is 1 when unlocked
        // and 2 when locked.
        bool hideLock;
        bool locked;
        int backlight; // 0: as the family leaves it
        // Used by the third family alone; the rows of the others hold the default 3 as a filler.
        std::array<int, 2> intensities;
        // What goes out.
        size_t length;
        uint8_t flags;
        uint8_t lock;
        uint8_t backlightByte;
    };
    // In the flags 0x01 stands for generation 3 and 0x02 for RDM. A second-family node at
    // generation 3 with RDM sends 0x03, and a third-family node at generation 2 without RDM sends
    // 0x00.
    const Row rows[] = {
        {"first generation: 16-byte name, hidden lock and backlight 0",
         1,
         3,
         "ABCDEFGHIJKLMNOP",
         false,
         false,
         true,
         0,
         {3, 3},
         kBaseLength,
         0x00,
         0,
         0},
        {"first generation asked for RDM",
         1,
         3,
         "Node",
         true,
         false,
         false,
         0,
         {3, 3},
         kBaseLength,
         0x02,
         0,
         0},
        {"second generation 2, locked, RDM",
         2,
         2,
         "Stage Left",
         true,
         false,
         true,
         4,
         {3, 3},
         kBaseLength,
         0x02,
         2,
         4},
        {"second generation 3, unlocked",
         2,
         3,
         "Node",
         false,
         false,
         false,
         6,
         {3, 3},
         kBaseLength,
         0x01,
         1,
         6},
        {"second generation with the lock hidden",
         2,
         3,
         "Node",
         true,
         true,
         true,
         2,
         {3, 3},
         kBaseLength,
         0x03,
         0,
         2},
        {"third generation",
         3,
         3,
         "Stage Right",
         true,
         false,
         false,
         2,
         {5, 2},
         kLongLength,
         0x03,
         1,
         2},
        {"third generation at generation 2 without RDM",
         3,
         2,
         "ABCDEFGHIJKLMNOP",
         false,
         false,
         true,
         5,
         {1, 4},
         kLongLength,
         0x00,
         2,
         5},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        g_SoftpatchGeneration = row.softpatchGeneration;
        const std::unique_ptr<krZYRNode> model = MakeModel(row.family);
        model->NameProperty().SetValue(row.name);
        // Set in both directions, since the third family starts with RDM and has to lose it for
        // the last row.
        model->SetRdmCapable(row.rdm);
        if (row.hideLock)
            model->LockProperty().SetFlags(gxPROP_HIDDEN);
        model->LockProperty().SetValue(row.locked);
        if (row.backlight)
            model->BacklightProperty().SetValue(row.backlight);
        // The cast gives null for the first two families, which have no intensities to set.
        if (auto* third = dynamic_cast<krZYRNodeV3*>(model.get()))
        {
            third->BacklightIntensityProperty().SetValue(row.intensities[0]);
            third->LedsIntensityProperty().SetValue(row.intensities[1]);
        }

        // Bytes 26-33, 36-93 and 96-221 stay zero.
        Bytes expected(row.length, 0);
        const uint8_t header[] = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x20};
        std::copy(std::begin(header), std::end(header), expected.begin());
        const std::string name = row.name;
        // A name of 16 letters fills bytes 8 to 23, so byte 24 is still zero before the flags.
        std::copy(name.begin(), name.end(), expected.begin() + 8);
        expected[25] = row.flags;
        expected[34] = row.lock;
        expected[35] = row.backlightByte;
        if (row.length == kLongLength)
        {
            expected[94] = static_cast<uint8_t>(row.intensities[0]);
            expected[95] = static_cast<uint8_t>(row.intensities[1]);
        }
        // Comparing the whole vectors also checks the length and the bytes that must be zero.
        EXPECT_EQ(GlobalOnTheWire(*model), expected);
    }
}

// The first generation is programmed without the password packet: the global settings first,
// then the first port, whether or not everything is to be programmed.
TEST_F(krZYRNodeFamilyTest, FirstGenerationProgrammingStartsWithTheGlobalPacket)
{
    for (const bool all : {false, true})
    {
        SCOPED_TRACE(all);
        ModelV1 first;
        Connect(first);
        // The fake device is shared by both passes and keeps its requests, so each pass counts
        // from the number already there.
        const size_t start = device.GetRequests().size();
        ProgramAndExchange(first, all);
        EXPECT_EQ(HeardSince(start), (programTest::Heard{"20", "30 0"}));
        // Without a password packet in front, the global record is the first request of the run,
        // where other families have it second.
        EXPECT_EQ(RequestAt(start).size(), kBaseLength);
        EXPECT_EQ(first.GetOperation(), krZYR_OP_IDLE);
        EXPECT_TRUE(EntriesOf(first).empty());
    }
}

TEST_F(krZYRNodeFamilyTest, ThirdGenerationIntensityChangeSendsTheLongRecord)
{
    // Without ports the global record is the last request, so back() below is certain to be that
    // packet.
    ModelV3 model(0);
    Connect(model);
    model.LedsIntensityProperty().SetValue(1);
    model.PropertyChanged(model.LedsIntensityProperty().GetName());
    ProgramAndExchange(model, false);
    EXPECT_EQ(HeardSince(0), (Heard{"90", "20"}));
    const Bytes& global = device.GetRequests().back();
    ASSERT_EQ(global.size(), kLongLength);
    // One property was changed, but the record is sent as a whole, so the untouched backlight
    // intensity goes out with its default 3.
    EXPECT_EQ(global[94], 3);
    EXPECT_EQ(global[95], 1);
    EXPECT_EQ(model.GetOperation(), krZYR_OP_IDLE);
    EXPECT_FALSE(model.IsModified());
}

// A third-generation global reply shorter than the intensities used to be read at bytes 94
// and 95 all the same, past its end. Now it gives the base fields and leaves the intensities.
TEST_F(krZYRNodeFamilyTest, ThirdGenerationReadLimitsTheIntensitiesAndKeepsThemForAShortReply)
{
    struct Row
    {
        const char* what;
        size_t length;
        uint8_t backlightByte;
        uint8_t ledsByte;
        int backlight;
        int leds;
    };
    // Before each read the node holds 5 and 2.
    const Row rows[] = {
        {"0 and 9", kLongLength, 0, 9, 1, 5},
        {"typed values", kLongLength, 2, 4, 2, 4},
        {"the largest byte", kLongLength, 255, 1, 5, 1},
        {"up to the intensities only", 96, 1, 3, 1, 3},
        {"ending after the backlight intensity", 95, 1, 1, 5, 2},
        {"the base record", kBaseLength, 1, 1, 5, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ModelV3 model(0);
        model.NameProperty().SetValue("Old");
        model.BacklightIntensityProperty().SetValue(5);
        model.LedsIntensityProperty().SetValue(2);
        Exchange(model, &krZYRNode::Read, GlobalReply(row.length, row.backlightByte, row.ledsByte));
        EXPECT_EQ(model.GetOperation(), krZYR_OP_IDLE);
        // Even a reply of 90 bytes is accepted for the base fields, so the name changes in every
        // row.
        EXPECT_EQ(model.NameProperty().GetValue(), "Stage Left");
        EXPECT_EQ(model.BacklightIntensityProperty().GetNumber(), row.backlight);
        EXPECT_EQ(model.LedsIntensityProperty().GetNumber(), row.leds);
    }
}

// The node holds 5 and 5 while the device reports 1 and 1. That neither marks the node as modified
// nor queues anything, and the node's values are not replaced either.
TEST_F(krZYRNodeFamilyTest, ThirdGenerationVerifyNeverComparesTheIntensities)
{
    g_SoftpatchGeneration = 3;
    ModelV3 model(0);
    // The name has to match the reply, otherwise it would be queued and hide what is tested. The
    // backlight already matches, since the family starts it at 1.
    model.NameProperty().SetValue("Stage Left");
    model.BacklightIntensityProperty().SetValue(5);
    model.LedsIntensityProperty().SetValue(5);
    Exchange(model, &krZYRNode::Verify, GlobalReply(kLongLength, 1, 1));
    EXPECT_EQ(model.GetOperation(), krZYR_OP_IDLE);
    EXPECT_FALSE(model.IsModified());
    EXPECT_FALSE(model.IsPopUpPending());
    EXPECT_TRUE(EntriesOf(model).empty());
    EXPECT_EQ(model.BacklightIntensityProperty().GetNumber(), 5);
    EXPECT_EQ(model.LedsIntensityProperty().GetNumber(), 5);
}

TEST_F(krZYRNodeFamilyTest, SlaveUnitChangesReachItsSwitchFirst)
{
    ModelV3 unit;
    EXPECT_FALSE(unit.IsBuiltIn());
    EXPECT_EQ(unit.GetParentSwitch(), nullptr);
    const wxString name = unit.LedsIntensityProperty().GetName();

    // Without a parent switch the change goes straight to the unit's own list and modified mark.
    unit.PropertyChanged(name);
    EXPECT_TRUE(unit.IsModified());
    EXPECT_EQ(EntriesOf(unit), (std::vector<wxString>{name}));
    // The list and the mark are both reset, because the second half checks that the unit is still
    // unmodified at the moment its switch hears of the change.
    unit.ClearUpdatePropList();
    unit.SetModified(false);

    RecordingSwitch parent;
    // The recording switch needs the unit in order to note its modified state on each report.
    parent.unit = &unit;
    unit.SetParentSwitch(&parent);
    unit.SetBuiltIn(true);
    unit.PropertyChanged(name);
    EXPECT_EQ(parent.changes, (std::vector<wxString>{name}));
    // False means that the unit was not yet marked when the switch was told. Marking the unit
    // first would turn this into true.
    EXPECT_EQ(parent.unitModifiedFirst, (std::vector<bool>{false}));
    EXPECT_TRUE(unit.IsModified());
    EXPECT_EQ(EntriesOf(unit), (std::vector<wxString>{name}));
    EXPECT_EQ(unit.GetParentSwitch(), &parent);
    EXPECT_TRUE(unit.IsBuiltIn());
    unit.ClearUpdatePropList();
}

// The version's digits are joined without the dots and compared as one number, with the limit
// between 206 and 207. "3.1" therefore gives 31 and has no view output, while "10.0.1" gives 1001
// and has it. The first family never has the output and the third has it whatever the version
// says.
TEST_F(krZYRNodeFamilyTest, ViewOutputFollowsTheSoftwareVersion)
{
    struct Row
    {
        const char* version;
        int number;
        bool viewOutput;
    };
    // Text behind the number is ignored, as in "2.06b". A "V" without a blank after it, or a text
    // without digits, gives -1. 2147483648 is one more than INT_MAX and is held at INT_MAX.
    const Row rows[] = {
        {"V 2.07", 207, true},
        {"2.06", 206, false},
        {"2.06b", 206, false},
        {"3.1", 31, false},
        {"-", -1, false},
        {"", -1, false},
        {"V2.07", -1, false},
        {"10.0.1", 1001, true},
        // The digits used to be read without a bound and overflowed.
        {"V 99999999999999999999", INT_MAX, true},
        {"2147483648", INT_MAX, true},
    };
    ModelV2 second;
    ModelV1 first;
    ModelV3 third;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.version);
        EXPECT_EQ(krZYRNodeV2::GetVersionNumber(row.version), row.number);
        second.SoftwareVersionProperty().SetValue(row.version);
        EXPECT_EQ(second.HasViewOutput(), row.viewOutput);
        first.SoftwareVersionProperty().SetValue(row.version);
        EXPECT_FALSE(first.HasViewOutput());
        third.SoftwareVersionProperty().SetValue(row.version);
        EXPECT_TRUE(third.HasViewOutput());
    }
}

TEST_F(krZYRNodeFamilyTest, FirmwareNameIsTheLowerCaseModelWord)
{
    // The third word of the item type is taken in lower case and ends at the next blank, so
    // "cuevault X" gives "cuevault". A slash belongs to the word, and a missing third word gives
    // an empty name.
    const std::pair<const char*, const char*> rows[] = {
        {"ZYR Korvid node4", "node4"},
        {"ZYR Korvid Node8R/TG", "node8r/tg"},
        {"ZYR Korvid cuevault X", "cuevault"},
        {"ZYR Korvid ", ""},
        {"ZYR", ""},
    };
    ModelV2 model;
    for (const auto& [itemType, name] : rows)
    {
        SCOPED_TRACE(itemType);
        model.ItemTypeProperty().SetValue(itemType);
        EXPECT_EQ(model.GetFirwareDeviceName(), name);
    }
}

TEST_F(krZYRNodeFamilyTest, AvailableMacrosFollowTheMask)
{
    // The position of a name is its bit in the mask. 0x24 has bits 2 and 5 set and so selects "All
    // Ports Output" and the splitter mode.
    const wxString names[] = {
        "All Ports Disabled",      "All Ports Input", "All Ports Output",
        "Half Input, Half Output", "All Same Output", "Splitter Mode: Port 1 Input, Rest Output",
    };
    const std::pair<unsigned int, std::vector<wxString>> rows[] = {
        {0x7, {names[0], names[1], names[2]}},
        {0xF, {names[0], names[1], names[2], names[3]}},
        {0x3F, {names[0], names[1], names[2], names[3], names[4], names[5]}},
        {0x24, {names[2], names[5]}},
    };
    ModelV2 model;
    for (const auto& [mask, expected] : rows)
    {
        SCOPED_TRACE(mask);
        model.SetMacroMask(mask);
        const wxArrayString macros = model.GetAvailableMacros();
        EXPECT_EQ(std::vector<wxString>(macros.begin(), macros.end()), expected);
    }
    ModelV3 third;
    EXPECT_EQ(third.GetAvailableMacros().size(), 6u);
}

TEST_F(krZYRNodeFamilyTest, UniverseStringsOfThePortShortcuts)
{
    struct Row
    {
        int universe;
        int type;
        bool hex;
        const char* text;
    };
    // Type 0 gives "s", 1 gives "a" and 2 gives "n"; other types give an empty text. The hex
    // setting affects type 1: universe 26 is "a1a" in hex but "a27" in decimal, which counts from
    // 1. Type 0 stays decimal even with hex on.
    const Row rows[] = {
        {10, 0, true, "s10"}, {26, 1, true, "a1a"}, {26, 1, false, "a27"}, {0, 1, true, "a0"},
        {5, 2, false, "n5"},  {3, 3, true, ""},     {3, -1, true, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        g_ArtNetHex = row.hex;
        EXPECT_EQ(krZYRNode::GetUniverseString(row.universe, row.type), row.text);
    }
}

TEST_F(krZYRNodeFamilyTest, DefaultsOfTheOperationsModelsOverride)
{
    ModelV2 model;
    EXPECT_TRUE(model.CanTakeOver());
    EXPECT_EQ(model.GetUpdatePropName("Port 1"), "Port 1");
    EXPECT_TRUE(model.ValidTimeOut());
    EXPECT_FALSE(model.HasPortStatusFeedback());
    EXPECT_EQ(model.GetDMXPortList()->size(), 2u);
    // Runs from one below the first port to one past the last, so the absolute lookup has to agree
    // with GetPort outside the range as well.
    for (int n = -1; n <= 2; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(model.GetPortForAbsoluteNr(n), model.GetPort(n));
        EXPECT_EQ(model.GetPortNrFromAbsolutePortNr(n), n);
    }
    EXPECT_EQ(model.GetPortForAbsoluteNr(1), &model.ports[1]);
    EXPECT_EQ(model.GetSlaveCount(), 0);
    EXPECT_EQ(model.GetSlavePort(0, 0), nullptr);
    EXPECT_EQ(model.GetDMXPortNameString(0), "Port 1");
    // The text is made from the index plus one and does not need the port to exist: the node has
    // two ports, yet index 9 gives "Port 10".
    EXPECT_EQ(model.GetDMXPortNameString(9), "Port 10");
    EXPECT_EQ(model.FindDMXPortByName(model.ports[1].GetName()), &model.ports[1]);
    EXPECT_EQ(model.FindDMXPortByName("No such port"), nullptr);
    // There are no slaves to remove, and the node's own ports must survive the call.
    model.RemoveAllSlaves();
    EXPECT_EQ(model.GetDMXPortList()->size(), 2u);

    const wxString before = model.ports[0].GetPortConfig();
    // The family itself leaves the ports alone here; setting them is up to a model that overrides
    // SetMacro.
    model.SetMacro(1, 1, 0);
    EXPECT_EQ(model.ports[0].GetPortConfig(), before);

    EXPECT_STREQ(model.GetSVGDataStringFront(), vuRorozer4AriveZavavu::GetWarningSignSvg());
    EXPECT_EQ(model.GetSVGDataStringBack(), nullptr);
    krClickRegionList regions;
    model.FillClickRegionList(&regions);
    EXPECT_TRUE(regions.empty());

    // A packet of no known kind arriving while the node is idle changes nothing.
    krTest::ZyrNetRecorder recorder;
    // The recorder takes the place of the network, so any answer to the unknown packet would be
    // seen in Sent.
    model.SetZyrNetSender(&recorder);
    // A valid header with opcode 0x55 and two bytes of content.
    const Bytes unknown = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x55, 1, 2};
    model.ReceiveZYRNet(unknown.data(), static_cast<int>(unknown.size()), kDeviceIp);
    EXPECT_TRUE(recorder.Sent().empty());
    EXPECT_EQ(model.GetOperation(), krZYR_OP_IDLE);
    EXPECT_FALSE(model.IsModified());
}

TEST_F(krZYRNodeFamilyTest, ClickRegionTakesThePortsAliasOrLabel)
{
    ModelV2 model;
    // Port 1 gets an alias and port 2 none, which covers both sources of the region's text: the
    // alias comes first, and the label "Port 2" is the fallback.
    model.ports[0].GetSettings().alias = "Stage";
    const wxRect rect(420, 10, 60, 100);
    const krClickRegion withAlias(&model, rect, 1, &model.ports[0], krREGION_DMX_PORT, false);
    EXPECT_EQ(withAlias.text, "Stage");
    EXPECT_EQ(withAlias.rect, rect);
    EXPECT_EQ(withAlias.screenRect, wxRect());
    EXPECT_EQ(withAlias.port, &model.ports[0]);
    EXPECT_EQ(withAlias.owner, &model);
    EXPECT_FALSE(withAlias.front);
    EXPECT_EQ(withAlias.index, 1);
    EXPECT_EQ(withAlias.kind, krREGION_DMX_PORT);

    const krClickRegion withLabel(&model, rect, 2, &model.ports[1], krREGION_DMX_PORT, true);
    EXPECT_EQ(withLabel.text, "Port 2");

    krClickRegionList regions;
    // A region for the device as a whole has no port, so its text stays empty and kDeviceIndex,
    // which is 10, takes the place of a port index. The list takes ownership of the region.
    regions.Append(std::make_unique<krClickRegion>(&model, rect, krClickRegion::kDeviceIndex,
                                                   nullptr, krREGION_DEVICE, true));
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].text, "");
    EXPECT_EQ(regions[0].port, nullptr);
    EXPECT_EQ(regions[0].index, 10);
    regions.clear();
    EXPECT_TRUE(regions.empty());
}
} // namespace
