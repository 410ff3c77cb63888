#pragma once

#include "PropertyGridBaseClasses/gxMultiProperty.h"

#include <wx/string.h>

#include <memory>

class gxObjectWithProperties;
class krPatchPartList;
class wxEditEnumProperty;
class wxPGChoices;
class wxPGProperty;
class wxXmlNode;

// How a patch part is patched. A show file may hold any other number, which patches nothing.
enum krPatchMode : int
{
    krPATCH_UNPATCHED = -1,
    krPATCH_UNIVERSE = 0,
    krPATCH_NODE = 1,
};

// Everything an undo step keeps of a patch part.
struct S_UndoPatch
{
    int patchMode = krPATCH_UNPATCHED;
    int universe = -1;
    int universeType = 0;
    int nodeId = -1;
    int port = -1;
    int address = -1;
    int align = 0;
    wxString patchItem;
    int partIndex = 0;
};

// The patch of one part of a fixture's DMX footprint: unpatched, a start address in a
// universe, or a start address on a DMX port of a ZYR node or switch. The fixture's patch
// information holds one per part and routes grid edits, XML, copies, comparisons and undo to
// it; the part is never in its owner's property list itself.
//
// The owner stays subscribed to exactly the universes its parts name: a part names the
// universe of its universe fields (kept also while it is patched to a node or unpatched). The
// owner's other parts are found through the krPatchPartList among its properties. The owner
// leaves its universes itself when it goes (UnsubscribeOwner).
//
// Texts: "1.1" universe 1 at address 1 ("1.1/10": a step of 10 from the fixture before),
// "3.B.10" node 3, port B, address 10, "2" universe 2 at its first free channel, "-"
// unpatched. A refused text changes nothing. User-interface thread only.
class krPatchProperty : public gxMultiProperty
{
    wxDECLARE_DYNAMIC_CLASS(krPatchProperty);

public:
    // The part row's children, by position.
    enum Row : unsigned int
    {
        kPatchModeRow,
        kUniverseRow,
        kNodeIdRow,
        kPortRow,
        kAddressRow,
        kRowCount,
    };
    // The indexes of SetValue and GetValue.
    enum Field : unsigned int
    {
        kPatchModeField,
        kUniverseField,
        kUniverseTypeField,
        kNodeIdField,
        kPortField,
        kAddressField,
        kAlignField,
    };

    krPatchProperty();
    krPatchProperty(gxObjectWithProperties* owner, const wxString& label, int align, int flags);
    krPatchProperty(const krPatchProperty&) = delete;
    krPatchProperty& operator=(const krPatchProperty&) = delete;

    // Unpatched, part index 0, patch item the label; the owner so far leaves the universe the
    // part named.
    void Init(gxObjectWithProperties* owner, const wxString& label, int align, int flags);

    // Fields.
    int GetPatchMode() const { return m_patch.mode; }
    int GetUniverse() const { return m_patch.universe; }
    int GetUniverseType() const { return m_patch.universeType; }
    int GetNodeId() const { return m_patch.nodeId; }
    int GetPort() const { return m_patch.port; }
    int GetAddress() const { return m_patch.address; }
    int GetDefaultAlign() const { return m_align; }
    const wxString& GetPatchItem() const { return m_patchItem; }
    int GetPartIndex() const { return m_partIndex; }
    void SetPartIndex(int index) { m_partIndex = index; }
    // By Field; GetValue gives -1 for any other index. A new universe or type moves the
    // owner's subscription to the universe of that pair, when it exists.
    void SetValue(int value, unsigned int index);
    int GetValue(unsigned int index) const;
    // Stores both and moves the owner's subscription (the universe is created when missing).
    void SetUniverseValue(int universe, int type);
    // Whether the universe fields name that pair (never a pair with -1).
    bool NamesUniverse(int universe, int type) const;
    // The owner leaves the universe this part names, whatever its other parts name: for an
    // owner that goes.
    void UnsubscribeOwner();

    // Texts. previous is the patch information of the fixture handled just before the owner
    // (a krPatchPartList), or null; row is the part's grid row, or null.
    //
    // One part's text; true when accepted. An accepted text leaves the rows of a given row
    // following the patch mode.
    bool SetPatchFromString(const wxString& text, gxProperty* previous, wxPGProperty* row);
    // A universe text (krUniverseHelper's notation, or a Universe row entry); an accepted one
    // moves the owner's subscription. False, with nothing changed, when it is refused.
    bool SetUniverseValue(const wxString& text);
    // An address text "A" or "A/step"; false, with nothing changed, when it is refused.
    bool SetAddressValue(const wxString& text, const krPatchPartList* previous);

    // Grid rows. The part's row, appended under parent with its five children; the part does
    // not keep the rows.
    wxPGProperty* GetProperty(wxPGProperty* parent);
    // The part's row when row is it or one of its children; null for any other row.
    wxPGProperty* GetPartRow(wxPGProperty* row) const;
    // Shows the children the patch mode uses; the row shows the value text.
    void ChangePatchMode(wxPGProperty* row);
    void SetUniverse(wxPGProperty* universeRow);
    void SetNodeId(wxPGProperty* nodeRow);
    // The Address child of the part's row.
    void SetAddress(wxPGProperty* row);
    void DisplayUniverseInProperty(wxEditEnumProperty* universeRow, int universe, int type);
    // An empty entry (-1), then the DMX ports of every node of the node ID that can take over.
    void UpdateAvailablePorts(wxPGChoices* choices);
    // The universe list entries: "- None" (-1), then each universe of g_UniverseList.
    static wxPGChoices GetUniverseChoices();
    // The value of a universe entry; never shared by two universes of the three types.
    static int GetUniverseChoiceValue(int universe, int type);
    // False for an entry that names no universe of the three types.
    static bool ReadUniverseChoiceValue(int value, int& universe, int& type);

    // Overrides: gxProperty and gxMultiProperty.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override;
    void SaveToXml(wxXmlNode* parent) override;
    bool HandleXmlNode(wxXmlNode* element) override;
    // The element the part is saved in among the children of parent; null when there is none.
    wxXmlNode* FindXmlElement(wxXmlNode* parent) const;
    // Its name: the patch item's XML name, escaped where XML would refuse it.
    wxString GetXmlElementName() const;
    // By the SetValue indexes of the patch information: 0 patch mode, 1 universe, 2 node ID,
    // 3 port, 4 address, 5 universe type.
    void SetValueFromVariant(wxVariant value, int index) override;
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    wxString GetColumnString() override;
    // 1 when this part sorts first: universe patches (by type, universe, address), node
    // patches (by node ID, port, address), then unpatched parts.
    int CompareWith(gxProperty* other) override;
    wxVariant GetValueAsVariant() override { return wxVariant(); }
    void CopyPropertyFrom(gxMultiProperty* source) override;

    // Undo records.
    std::unique_ptr<S_UndoPatch> GetUndoPatchStruct() const;
    void SetFromUndoStruct(const S_UndoPatch& record);

    // Writes the fields to standard output.
    void PrintInfo();

private:
    struct Patch
    {
        int mode = krPATCH_UNPATCHED;
        int universe = -1;
        int universeType = 0;
        int nodeId = -1;
        int port = -1;
        int address = -1;
    };

    // Takes the fields of next and moves the owner's subscription from what the part named.
    void Commit(const Patch& next, bool createUniverse);
    // The owner follows the universe fields: subscribed to the pair they name (its universe
    // created first when asked), and no longer to the pair held before unless another of its
    // parts names it.
    void FollowUniverse(const Patch& before, bool createUniverse);
    bool OtherPartNames(int universe, int type) const;
    // Tells the universe of the fields, when there is one, that its patch changed.
    void NotifyUniverse() const;

    // Texts (krPatchText.cpp): each reads into next, false when the text is refused.
    bool ReadNodeForm(const wxArrayString& items, const krPatchPartList* previous,
                      Patch& next) const;
    bool ReadUniverseForm(const wxArrayString& items, const krPatchPartList* previous,
                          Patch& next) const;
    bool ReadFirstFreeForm(const wxString& item, const krPatchPartList* previous,
                           Patch& next) const;
    bool ReadPort(const wxString& text, int nodeId, Patch& next) const;
    bool ReadUniverse(const wxString& text, Patch& next) const;
    bool ReadAddress(const wxString& text, const krPatchPartList* previous, Patch& next) const;
    bool FitsUniverse(long long address) const;
    int FirstFreeChannel(const Patch& patch) const;

    // Rows (krPatchGrid.cpp).
    bool IsPartRow(const wxPGProperty* row) const;
    void ApplyPartRowText(wxPGProperty* partRow, gxProperty* previous);
    bool ApplyChildRow(wxPGProperty* partRow, unsigned int child, gxProperty* previous);
    bool ApplyUniverseRow(wxPGProperty* partRow);
    bool ApplyNodeIdRow(wxPGProperty* partRow);
    bool ApplyAddressRow(wxPGProperty* partRow, gxProperty* previous);
    // Every child shows the fields.
    void ShowFields(wxPGProperty* partRow);
    // The port list of the node ID (with an entry for a port it lacks), showing the port.
    void ShowPort(wxPGProperty* portRow);
    void ShowValueText(wxPGProperty* partRow);
    // The text of the first entry of the pair, else the universe's name; none for -1.
    static wxString UniverseEntryText(const wxPGChoices& choices, int universe, int type,
                                      const wxString& none);
    // The entry of the node ID, else its number; empty for -1.
    wxString NodeRowText(const wxPGChoices& choices) const;
    // The pair a Universe row holds: its entry's, else its text's by the universe rule.
    bool ReadUniverseRow(wxPGProperty* universeRow, Patch& next) const;
    static wxString AddressText(int address);
    void SetPatchModeRow(wxPGProperty* partRow);

    // Texts of the fields (krPatchProperty.cpp).
    wxString UniverseText() const;
    wxString PortText(const wxString& none) const;

    Patch m_patch;
    int m_align = 0;
    wxString m_patchItem;
    int m_partIndex = 0;
};
