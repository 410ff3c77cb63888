#pragma once

#include "krBaseDialog.h"

#include "Object/gxObjectWithProperties.h"

#include <vector>

class krUniverse;
class wxChoice;
class wxListCtrl;

// Edits the Art-Net universes a switch port lets through in filter mode. The list shows the
// port's filter list in its order; "+" adds the Art-Net universe chosen below it, "-" removes
// the selected rows. Every change goes into the filter list at once; the dialog has no OK or
// Cancel of its own (the close box ends it).
//
// A universe is written as its number text, ": " and its Name, in the list and in the choice.
class krSwitchPortArtNetFilterDialog : public krBaseDialog
{
public:
    enum
    {
        ID_PLUS = 6000,
        ID_MINUS = 6001,
        ID_CHOICE = 6003,
        ID_LIST = 6004,
    };

    // filterList: the port's krUniverse objects, not owned, changed in place.
    krSwitchPortArtNetFilterDialog(wxWindow* parent, gxObjectWithPropertiesPool* filterList,
                                   const wxString& title);

    // Adds the universe chosen in the choice to the filter list and the list, each only once.
    void OnPlus(wxCommandEvent& event);
    // Removes the selected rows and their universes.
    void OnMinus(wxCommandEvent& event);

    wxListCtrl* GetList() const { return m_list; }
    wxChoice* GetChoice() const { return m_choice; }

    static wxString GetUniverseText(const krUniverse* universe);

private:
    // The Art-Net universes of g_Pool in pool order; empty without a pool.
    static std::vector<krUniverse*> GetArtNetUniverses();
    void AppendRow(krUniverse* universe);
    bool HasRowFor(const krUniverse* universe) const;

    gxObjectWithPropertiesPool* m_filterList;
    wxListCtrl* m_list = nullptr;
    wxChoice* m_choice = nullptr;

    wxDECLARE_EVENT_TABLE();
};
