// Universes the universe word of the port records cannot carry, refused by every path that
// sets a port's universe: the show-file reader, the soft-patch editor and its templates, a
// universe dropped on a port and the shortcut text.
#include "../../Dialogs/SoftpatchTestSupport.h"
#include "../../KorvidObjects/ZyrNodeTestSupport.h"
#include "../PortTestSupport.h"
#include "PortGridTestSupport.h"
#include "TestSupport.h"

#include "CustomProperties/krPortRecord.h"
#include "Dialogs/krSoftpatchDialog.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using krTest::TestZyrNode;
using Bytes = std::vector<uint8_t>;

struct Refused
{
    const char* what;
    int index;
    int type;
    // As the show file holds it.
    const char* id;
    const char* typeText;
    // As a user types it into the flex universe box or the shortcut text; null when no such
    // text reads as this universe.
    const char* typed;
    // As a template's flex options hold it.
    const char* templated;
};

// Before these were refused, the show-file reader, the editor, the templates and a drop put
// them into the port: the record then named no universe or another one (ShowNet 300 was
// written as Art-Net 43, sACN 70000 as sACN 4464), and an index of INT_MAX overflowed the
// universe word.
const Refused kRefused[] = {
    {"Art-Net 300", 300, krUNIVERSE_ARTNET, "300", "Art-Net", "a301", "a300"},
    {"ShowNet 300", 300, krUNIVERSE_SHOWNET, "300", "Shownet", "n300", "n300"},
    {"sACN 70000", 70000, krUNIVERSE_SACN, "70000", "sACN", "s70000", "s70000"},
    {"-7", -7, krUNIVERSE_SACN, "-7", "sACN", nullptr, "s-7"},
    {"UniverseID=99999999999999", INT_MAX, krUNIVERSE_SACN, "99999999999999", "sACN", nullptr,
     "s99999999999999"},
};

// The universes each port holds before a refused one is offered, and their record words.
const krPortUniverse kPrimary{1, krUNIVERSE_SACN};
const krPortUniverse kFlex{9, krUNIVERSE_SACN};
const krPortUniverse kInput{3, krUNIVERSE_SACN};

class krPortUniverseRefusalTest : public krTest::PortShow
{
protected:
    void SetUp() override
    {
        PortShow::SetUp();
        g_ArtNetHex = false;
        g_StandardUniverseType = krUNIVERSE_SACN;
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool) {
            logged.push_back({text, sender});
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        grid.reset();
        PortShow::TearDown();
    }

    struct Line
    {
        wxString text;
        gxObjectWithProperties* sender;
    };

    // A node whose soft-patched output ports and input port hold the universes above.
    std::unique_ptr<TestZyrNode> MakeNode()
    {
        auto node = std::make_unique<TestZyrNode>();
        node->output.SetPortFromString("sp,1 sACN,2 sACN");
        node->bidirectional.SetPortFromString("o,sp,1 sACN,2 sACN");
        node->input.SetPortFromString("n,3 sACN");
        node->output.TakeUniverse(node->output.GetSettings().flex, kFlex);
        node->bidirectional.TakeUniverse(node->bidirectional.GetSettings().flex, kFlex);
        return node;
    }

    // The port's element under a category element, read back by the port.
    static void ReadXml(krBasePortProperty& port, const std::string& element)
    {
        wxStringInputStream stream("<Port>" + element + "</Port>");
        wxXmlDocument document(stream);
        ASSERT_TRUE(document.IsOk());
        port.HandleXmlNode(document.GetRoot());
    }

    static std::string UniverseAttributes(const Refused& r)
    {
        return std::string(" UniverseID=\"") + r.id + "\" UniverseType=\"" + r.typeText + "\"";
    }

    static std::string OutputElement(const char* name, const Refused& r)
    {
        const std::string universe = UniverseAttributes(r);
        return std::string("<") + name + " Type=\"Output\" Mode=\"Softpatch\"><Primary" + universe +
               "/><FlexSettings" + universe + " Channel=\"1\" Mode=\"2\"/></" + name + ">";
    }

    // The editor the port's "Softpatch" press opens.
    krSoftpatchDialog* OpenEditor(krBasePortProperty& port)
    {
        wxCommandEvent click(wxEVT_BUTTON);
        port.OnEvent(grid->grid, grid->grid, click);
        return dynamic_cast<krSoftpatchDialog*>(port.GetSoftpatchEditor());
    }

    void CloseEditorWith(krBasePortProperty& port, const wxString& text)
    {
        krSoftpatchDialog* editor = OpenEditor(port);
        ASSERT_TRUE(editor);
        softpatchTest::CloseWithFlexUniverse(*editor, text);
    }

    void LoadTemplate(krBasePortProperty& port, const Refused& r)
    {
        krSoftpatchDialog* editor = OpenEditor(port);
        ASSERT_TRUE(editor);
        softpatchTest::LoadFlexTemplate(*editor, folder.File("flex.stp"), r.templated);
    }

    static Bytes Record(krBasePortProperty& port)
    {
        Bytes record(krPortRecord::kMaxLength, 0);
        record.resize(static_cast<size_t>(port.FillProgramPortPacket(1, record.data())));
        return record;
    }

    static int Word(const Bytes& record, size_t offset)
    {
        return record.size() >= offset + 2 ? GetU16BE(&record[offset]) : -1;
    }

    // The port kept its universes, its record names them and nothing else, and one line of
    // the log named the refused universe and the port.
    void ExpectRefused(krBasePortProperty& port, gxObjectWithProperties* node, const Refused& r,
                       size_t lines = 1)
    {
        const Bytes record = Record(port);
        if (auto* input = dynamic_cast<krInputPortProperty*>(&port))
        {
            EXPECT_TRUE(input->GetSettings().universe.Is(kInput.index, kInput.type));
            EXPECT_EQ(Word(record, krPortRecord::kUniverse), 0x0303);
        }
        else
        {
            const auto [primary, flex] = OutputUniverses(port);
            EXPECT_TRUE(primary.Is(kPrimary.index, kPrimary.type));
            EXPECT_TRUE(flex.Is(kFlex.index, kFlex.type));
            EXPECT_EQ(Word(record, krPortRecord::kUniverse), 0x0301);
            EXPECT_EQ(Word(record, krPortRecord::kFlexOrTertiary), 0x0309);
        }
        EXPECT_EQ(krUniverse::FindUniverse(r.index, r.type), nullptr);
        ASSERT_EQ(logged.size(), lines);
        for (const Line& line : logged)
        {
            EXPECT_TRUE(line.text.Contains(port.GetPortName())) << line.text;
            EXPECT_EQ(line.sender, node);
        }
        logged.clear();
    }

    // The primary and the flex universe of an output or bidirectional port.
    static std::pair<krPortUniverse, krPortUniverse> OutputUniverses(krBasePortProperty& port)
    {
        if (auto* output = dynamic_cast<krOutputPortProperty*>(&port))
            return {output->GetSettings().primary, output->GetSettings().flex};
        const krBidirectionalSettings& settings =
            dynamic_cast<krBidirectionalPortProperty&>(port).GetSettings();
        return {settings.primary, settings.flex};
    }

    std::vector<Line> logged;
    std::unique_ptr<krTest::PortGrid> grid = std::make_unique<krTest::PortGrid>();
    krTest::TempDir folder;
};

TEST_F(krPortUniverseRefusalTest, NoPathPutsAUniverseTheRecordCannotCarryIntoAPort)
{
    for (const Refused& r : kRefused)
    {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(krBasePortProperty::RecordCarries(r.index, r.type));
        EXPECT_EQ(krUniverse::GetZYRPacketUniverseID(r.index, r.type), 0);
        std::unique_ptr<TestZyrNode> node = MakeNode();
        logged.clear();

        SCOPED_TRACE("show file");
        ReadXml(node->output, OutputElement("Output_1", r));
        ExpectRefused(node->output, node.get(), r, 2);
        ReadXml(node->bidirectional, OutputElement("Port_1", r));
        ExpectRefused(node->bidirectional, node.get(), r, 2);
        ReadXml(node->input,
                "<Input_1 Mode=\"Normal\"><Universe" + UniverseAttributes(r) + "/></Input_1>");
        ExpectRefused(node->input, node.get(), r);

        SCOPED_TRACE("template");
        for (krBasePortProperty* port : {static_cast<krBasePortProperty*>(&node->output),
                                         static_cast<krBasePortProperty*>(&node->bidirectional)})
        {
            LoadTemplate(*port, r);
            ExpectRefused(*port, node.get(), r);
        }

        SCOPED_TRACE("dropped");
        krUniverse dropped;
        dropped.IDProperty().SetValue(static_cast<unsigned int>(r.index));
        dropped.TypeProperty().SetValue(r.type);
        gxObjectWithPropertiesPool objects;
        objects.push_back(&dropped);
        EXPECT_FALSE(node->bidirectional.ObjectsDraggedToPort(&objects));
        ExpectRefused(node->bidirectional, node.get(), r);

        if (!r.typed)
            continue;
        SCOPED_TRACE("typed");
        for (krBasePortProperty* port : {static_cast<krBasePortProperty*>(&node->output),
                                         static_cast<krBasePortProperty*>(&node->bidirectional)})
        {
            CloseEditorWith(*port, r.typed);
            ExpectRefused(*port, node.get(), r);
        }
        node->output.SetUniverseValueFromString(r.typed, node->output.GetSettings().primary);
        ExpectRefused(node->output, node.get(), r);
        node->input.SetUniverseValueFromString(r.typed, node->input.GetSettings().universe);
        ExpectRefused(node->input, node.get(), r);
    }
}
} // namespace
