#pragma once

#include "FixtureLibrary/gxLibFixture.h"
#include "KorvidObjects/krFixture.h"
#include "Object/gxPool.h"

#include <wx/string.h>

#include <memory>
#include <utility>
#include <vector>

namespace krTest
{
// The name and channel count of one patch part of a definition.
using PartShape = std::pair<const char*, int>;

// The body of a definition (the lines after its fixture line) with a patch part per shape, in
// order: each part's first parameter carries the part's name ("All" stands for it when there
// is one part), the others "<name> 2", "<name> 3" and so on.
wxString PartsBody(const std::vector<PartShape>& parts);

// Library definitions read from text held in memory and owned by the test, and fixtures of the
// show bound to them. Fixtures point into their definition: the object must outlive every
// fixture made from it.
class RealFixtures
{
public:
    // The definition of the body, of manufacturer "Test" and the type and mode given.
    gxLibFixture& Define(const wxString& body, const wxString& type = "Type",
                         const wxString& mode = "Mode");

    // A fixture of the definition with the ID, as the wizard leaves it (manufacturer, type and
    // mode of the definition), patched by the text when one is given, its parameters bound to
    // the patch. The text must be accepted.
    std::unique_ptr<krFixture> Make(gxLibFixture& definition, unsigned int id,
                                    const wxString& patch = wxEmptyString) const;
    // The same, put into the pool, which deletes it.
    krFixture& Add(gxPool& pool, gxLibFixture& definition, unsigned int id,
                   const wxString& patch = wxEmptyString) const;

private:
    std::vector<std::unique_ptr<gxLibFixture>> m_definitions;
};

// Sets the fixture's text property of the label, also one it offers no accessor for ("Info",
// "Description").
void SetFixtureText(krFixture& fixture, const wxString& label, const wxString& value);

// Takes every fixture out of the pool and deletes it, as the program does before the rest of a
// show goes: a fixture leaves the universes it is patched to when it is deleted.
void RemoveFixtures(gxPool& pool);
} // namespace krTest
