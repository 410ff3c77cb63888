// SET replies, manufacturer-specific values decoded into text, and values given as text
// checked and sent as SET messages; message boxes are answered by the test's modal hook.
#include "RecordedResponder.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmLibDevice.h"
#include "KorvidObjects/krRdmLibDeviceLibary.h"
#include "KorvidObjects/krSettings.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"
#include "RDM/krRdmLibManSpecificParameter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace krTest::ola;
using Field = krRdmLibManSpecificParameterField;
using Bytes = std::vector<uint8_t>;

// The tests feed a krRdmDevice recorded or hand-built replies and then look at its values, its
// queue of pending packets, the log lines and the message boxes. The fixture supplies a library
// and a pool through globals, and Make brings a device to the state where its model is known.
// Record then rewrites the model's description of one parameter, so it has to come after Make.
// Reply builds the answer a test needs, and Requests turns the queue into text that can be
// compared with the expected messages. Tests that run a table of manufacturer-specific cases empty
// the pool and the library before each one.
constexpr uint8_t kDummy = 0x00;
constexpr uint8_t kMovingLight = 0x02;
constexpr uint8_t kAdvancedDimmer = 0x05;
constexpr int kDeviceInfo = 0x0060;
constexpr int kLockState = 0x0641;
// PIDs from 0x8000 upwards belong to the manufacturer-specific range of RDM, so the device needs
// the model's record to know how to read or write this one.
constexpr int kCodeVersion = 0x8001;

// Holds one call of the log observer, so that a test can check the sender and the alert flag as
// well as the text.
struct LoggedLine
{
    wxString text;
    gxObjectWithProperties* sender;
    bool alert;
};

class RdmValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_RdmLibDeviceLibrary = &library;
        g_Pool = &pool;
        g_RdmMode = 2;
        // The observer captures the fixture and appends to its list, so it must be removed before
        // the fixture is destroyed; TearDown does that.
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool alert) {
            logged.push_back({text, sender, alert});
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        // The devices leave the pool while the definition and the library are still alive, because
        // a record points to the definition without owning it.
        pool.RemoveAll(false, true, false);
    }

    // A device of the recorded responder in the pool that has answered DEVICE_INFO and
    // SUPPORTED_PARAMETERS and taken its model over; its requests taken away.
    krRdmDevice& Make(uint8_t responder)
    {
        auto* device = new krRdmDevice();
        device->SetUID(ResponderUid(responder).data());
        EXPECT_TRUE(pool.PushBack(device, false, false));
        device->HandleRDMPacket(Recorded(responder, kDeviceInfo));
        device->HandleRDMPacket(Recorded(responder, 0x0050));
        // Runs about one second of timer ticks, which gives the device time to act on the two
        // replies before a test looks at it.
        for (int i = 0; i < 1000 / kTickMs; ++i)
            device->HandleTimer(kTickMs);
        // Whatever the device queued while it was being set up is dropped, so Requests later shows
        // only what the test itself caused.
        device->ClearPendingPackets();
        return *device;
    }

    // The dummy's code version record, made to describe a parameter of the type with one SET
    // field of each given type.
    tRdmManufacturerSpecificPid& Record(krRdmDevice& device, int dataType,
                                        const std::vector<int>& fields)
    {
        tRdmManufacturerSpecificPid* record = device.GetLibDevice()->GetSpecificPid(kCodeVersion);
        EXPECT_NE(record, nullptr);
        record->dataType = static_cast<uint8_t>(dataType);
        // These defaults suit most cases: room for 8 bytes and a range of 0 to 1000. Tests that
        // need a tighter size or other limits change the returned record afterwards.
        record->pdlSize = 8;
        record->minimum = 0;
        record->maximum = 1000;
        // Assigning a new definition frees the previous one. A record that is used again, as in
        // the test of the signed limits, points to freed memory until its pointer is set again at
        // the end of this method.
        definition = std::make_unique<krRdmLibManSpecificParameter>();
        definition->PID = kCodeVersion;
        definition->Name = "Code Version";
        for (const int type : fields)
        {
            definition->SetRequest.push_back(std::make_unique<Field>());
            definition->SetRequest.back()->Type = type;
        }
        // The record gets a plain pointer and the fixture stays the owner, so only one definition
        // is alive at a time.
        record->definition = definition.get();
        return *record;
    }

    static tRdmBasePacket Reply(uint8_t responder, int pid, uint8_t commandClass,
                                uint8_t responseType, const Bytes& data)
    {
        // A recorded reply serves as the template, so the header fields that are not replaced
        // below keep the values of a real packet from this responder.
        tRdmBasePacket reply = Recorded(responder, kDeviceInfo);
        reply.commandClass = commandClass;
        reply.portIdOrResponseType = responseType;
        PutU16BE(reply.pid, static_cast<unsigned int>(pid));
        std::copy(data.begin(), data.end(), reply.parameterData);
        // Only the first bytes of the recorded data are overwritten and the rest stays in the
        // packet. Both lengths must therefore match the new data: for 2 bytes the data length is 2
        // and the message length is the header length plus 2.
        reply.parameterDataLength = static_cast<uint8_t>(data.size());
        reply.messageLength = static_cast<uint8_t>(krRdmDevice::kMessageHeaderLength + data.size());
        return reply;
    }

    // Lists the queue in order without emptying it. A packet of class 0x30 is shown as SET and any
    // other as GET, for example "SET 00F0 00 65".
    static std::vector<std::string> Requests(const krRdmDevice& device)
    {
        std::vector<std::string> requests;
        for (const tRdmBasePacket& request : device.GetPendingPackets())
            requests.push_back(std::string(request.commandClass == 0x30 ? "SET " : "GET ") +
                               Describe(request));
        return requests;
    }

    // Members are destroyed in reverse order, so the library outlives the pool whose devices refer
    // to its models.
    krRdmLibDeviceLibary library;
    gxPool pool{100000};
    std::unique_ptr<krRdmLibManSpecificParameter> definition;
    std::vector<LoggedLine> logged;
};

// A SET ACK of LOCK_STATE fetches the selected devices' information again and deselects the
// device; an ACK of another PID changes nothing.
TEST_F(RdmValuesTest, ALockStateAckFetchesAgainAndDeselects)
{
    krRdmDevice& device = Make(kAdvancedDimmer);
    device.Select(true, false);
    // The phase has to be 0 here, otherwise the 1 expected at the end would not prove that the
    // LOCK_STATE reply started the fetch.
    ASSERT_EQ(device.GetInformationPhase(), 0);
    device.HandleRDMPacket(Reply(kAdvancedDimmer, 0x1040, 0x31, 0x00, {}));
    EXPECT_TRUE(device.IsSelected());
    EXPECT_EQ(device.GetInformationPhase(), 0);
    device.HandleRDMPacket(Reply(kAdvancedDimmer, kLockState, 0x31, 0x00, {}));
    EXPECT_FALSE(device.IsSelected());
    EXPECT_EQ(device.GetInformationPhase(), 1);
}

// A wrong PIN reaches the console and the log pane; reason 6 of another PID only the console.
TEST_F(RdmValuesTest, AWrongPinIsLoggedAndOtherRangeErrorsOnlyPrinted)
{
    struct Case
    {
        int pid;
        std::string console;
        std::vector<wxString> logged;
    };
    const Case cases[] = {
        {kLockState,
         "Wrong PIN Code\nReceived NACK Code 0006: Wrong PIN Code\n",
         {"Received NACK Code 0006: Wrong PIN Code"}},
        {0x0600, "Received NACK Code 0006: Data Out Of Range\n", {}},
    };
    krRdmDevice& device = Make(kAdvancedDimmer);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.pid);
        // One device serves both cases, so lines logged by the first must not count for the
        // second.
        logged.clear();
        testing::internal::CaptureStdout();
        // The data of a NACK is its reason as a big-endian word, so 00 06 is reason 6.
        device.HandleRDMPacket(Reply(kAdvancedDimmer, test.pid, 0x31, 0x02, {0x00, 0x06}));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), test.console);
        std::vector<wxString> lines;
        for (const LoggedLine& line : logged)
        {
            lines.push_back(line.text);
            EXPECT_EQ(line.sender, &device);
            EXPECT_FALSE(line.alert);
        }
        EXPECT_EQ(lines, test.logged);
        // A refused SET must not start a new fetch of the information, not even for LOCK_STATE.
        EXPECT_EQ(device.GetInformationPhase(), 0);
    }
}

// A manufacturer-specific reply becomes the value text and the display text by its type.
TEST_F(RdmValuesTest, AManufacturerValueIsReadByItsType)
{
    struct Case
    {
        // The type alone decides the value text. Prefix and unit show up only in the display text,
        // and a string (type 2) ignores them there too.
        int dataType;
        int prefix;
        int unit;
        Bytes data;
        wxString value;
        wxString display;
    };
    // Numbers are big-endian: 01 2C is 256 + 44 = 300. FF F6 is 65526, which as a signed word is
    // 65526 - 65536 = -10; prefix 0x03 and unit 2 then add "mV (DC)".
    const Case cases[] = {
        {5, 0, 1, {0x01, 0x2C}, "300", "300C"},
        {3, 0x13, 10, {0x05}, "5", "5KW"},
        {6, 0x03, 2, {0xFF, 0xF6}, "-10", "-10mV (DC)"},
        // A unit beyond the table adds nothing.
        {5, 0, 200, {0x01, 0x2C}, "300", "300"},
        {6, 0, 0, {0xFF, 0xF6}, "-10", "-10"},
        {3, 0, 0, {0xFF}, "255", "255"},
        {4, 0, 0, {0x80}, "-128", "-128"},
        {1, 0, 0, {0x01}, "1", "1"},
        {7, 0, 0, {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295", "4294967295"},
        {8, 0, 0, {0xFF, 0xFF, 0xFF, 0xFE}, "-2", "-2"},
        {0, 0, 0, {0x00, 0x00, 0x01, 0x00}, "256", "256"},
        {2, 0x13, 1, {'v', '1', '.', '2'}, "v1.2", "v1.2"},
        // Too short for its type: nothing.
        {5, 0, 0, {0x01}, "", "-"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.dataType);
        // The pool goes first because its devices use the library's models. Emptying the library
        // as well makes the next Make start from a fresh model instead of the record the previous
        // case rewrote.
        pool.RemoveAll(false, true, false);
        library.DeleteAllRmdLibDevices();
        krRdmDevice& device = Make(kDummy);
        tRdmManufacturerSpecificPid& record = Record(device, test.dataType, {});
        // Record leaves prefix and unit alone, so they are set here, before the reply is decoded.
        record.prefix = static_cast<uint8_t>(test.prefix);
        record.unit = static_cast<uint8_t>(test.unit);
        device.RequestManSpecificPIDValue(kCodeVersion);
        device.HandleRDMPacket(Reply(kDummy, kCodeVersion, 0x21, 0x00, test.data));
        EXPECT_EQ(device.GetManSpecificPIDValue(kCodeVersion), test.display);
        EXPECT_EQ(device.GetPIDValue(kCodeVersion), test.value);
    }
}

// An unlisted PID gives an empty text even when a reply for it arrives, while a listed PID whose
// value has not been received gives "-". Callers can tell the two apart.
TEST_F(RdmValuesTest, APidTheModelDoesNotListHasNoValue)
{
    krRdmDevice& device = Make(kDummy);
    EXPECT_EQ(device.UpdateManSpecificPIDValue(0x8123, Reply(kDummy, 0x8123, 0x21, 0, {1})), "");
    EXPECT_EQ(device.GetManSpecificPIDValue(0x8123), "");
    EXPECT_EQ(device.GetManSpecificPIDValue(kCodeVersion), "-");
}

// Values of the standard parameters: sent only when they differ from the device's.
TEST_F(RdmValuesTest, AStandardValueIsSentOnlyWhenItDiffers)
{
    struct Case
    {
        int pid;
        wxString text;
        bool sent;
        std::vector<std::string> requests;
    };
    // Numbers are read from the start of the text: "300 and more" gives 300, sent as 01 2C, and
    // "x" gives 0. The width follows the parameter, so 101 is sent as the word 00 65 but 2 for
    // 0x0404 as one byte.
    const Case cases[] = {
        {0x00F0, "100", false, {}},
        {0x00F0, "101", true, {"SET 00F0 00 65"}},
        {0x00F0, "300 and more", true, {"SET 00F0 01 2C"}},
        {0x0600, "1", false, {}},
        {0x0600, "0", true, {"SET 0600 00"}},
        {0x0404, "2", true, {"SET 0404 02"}},
        {0x0501, "x", true, {"SET 0501 00"}},
        {0x0082, "Dummy Moving Light", false, {}},
        {0x0082, "Spot", true, {"SET 0082 53 70 6F 74"}},
        {0x1040, "1", false, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.pid);
        SCOPED_TRACE(test.text.ToStdString());
        krRdmDevice& device = Make(kMovingLight);
        // The device must hold current values before a new one can be compared with them, so the
        // label and the 0x0501 reply are delivered first.
        device.HandleRDMPacket(Recorded(kMovingLight, 0x0082));
        device.HandleRDMPacket(Recorded(kMovingLight, 0x0501));
        tRdmBasePacket panInvert = Recorded(kMovingLight, 0x0600);
        // With the inversion forced to 1, the text "1" equals the device's value and is not sent,
        // while "0" differs and is.
        panInvert.parameterData[0] = 1;
        device.HandleRDMPacket(panInvert);
        device.AddressProperty().SetValue(100);
        // The return value and the queue are checked together: false must also mean that nothing
        // was queued.
        EXPECT_EQ(device.SetPIDToValue(test.pid, test.text), test.sent);
        EXPECT_EQ(Requests(device), test.requests);
    }
}

// Values of manufacturer-specific parameters, field by field, with the message boxes their
// refusals and warnings show.
TEST_F(RdmValuesTest, AManufacturerValueIsCheckedFieldByField)
{
    struct Case
    {
        const char* name;
        std::vector<int> fields;
        wxString text;
        bool sent;
        std::vector<std::string> requests;
        std::vector<wxString> boxes;
    };
    // The boxes start with the definition's name and the PID in hexadecimal.
    const wxString caption = "Code Version: 8001: ";
    // The same text is written into each field, so "258" (0x0102) fills two words as 01 02 01 02.
    // A number outside its field's type is refused, whereas one outside the parameter's own range
    // only warns: 1001 is sent as 03 E9. The type is checked first, so -200 for an INT8 shows a
    // single box although it is also below the minimum of 0. One refused field stops the whole
    // message, even if earlier fields were fine.
    const Case cases[] = {
        {"no SET fields: a SET without data", {}, "5", true, {"SET 8001"}, {}},
        {"a field without data", {Field::kNoData, Field::kUInt8}, "5", true, {"SET 8001"}, {}},
        {"two words", {Field::kUInt16, Field::kUInt16}, "258", true, {"SET 8001 01 02 01 02"}, {}},
        {"a byte of 300",
         {Field::kUInt8},
         "300",
         false,
         {},
         {caption + "Wrong Data. Data should range from 0 to 255."}},
        {"out of the parameter's range, written all the same",
         {Field::kUInt16},
         "1001",
         true,
         {"SET 8001 03 E9"},
         {caption + "1001 is Out of Range. Data should range from 0 to 1000."}},
        {"BOOL true",
         {Field::kBool},
         "true",
         false,
         {},
         {caption + "Wrong Data. Data should be 1 or 0."}},
        {"BOOL 1", {Field::kBool}, "1", true, {"SET 8001 01"}, {}},
        {"INT8 -200",
         {Field::kInt8},
         "-200",
         false,
         {},
         {caption + "Wrong Data. Data should range from -128 to 127."}},
        {"INT16 1.5",
         {Field::kInt16},
         "1.5",
         false,
         {},
         {caption + "Wrong Data. Data should range from -32768 to 32767."}},
        {"UINT16 -1",
         {Field::kUInt16},
         "-1",
         false,
         {},
         {caption + "Wrong Data. Data should range from 0 to 65535."}},
        {"UINT32 empty",
         {Field::kUInt32},
         "",
         false,
         {},
         {caption + "Wrong Data. Data should range from 0 to 4294967295."}},
        {"INT32 a word",
         {Field::kInt32},
         "ten",
         false,
         {},
         {caption + "Wrong Data. Data should range from -2147483648 to 2147483647."}},
        {"INT32 900", {Field::kInt32}, "900", true, {"SET 8001 00 00 03 84"}, {}},
        {"an undefined type",
         {9},
         "1",
         false,
         {},
         {caption + "Cannot send data, the Data Type is not defined."}},
        {"a string", {Field::kString}, "abc", true, {"SET 8001 61 62 63"}, {}},
        // The third word would end at byte 6 of a parameter of 4 bytes: it used to be written
        // past the parameter's data.
        {"a field beyond the parameter's data",
         {Field::kUInt16, Field::kUInt16, Field::kUInt16},
         "1",
         false,
         {},
         {caption + "Cannot send data, field 3 does not fit into 4 bytes."}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        pool.RemoveAll(false, true, false);
        library.DeleteAllRmdLibDevices();
        krRdmDevice& device = Make(kDummy);
        // The record's own type stays 5 in every case; what is accepted follows the types of the
        // SET fields.
        tRdmManufacturerSpecificPid& record = Record(device, 5, test.fields);
        record.pdlSize = 4;
        krTest::ModalAnswers::Clear();
        // One answer is queued for each expected box before the call, since the boxes open while
        // SetPIDToValue runs.
        for (size_t i = 0; i < test.boxes.size(); ++i)
            krTest::ModalAnswers::Push(wxID_OK);
        EXPECT_EQ(device.SetPIDToValue(kCodeVersion, test.text), test.sent);
        EXPECT_EQ(Requests(device), test.requests);
        EXPECT_EQ(krTest::ModalAnswers::Seen(), test.boxes);
    }
}

// The limits of the signed types are signed: -10 to 10 takes -5 without a warning. The limit
// -10 used to be read as 4294967286, so that every value warned.
TEST_F(RdmValuesTest, TheLimitsOfSignedTypesAreSigned)
{
    krRdmDevice& device = Make(kDummy);
    for (const auto& [type, width] :
         {std::pair<int, int>{Field::kInt8, 1}, std::pair<int, int>{Field::kInt16, 2},
          std::pair<int, int>{Field::kInt32, 4}})
    {
        SCOPED_TRACE(type);
        tRdmManufacturerSpecificPid& record = Record(device, type, {type});
        // The record stores its limits unsigned, so -10 is kept as 4294967286 and has to be turned
        // back into a signed number when it is compared.
        record.minimum = static_cast<uint32_t>(-10);
        record.maximum = 10;
        krTest::ModalAnswers::Clear();
        unsigned char buffer[8] = {};
        int length = 0;
        EXPECT_TRUE(krRdmDevice::ValidateInput(&record, "-5", 0, buffer, length, type));
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
        // The number is written big-endian, so its lowest byte is the last of the field: -5 ends
        // in FB (256 - 5 = 251) at index 0, 1 or 3.
        EXPECT_EQ(buffer[width - 1], 0xFB);
        krTest::ModalAnswers::Push(wxID_OK);
        // Being below the minimum only warns, so the result is still true once the box is
        // answered.
        EXPECT_TRUE(krRdmDevice::ValidateInput(&record, "-11", 0, buffer, length, type));
        EXPECT_EQ(
            krTest::ModalAnswers::Seen(),
            std::vector<wxString>{
                "Code Version: 8001: -11 is Out of Range. Data should range from -10 to 10."});
    }
}

// A string is cut to the parameter's bytes after a whole character. "aé" cut to 2 bytes used
// to send "a" and the first byte of the "é".
TEST_F(RdmValuesTest, AStringIsCutAfterAWholeCharacter)
{
    krRdmDevice& device = Make(kDummy);
    tRdmManufacturerSpecificPid& record = Record(device, 2, {Field::kString});
    record.pdlSize = 2;
    unsigned char buffer[8] = {};
    int length = 0;
    // The text is the three bytes 61 C3 A9. A limit of 2 would fall inside the second character,
    // so only the first is kept and the length is 1, not 2.
    EXPECT_TRUE(krRdmDevice::ValidateInput(&record, wxString::FromUTF8("a\xC3\xA9"), 0, buffer,
                                           length, Field::kString));
    EXPECT_EQ(length, 1);
    EXPECT_EQ(buffer[0], 'a');
    // The byte after the text must still be 0, which shows that no half of the cut character was
    // written.
    EXPECT_EQ(buffer[1], 0);
    // Without a definition the caption is the record's description with its PID.
    record.definition = nullptr;
    record.description = "Code version";
    krTest::ModalAnswers::Push(wxID_OK);
    // The type passed in decides the check, not the record's type 2: as type 3 the text "x" is
    // refused with the range of an unsigned byte.
    EXPECT_FALSE(krRdmDevice::ValidateInput(&record, "x", 0, buffer, length, 3));
    EXPECT_EQ(
        krTest::ModalAnswers::Seen(),
        std::vector<wxString>{"Code version: 8001: Wrong Data. Data should range from 0 to 255."});
    // A field of no data makes the length 0.
    EXPECT_TRUE(krRdmDevice::ValidateInput(&record, "x", 0, buffer, length, Field::kNoData));
    EXPECT_EQ(length, 0);
}
} // namespace
