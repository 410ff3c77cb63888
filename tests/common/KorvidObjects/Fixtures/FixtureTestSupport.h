#pragma once

#include "../../CustomProperties/PatchTestSupport.h"
#include "FixtureLibraryText.h"
#include "TestSupport.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace krTest
{
// The ids of a fixture's context-menu entries.
enum
{
    kCreateGroup = 6100,
    kDuplicate = 6101,
    kReplace = 6102,
    kUseLocalLibrary = 6103,
    kSelectRdmDevice = 6104,
    kRemoveRdmDevice = 6105,
    kCreateScene = 6106,
};

// A show of universes, nodes and fixtures over a library folder of its own (g_FixtureLibrary).
// The fixtures go before the rest of the show, as clearing a show lets them.
class FixtureShow : public PatchShow
{
protected:
    void SetUp() override
    {
        PatchShow::SetUp();
        m_previousMessage = gxFixtureLibrary::SetMessageFunction(
            [this](const wxString& text, const wxString&) { libraryMessages.push_back(text); });
        WriteBytes(folder.File("fixture.txt"), FixtureLibraryText());
        g_LibraryLocation = folder.File("fixture.txt");
        g_CustomLibraryLocation = wxEmptyString;
        library = std::make_unique<krFixtureLibrary>(nullptr);
        g_FixtureLibrary = library.get();
    }

    void TearDown() override
    {
        RemoveFixtures();
        g_FixtureLibrary = nullptr;
        library.reset();
        gxFixtureLibrary::SetMessageFunction(m_previousMessage);
        PatchShow::TearDown();
    }

    gxLibFixture* Definition(const wxString& type, const wxString& mode)
    {
        gxLibFixture* definition = library->GetLibFixture("Test", type, mode);
        EXPECT_NE(definition, nullptr) << type << " " << mode;
        return definition;
    }

    // A fixture of the type, bound and named as the wizard leaves it, not pooled.
    std::unique_ptr<krFixture> MakeFixture(unsigned int id, const wxString& type = "Wash",
                                           const wxString& mode = "Basic")
    {
        auto fixture = std::make_unique<krFixture>();
        fixture->ManufacturerProperty().SetValue("Test");
        fixture->TypeProperty().SetValue(type);
        fixture->ModeProperty().SetValue(mode);
        fixture->IDProperty().SetValue(id);
        fixture->SetLibFixture(Definition(type, mode));
        return fixture;
    }

    // The same, pooled and patched by the text.
    krFixture& AddFixture(unsigned int id, const wxString& patch = wxEmptyString,
                          const wxString& type = "Wash", const wxString& mode = "Basic")
    {
        std::unique_ptr<krFixture> fixture = MakeFixture(id, type, mode);
        krFixture* added = fixture.get();
        pool.PushBack(fixture.release(), true, false);
        if (!patch.empty())
        {
            EXPECT_TRUE(added->PatchInformation().SetPatchFromString(patch, nullptr, nullptr));
            added->SetSpecialParameterIndexes();
        }
        return *added;
    }

    void RemoveFixtures()
    {
        gxObjectWithPropertiesPool fixtures;
        pool.GetFilteredPool(&fixtures, "GenericDescription==Fixture");
        for (gxObjectWithProperties* fixture : fixtures)
            pool.Remove(fixture, false, true, true);
    }

    TempDir folder;
    std::unique_ptr<krFixtureLibrary> library;
    std::vector<wxString> libraryMessages;

private:
    gxFixtureLibrary::MessageFunction m_previousMessage;
};
// The same with sACN universe 1, which "1.x" patches reach, receiving from one sender.
class UniverseFixtureShow : public FixtureShow
{
protected:
    void SetUp() override
    {
        FixtureShow::SetUp();
        universe = AddUniverse(1, krUNIVERSE_SACN, "Universe 1");
    }

    // The universe receives the value on every channel, from one sender, and is OK.
    void Receive(uint8_t value) { Receive(std::vector<uint8_t>(512, value)); }

    // The same with the values from channel 1 on and 0 on the channels after them.
    void Receive(std::vector<uint8_t> values)
    {
        values.resize(512, 0);
        universe->UpdateSender(0x0A000001, &m_slot);
        universe->ReceiveDmx(values.data(), 512, 0x0A000001, 5, 0, 100);
        universe->SetStatus(krUNIVERSE_STATUS_OK);
    }

    // The universe's take-over value of the channel that the fixture's parameter n drives.
    int Controlled(const krFixture& fixture, int n) const
    {
        return universe->GetControlledChannel(fixture.GetParameters()[n]->GetChannelIndex());
    }

    krUniverse* universe = nullptr;

private:
    std::atomic<unsigned int> m_slot{0};
};
} // namespace krTest
