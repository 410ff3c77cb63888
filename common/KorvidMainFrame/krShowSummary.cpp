/*
 * Counts a show's objects in one pass and formats the totals as translated text. Each object is
 * sorted by its GenericDescription property, and universes and fixtures go to helpers that look
 * further into the object's class. The helpers add to one Counters value that lives for a single
 * call, so nothing carries over between summaries.
 */
#include "krShowSummary.h"

#include "KorvidObjects/krFixturePatch.h"
#include "KorvidObjects/krUniverse.h"

namespace
{
struct Counters
{
    int universes = 0;
    int artNetUniverses = 0;
    int acnUniverses = 0;
    int shownetUniverses = 0;
    int networkItems = 0;
    int makerItems = 0;
    int fixtures = 0;
    int parameters = 0;
};

// The total goes up before the cast, so an object described as a universe counts even if it is not
// a krUniverse; it then has no type to count.
void CountUniverse(const gxObjectWithProperties* object, Counters& counters)
{
    ++counters.universes;
    const auto* universe = dynamic_cast<const krUniverse*>(object);
    if (!universe)
        return;
    switch (universe->GetType())
    {
    case krUNIVERSE_ARTNET:
        ++counters.artNetUniverses;
        break;
    case krUNIVERSE_SACN:
        ++counters.acnUniverses;
        break;
    case krUNIVERSE_SHOWNET:
        ++counters.shownetUniverses;
        break;
    // Other types are in the total alone: with 5 universes, 2 Art-Net and 1 sACN, the type lines
    // add up to 3.
    default:
        break;
    }
}

// Adds up the align of the fixture's patch parts: parts with 1, 2 and 1 add 4 parameters. A
// fixture that is not a krFixturePatch adds none.
void CountFixture(const gxObjectWithProperties* object, Counters& counters)
{
    ++counters.fixtures;
    if (const auto* fixture = dynamic_cast<const krFixturePatch*>(object))
        for (const krFixturePatchPart& part : fixture->GetFixturePatchParts())
            counters.parameters += part.align;
}
} // namespace

wxString krShowSummary(const gxObjectWithPropertiesPool& objects)
{
    Counters counters;
    for (const gxObjectWithProperties* object : objects)
    {
        const wxString description = object->GetPropertyStringByName("GenericDescription");
        if (description == "Universe")
            CountUniverse(object, counters);
        else if (description == "Network Item")
        {
            ++counters.networkItems;
            // Looked up by the property's label, unlike the description above, which is looked up
            // by name.
            if (object->GetPropertyStringByLabel("Item Type") != "Unknown")
                ++counters.makerItems;
        }
        else if (description == "Fixture")
            CountFixture(object, counters);
    }
    return wxString::Format(_("%d Universe(s):\n"), counters.universes) +
           wxString::Format(_(" - %d Art-Net Universe(s)\n"), counters.artNetUniverses) +
           wxString::Format(_(" - %d sACN Universe(s)\n"), counters.acnUniverses) +
           wxString::Format(_(" - %d Shownet Universe(s)\n\n"), counters.shownetUniverses) +
           wxString::Format(_("%d Network item(s)\n"), counters.networkItems) +
           wxString::Format(_(" - ZYR lighting items: %d\n\n"), counters.makerItems) +
           wxString::Format(_("%d Fixture(s)\n"), counters.fixtures) +
           wxString::Format(_("\t(%d Parameters)"), counters.parameters);
}
