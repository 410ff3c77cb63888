/*
 * Turns short descriptions of patch parts into definition text, parses it in memory and binds show
 * fixtures to the result. Each definition is held on the heap, so the reference from Define stays
 * valid while later calls grow the vector. Make points a fixture at such a definition, and Add
 * passes the finished fixture on to a pool.
 */
#include "RealFixtures.h"

#include "ConfigFile/krConfigFile.h"

#include <gtest/gtest.h>

namespace krTest
{
wxString PartsBody(const std::vector<PartShape>& parts)
{
    wxString body;
    bool first = true;
    for (const auto& [name, channels] : parts)
    {
        // {"Dimmer", 2} gives "Dimmer", then "Dimmer 2". From the second part on, the first line
        // of a part ends in ", break", which starts a new patch part. A count below 2 still gives
        // one line.
        body << "parameter = \"" << name << "\"" << (first ? "" : ", break") << "\n";
        for (int channel = 2; channel <= channels; ++channel)
            body << "parameter = \"" << name << " " << channel << "\"\n";
        first = false;
    }
    return body;
}

gxLibFixture& RealFixtures::Define(const wxString& body, const wxString& type, const wxString& mode)
{
    krConfigFile file(krConfigFileText{}, type + " " + mode, body);
    m_definitions.push_back(std::make_unique<gxLibFixture>(&file, "Test", type, mode));
    return *m_definitions.back();
}

std::unique_ptr<krFixture> RealFixtures::Make(gxLibFixture& definition, unsigned int id,
                                              const wxString& patch) const
{
    auto fixture = std::make_unique<krFixture>();
    fixture->ManufacturerProperty().SetValue(definition.GetManufacturer());
    fixture->TypeProperty().SetValue(definition.GetType());
    fixture->ModeProperty().SetValue(definition.GetMode());
    fixture->IDProperty().SetValue(id);
    fixture->SetLibFixture(&definition);
    if (!patch.empty())
    {
        // A refused patch fails the test but does not stop it: the caller still gets a fixture.
        EXPECT_TRUE(fixture->PatchInformation().SetPatchFromString(patch, nullptr, nullptr))
            << patch;
        fixture->SetSpecialParameterIndexes();
    }
    return fixture;
}

krFixture& RealFixtures::Add(gxPool& pool, gxLibFixture& definition, unsigned int id,
                             const wxString& patch) const
{
    std::unique_ptr<krFixture> fixture = Make(definition, id, patch);
    pool.PushBack(fixture.get(), true, false);
    // The pointer lets go only once PushBack has returned, so the fixture has an owner throughout.
    return *fixture.release();
}

void SetFixtureText(krFixture& fixture, const wxString& label, const wxString& value)
{
    // Null for an unknown label and for a property that is not text.
    auto* text = dynamic_cast<gxStringProperty*>(fixture.FindPropertyByLabel(label));
    if (!text)
    {
        ADD_FAILURE() << "a fixture has no text " << label;
        return;
    }
    text->SetValue(value);
}

void RemoveFixtures(gxPool& pool)
{
    // Walks a copy of the list, because Remove changes the pool's own while the loop runs.
    const gxObjectWithPropertiesPool objects = *pool.GetPool();
    for (gxObjectWithProperties* object : objects)
        if (dynamic_cast<krFixture*>(object))
            pool.Remove(object, false, true, true);
}
} // namespace krTest
