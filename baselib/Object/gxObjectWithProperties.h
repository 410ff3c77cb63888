#pragma once

#include "gxObjectWithReference.h"
#include "gxSharedText.h"

#include <wx/arrstr.h>
#include <wx/treebase.h>

#include <cstdint>
#include <memory>
#include <vector>

class gxObjectWithProperties;
class gxProperty;
class gxPropertyGrid;
class gxUndoController;
class Tlv;
class wxListItem;
class wxMenu;
class wxPGChoices;
class wxTreeCtrl;
class wxWindow;
class wxXmlNode;

// Ordered, non-owning lists: the result of every pool query, and an object's rows.
using gxObjectWithPropertiesPool = std::vector<gxObjectWithProperties*>;
using gxPropertyList = std::vector<gxProperty*>;

// What AddToTLV writes: every property, a read request (empty categories), or the selection.
enum gxTlvMode : int
{
    gxTLV_ALL = 0,
    gxTLV_REQUEST = 1,
    gxTLV_SELECTED = 2,
};

// Base of every show object: an ordered list of properties grouped under category rows.
// The order in which a class adds them fixes each property's name, the XML layout and the
// TLV tags, so it is part of the show-file and device formats.
class gxObjectWithProperties : public gxObjectWithReference
{
    wxDECLARE_DYNAMIC_CLASS(gxObjectWithProperties);

public:
    explicit gxObjectWithProperties(gxPropertyGrid* grid = nullptr);
    ~gxObjectWithProperties() override;

    // Building the property list (from the constructors of derived classes).
    void AddProperty(gxProperty* property);
    // Inserts into an existing category; the tag counts the category row too, so a
    // category followed by another gets n + 2, the last category n + 1 (wire format). Rows
    // added to that category afterwards are numbered after the inserted one.
    void AddPropertyToCategory(gxProperty* property, const wxString& category);
    void AddCategoryAfter(gxProperty* category, const wxString& after, bool takePosition);
    void RemoveProperty(gxProperty* property);
    static wxString GetCategoryString(const wxString& text);
    void SetObjectName(const wxString& name);
    const wxString& GetObjectName() const { return m_objectName.Get(); }
    // The next category added gets this count + 1 as its tag.
    int GetCategoryCount() const { return m_categoryCount; }
    void SetCategoryCount(int count) { m_categoryCount = count; }

    // Finding properties and their texts.
    // The property of that name; a multi-value property also answers to its name + "." + a
    // sub-label (the names of its child rows).
    gxProperty* FindPropertyByName(const wxString& name) const;
    // The property that shows the grid row or setting of that name: the property of that
    // name, else a multi-value property that stands for several rows of its own and has the
    // name among its labels (a switch's slave unit shows its ports).
    gxProperty* FindPropertyShowing(const wxString& name) const;
    gxProperty* FindPropertyByLabel(const wxString& label) const;
    gxProperty* GetProperty(int index) const { return m_properties[static_cast<size_t>(index)]; }
    // With null the object's own list; otherwise fills and returns the given one.
    gxPropertyList* GetPropertyList(gxPropertyList* list = nullptr);
    gxPropertyList* GetPropertiesWithColumn(gxPropertyList* list) const;
    wxArrayString GetPropertiesForCategory(const wxString& category) const;
    wxString GetPropertyStringByName(const wxString& name) const;
    // Goes through GetPropertyColumnText, the one to override.
    wxString GetPropertyColumnStringByName(const wxString& name);
    // The list-column text of the property named by name (cut before its first "."), without
    // a new string where the property keeps its text (gxProperty::GetColumnText); empty when
    // there is no such property. Classes that compute column texts override this.
    virtual const wxString& GetPropertyColumnText(const wxString& name, wxString& work);
    wxString GetPropertyStringByLabel(const wxString& label) const;
    gxProperty* ObjectHasChangedProperty(const wxString& name) const;
    gxProperty* GetPropertyForAcnAddress(unsigned int address) const;
    // True when any property's changed mark was set; clears every mark.
    bool ObjectHasChangedProperties();

    // TLV records: one nested item per category (its tag), holding one item per property.
    // Writes the object and the end byte into a top-level list; false when anything did not
    // fit, so that a truncated record is never sent as if whole.
    bool AddToTLV(Tlv* list, int mode, gxPropertyList* selection = nullptr);
    // One step of AddToTLV; takes and returns the open category list.
    std::unique_ptr<Tlv> AddPropertyToTLV(Tlv* list, std::unique_ptr<Tlv> current,
                                          gxProperty* property, int mode,
                                          gxPropertyList* selection);
    // Reads a reply into the properties.
    void HandleTLV(Tlv* list);
    // Reads a reply into the properties of the list only; the others keep their values.
    void HandleTLV(Tlv* list, const gxPropertyList& only);
    // Appends the properties whose values differ from a reply; true when the list is not empty.
    bool CompareTLVProperties(Tlv* list, gxPropertyList* differingList);
    // The properties of the first category with that tag; true when there are any.
    bool FillPropertyListForTLVTypeCategory(unsigned int tag, gxPropertyList* list) const;

    // List columns: the rows flagged as list columns, cached on first use.
    wxArrayString GetColumnLabels();
    wxArrayString GetColumnNames();
    virtual wxString GetColumnText(int column);

    // Marks, selection and change notification.
    virtual void Select(bool selected, bool notify = true, int modifiers = 0);
    bool IsSelected() const { return m_selected; }
    // gxEVT_OBJECT_CHANGED also records the changer and sets the changed mark.
    void Notify(int eventType, void* data = nullptr, int value = -1,
                const wxString& text = wxEmptyString) override;
    void SetObjectChanged(void* changer, bool changed);
    bool IsObjectChanged() const { return m_changed; }
    void* GetLastChanger() const { return m_lastChanger; }

    gxPropertyGrid* GetPropertyGrid() const { return m_propertyGrid; }
    void SetPropertyGrid(gxPropertyGrid* grid) { m_propertyGrid = grid; }
    gxUndoController* GetUndoController() const { return m_undoController; }
    void SetUndoController(gxUndoController* controller) { m_undoController = controller; }
    bool IsPrintable() const { return m_printable; }
    void SetPrintable(bool printable) { m_printable = printable; }
    uint16_t GetTlvTransferId() const { return m_tlvTransferId; }
    void SetTlvTransferId(uint16_t id) { m_tlvTransferId = id; }
    // The resource tree's item of this object; unset while it is not in the tree.
    wxTreeItemId GetResourceTreeItem() const { return m_resourceTreeItem; }
    void SetResourceTreeItem(const wxTreeItemId& item) { m_resourceTreeItem = item; }

    // Copies values (through their texts) and flags by property name.
    virtual void CopyFrom(gxObjectWithProperties* other);
    virtual gxObjectWithProperties* GetClone(gxObjectWithProperties* other);
    // Inserts the object's element as the first child of parent.
    virtual void SaveToXml(wxXmlNode* parent);
    virtual void SaveExtraXmlInformation(wxXmlNode* element) {}
    virtual void LoadFromXml(wxXmlNode* element);
    virtual void LoadExtraXmlInformation(wxXmlNode* element) {}
    // SaveToXml and LoadFromXml without the rows of the categories named (category texts);
    // their category elements are still written, empty.
    void SaveToXmlWithout(wxXmlNode* parent, const wxArrayString& skippedCategories);
    void LoadFromXmlWithout(wxXmlNode* element, const wxArrayString& skippedCategories);
    // Saves the objects so that their elements stand in list order before parent's children.
    static void SaveObjectsToXml(wxXmlNode* parent, gxObjectWithPropertiesPool* list);
    // The same in the natural order of the comma-separated sort keys; with the hint,
    // presorted lists are appended after one comparison per object.
    static void SaveObjectsSortedToXml(wxXmlNode* parent, gxObjectWithPropertiesPool* list,
                                       const wxString& sortKeys, bool hint);

    // Hooks through which the rest of the system asks an object for its views and timers.
    virtual void GetPropertyListItemByName(const wxString& name, wxListItem& item);
    virtual void AppendContextMenu(wxMenu* menu) {}
    virtual void PostProcessDuplicate(void* data) {}
    virtual void OnContextResult(wxCommandEvent& event, wxWindow* window) {}
    virtual void GetNewChoices(gxProperty* property, wxPGChoices* choices) {}
    // Called by the grid for properties flagged gxPROP_TELL_OWNER.
    virtual void PropertyChanged(const wxString& name) {}
    // Called every main-timer tick for pool objects, with the elapsed milliseconds.
    virtual void HandleTimer(int elapsedMs) {}
    virtual void MoveItem(bool up) {}
    virtual void Activate() {}
    virtual int GetImageNrForColumn(int column) { return -1; }
    virtual wxTreeItemId AddToResourceTree(wxTreeCtrl* tree, wxTreeItemId parent, wxTreeItemId item)
    {
        return item;
    }
    virtual wxArrayString GetPrintSortProperties() { return wxArrayString(); }
    virtual wxString GetPrintHeader() { return wxString(); }
    virtual wxString GetPrintText() { return wxString(); }
    virtual wxString GetPrintFooter() { return wxString(); }
    virtual int CompareObjectWith(gxObjectWithProperties* other) { return 0; }
    virtual void OnSelect(bool selected) {}

private:
    void FillColumnCaches();
    gxPropertyList::iterator FindByName(const wxString& name);

    gxPropertyList m_properties;
    uint16_t m_tlvTransferId = 0;
    gxSharedText m_currentCategory;
    gxSharedText m_objectName;
    bool m_selected = false;
    bool m_changed = false;
    void* m_lastChanger = nullptr;
    gxPropertyGrid* m_propertyGrid = nullptr;
    gxUndoController* m_undoController = nullptr;
    bool m_printable = true;
    wxArrayString m_columnLabels;
    wxArrayString m_columnNames;
    int m_categoryCount = 0;
    int m_rowCount = 0;
    wxTreeItemId m_resourceTreeItem;
};
