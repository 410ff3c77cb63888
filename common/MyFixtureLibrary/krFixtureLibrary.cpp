#include "krFixtureLibrary.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

krFixtureLibrary* g_FixtureLibrary = nullptr;

namespace
{
krFixtureLibrary::PathUpdater& Updater()
{
    static krFixtureLibrary::PathUpdater updater;
    return updater;
}
} // namespace

krFixtureLibrary::krFixtureLibrary(wxWindow* parent)
    : gxFixtureLibrary(g_LibraryLocation, g_CustomLibraryLocation, parent)
{
    SetDefaultFixtureColor(vuRorozer4AriveZavavu::GetForegroundColor());
}

krFixtureLibrary::PathUpdater krFixtureLibrary::SetPathUpdater(PathUpdater updater)
{
    PathUpdater before = std::move(Updater());
    Updater() = std::move(updater);
    return before;
}

void krFixtureLibrary::UpdateLibraryPath()
{
    if (Updater())
        Updater()();
}

const char** krFixtureLibrary::GetLogo() const
{
    return vuRorozer4AriveZavavu::GetLogo64();
}
