#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

// The decisions of the preferences dialog that need no window: how stored values are taken,
// colour texts, the library-location check and the texts the dialog shows.
namespace krSettingsRules
{
// The network-item models the Node page offers, positions 0 to 16; the position is stored.
const wxArrayString& NodeModels();

// A stored DefaultNodeChoice: -1 (none chosen) and the model positions stay; any other value
// reads as 0.
int NodeChoiceFromStore(int stored);
// A stored radio position: itself when one of the count positions, else fallback.
int RadioPositionFromStore(int stored, int count, int fallback);

// Four decimal numbers 0 .. 255 joined by dots, the first from 224 to 239.
bool IsMulticastAddress(const wxString& text);
// A stored PSNIpAddress: itself when it is a multicast address, else fallback.
wxString PsnAddressFromStore(const wxString& stored, const wxString& fallback);

// The colour of a "(r,g,b)" text (as krColourText writes it): red is the number between the
// first "(" and the first ",", green between the first and the last ",", blue between the
// last "," and the next ")"; each cut to its low 8 bits; a part that holds no number gives 0.
// Alpha is 255.
wxColour ColourFromText(const wxString& text);

// Whether the path names an existing file after normalisation (environment variables, "."
// and "..", "~", made absolute); false for an empty path.
bool LibraryFileExists(const wxString& path);

// The main library file a typed Fixture Library Location stands for: "fixture.txt" in the
// folder when the text names an existing folder (after the normalisation above), else the text
// as it is.
wxString TypedLibraryFile(const wxString& typed);

// The default library file: "Korvid Files/Fixture Library/fixture.txt" in the documents
// folder.
wxString DefaultLibraryFile(const wxString& documentsDir);
// The stored library location when it names an existing file. Otherwise the default library
// file; when that file does not exist but the application folder holds
// "Fixture Library/fixture.txt", every file of that folder (hidden ones too) is first copied
// into the default library's folder, which is created when missing, replacing files of the
// same name. Failures are not reported.
wxString VerifyLibraryLocation(const wxString& path, const wxString& documentsDir,
                               const wxString& applicationDir);

// The path with ".krl" appended unless it ends so (case-sensitive).
wxString WithLayoutExtension(const wxString& path);

// The companion status line for a host-order IPv4 address, 0 when none is connected.
wxString CompanionStatusText(unsigned int address);
} // namespace krSettingsRules
