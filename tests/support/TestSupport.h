#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/string.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// Lets GoogleTest show wxString values as text.
inline void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.utf8_string() << '"';
}

// Lets GoogleTest show colours as (red,green,blue,alpha).
inline void PrintTo(const wxColour& colour, std::ostream* os)
{
    *os << '(' << int(colour.Red()) << ',' << int(colour.Green()) << ',' << int(colour.Blue())
        << ',' << int(colour.Alpha()) << ')';
}

namespace krTest
{
// The texts as an array, in order.
inline wxArrayString Strings(std::initializer_list<const char*> texts)
{
    wxArrayString strings;
    for (const char* text : texts)
        strings.Add(text);
    return strings;
}

// The numbers as an array, in order.
inline wxArrayInt Ints(std::initializer_list<int> numbers)
{
    wxArrayInt ints;
    for (int number : numbers)
        ints.Add(number);
    return ints;
}

// The label texts of a menu's items, in order (mnemonics and accelerators left out).
inline std::vector<wxString> MenuTexts(const wxMenu& menu)
{
    std::vector<wxString> texts;
    for (const wxMenuItem* item : menu.GetMenuItems())
        texts.push_back(item->GetItemLabelText());
    return texts;
}

// Runs the events posted so far, and the window events they cause.
void PumpEvents();
// Pumps events until done() holds or guardMs have passed; whether it held. For what the
// display server reports in its own time, such as the keyboard focus.
bool PumpEventsUntil(const std::function<bool()>& done, int guardMs = 2000);

// Answers modal dialogs in tests: a dialog shown while no answer is queued fails the test
// and is cancelled, so a test can never hang on one.
class ModalAnswers
{
public:
    static void Push(int answer);
    // "title: message" of the modal dialogs seen since the last Clear (a dialog that is not a
    // message box by its label).
    static const std::vector<wxString>& Seen();
    static void Clear();
};

// The bytes of a file, empty when it cannot be read.
std::string ReadBytes(const wxString& path);
// Writes the bytes as the whole file.
void WriteBytes(const wxString& path, const std::string& bytes);

// The files below a folder (hidden ones too), relative to it and sorted; folders themselves
// are not listed.
std::vector<wxString> Listing(const wxString& folder);

// Puts an empty fixture library where the program looks by default in the current home, so
// that starting the main window does not stop to offer fetching one.
void PutDefaultFixtureLibrary();

// A folder removed with everything in it when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const { return m_path + "/" + name; }

private:
    wxString m_path;
};

// Captures what is written to standard output while the object lives.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Stops capturing and returns the text; later calls return the same text.
    const std::string& Text();

private:
    bool m_active = true;
    std::string m_text;
};

// Sets an environment variable while the object lives, then restores what was there. A null
// value removes the variable instead; the value is UTF-8 text.
class ScopedEnv
{
public:
    ScopedEnv(const wxString& name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    wxString m_name;
    wxString m_previous;
    bool m_had = false;
};
} // namespace krTest
