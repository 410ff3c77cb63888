#pragma once

#include <wx/string.h>

class krNetworkInterfaceList;
class wxRadioBox;
class wxWindow;

// The radio group "Network Interface Options" of the preferences dialog's Network page:
// "Use all network interfaces", then one entry per usable interface. It keeps the interface
// list's choice: a click selects the position there, and the broadcast list follows at the
// next refresh.
//
// The group is rebuilt only when the dialog is shown or hidden, so between rebuilds a position
// may stand for another interface than the one it shows, or for none.
class krNetworkInterfaceControl
{
public:
    static constexpr int kId = 6026;

    explicit krNetworkInterfaceControl(krNetworkInterfaceList& interfaces);
    krNetworkInterfaceControl(const krNetworkInterfaceControl&) = delete;
    krNetworkInterfaceControl& operator=(const krNetworkInterfaceControl&) = delete;

    // Builds the group on the page from a fresh interface list and selects the interface of
    // the stored setting (all interfaces when none has that name). The caller puts the group
    // in the page's sizer and, once the page is complete, updates the broadcast list.
    wxRadioBox* Create(wxWindow* page, const wxString& storedName);
    // Puts a new group from a fresh interface list in the place of the old one, keeping the
    // selected position when the new group has it, else selecting all interfaces. Nothing
    // happens before the group stands in a sizer.
    void UpdateNetworkControl();
    // Rebuilds the group as UpdateNetworkControl does, then selects the interface of that
    // stored name as Create does.
    void SelectInterface(const wxString& storedName);

    // The current group; null before Create. The page owns it.
    wxRadioBox* GetRadioBox() const { return m_radioBox; }

private:
    // Replaces the group in its sizer by one built from a fresh interface list; false, and
    // nothing done, while the group stands in no sizer.
    bool Rebuild();
    wxRadioBox* BuildRadioBox(wxWindow* parent);
    void Select(int position);

    krNetworkInterfaceList& m_interfaces;
    wxRadioBox* m_radioBox = nullptr;
};
