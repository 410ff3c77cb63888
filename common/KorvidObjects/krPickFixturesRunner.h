#pragma once

#include <wx/arrstr.h>

#include <memory>

class wxWindow;

// Runs the "Pick Fixtures" dialog modally: the user matches each fixture type a show names but
// the library lacks with a library type. The fixture loader reaches the dialog only through the
// runner installed here; the program's own picks nothing until the dialog is part of the
// program. User-interface thread only.
class krPickFixturesRunner
{
public:
    virtual ~krPickFixturesRunner() = default;

    // One pick per name, in order: manufacturer "?" type "?" mode, or the initial text of picks
    // (empty) where the user picked nothing.
    virtual wxArrayString Run(wxWindow* parent, const wxString& title, const wxArrayString& names,
                              const wxArrayString& picks) = 0;
};

// The installed runner; the program's own until another is installed.
krPickFixturesRunner& krGetPickFixturesRunner();
// Installs the runner; null puts the program's own back.
void krSetPickFixturesRunner(std::unique_ptr<krPickFixturesRunner> runner);
