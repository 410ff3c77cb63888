#pragma once

#include "gxLibFixture.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxXmlDocument;
class wxXmlNode;

// Library definitions built from a GDTF file, owned by the caller.
using gxFixtureList = std::vector<std::unique_ptr<gxLibFixture>>;

// What the MVR import needs to know of a GDTF file.
struct gxGDTFFixtureInfo
{
    // The fixture type's attributes as written.
    wxString manufacturer;
    wxString fixtureName;
    // The GDTF file's name with extension, without folder.
    wxString fileName;
    // Every DMX mode's name in document order, and its channel count.
    wxArrayString modeNames;
    wxArrayInt channelCounts;
};

// Reads the fixture type of a GDTF file (a zip archive holding "description.xml") and turns each
// of its DMX modes into a library definition. The description is read from the archive in
// memory (the definitions as it is unpacked, piece by piece): nothing is unpacked onto the disk,
// and an archive with a hostile entry is refused whole. No state; user-interface thread only.
class gxGDTF
{
public:
    // Loads the description of the GDTF file; false with the reason for the user in error when
    // the file is refused or the description is no XML.
    static bool LoadDescription(const wxString& gdtfPath, wxXmlDocument* description,
                                wxString* error);

    // Appends one definition per DMX mode of the file: manufacturer "[GDTF] " and the cleaned
    // GDTF manufacturer, type the cleaned fixture type name (then a blank and the suffix when
    // there is one), mode the DMX mode's name. False with the reason in error when the file
    // is refused, among others for a mode with a channel beyond the parameters a definition
    // may hold (gxLibFixture::MaxParameterCount); the list then holds the modes before it. A
    // description without fixture type or modes gives true and no definition.
    static bool GetLibFixturesFromFile(const wxString& gdtfPath, gxFixtureList* list,
                                       const wxString& suffix, wxString* error);
    // Takes the definition of one DMX mode.
    using ModeReceiver = std::function<void(std::unique_ptr<gxLibFixture> fixture)>;
    // The same, each definition handed over as soon as its mode is read, so that the
    // definitions of a file of many modes need not all be held at once. On false the receiver
    // must drop every definition it took.
    static bool ReadLibFixturesFromFile(const wxString& gdtfPath, const ModeReceiver& receive,
                                        const wxString& suffix, wxString* error);
    // The same of a description's text, read as it streams by: no document is built. A text
    // the XML reader refuses adds nothing; error then names the description of fileName.
    static bool GetLibFixturesFromDescription(const std::string& description, gxFixtureList* list,
                                              const wxString& suffix, wxString* error = nullptr,
                                              const wxString& fileName = wxString());

    // Mode labels "name (channels)" of a GDTF file, fine channels counted; -1 when it does not
    // exist or is refused, else as GetFixtureDescriptionModes.
    static int GetFixtureModes(const wxString& gdtfPath, wxArrayString* modes);
    // The same of a loaded description: the number of labels added, a mode whose name or label
    // the list holds already left out; -1 when its root is not "GDTF"; 0 when a mode has no
    // channels, which ends the list.
    static int GetFixtureDescriptionModes(const wxXmlDocument& description, wxArrayString* modes);
    // Fills info from the file; info untouched when the file does not exist or is refused.
    static void GetGDTFFileInfo(const wxString& gdtfPath, gxGDTFFixtureInfo* info);

    // The revision in a file name "maker@type@revision.gdtf" ("%40" read as "@"); empty with
    // fewer than two "@". Only the file name counts, not its folders.
    static wxString GetRevision(const wxString& gdtfPath);

    // The first child element of exactly that name, or null.
    static wxXmlNode* GetChildWithName(const wxXmlNode* node, const wxString& name);

    // Steps of the reading.
    static int GetIntVal(const wxString& value, bool fine);
    static wxString GetPrettyString(const wxString& s);
    // The channel's "Offset" attribute as numbers, in order.
    static std::vector<int> GetParameterIndexes(const char* offset);
    static wxString GetDefaultGDTFParameterName(const wxString& attribute);
    static wxString SeparateWordsInCamelCase(const wxString& s);
};
