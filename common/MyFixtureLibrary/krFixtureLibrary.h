#pragma once

#include "FixtureLibrary/gxFixtureLibrary.h"

#include <functional>

class wxXmlNode;

// The program's fixture library over the path settings "FixtureLibraryLocation" and
// "CustomFixtureLibraryLocation"; definitions start in the colour scheme's foreground grey.
class krFixtureLibrary : public gxFixtureLibrary
{
public:
    explicit krFixtureLibrary(wxWindow* parent);

    // The preferences show the library paths and store them; the main window installs what
    // does it (the preferences belong to it). Returns the function that was in place before.
    using PathUpdater = std::function<void()>;
    static PathUpdater SetPathUpdater(PathUpdater updater);

    void UpdateLibraryPath() override;
    const char** GetLogo() const override;

    // The show file's "UsedFixtures" section, which the caller makes: every cached definition
    // with its library text, so that the show opens where the library lacks them. Saving puts
    // each element before those written so far; loading caches the definitions the cache does
    // not hold yet, the first element of a kind winning, and reads no file.
    void SaveUsedFixuresToXml(wxXmlNode* section) const;
    void LoadUsedFixtures(wxXmlNode* section);
};

// The program's one fixture library, made by the main window after the preferences are read.
extern krFixtureLibrary* g_FixtureLibrary;
