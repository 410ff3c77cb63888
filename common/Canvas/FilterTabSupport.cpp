#include "FilterTabSupport.h"

#include "CustomControls/krButton.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "PropertyGridBaseClasses/gxProperty.h"
#include "TabPanel/krTabInfo.h"

#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/window.h>

void krStyleFilterBar(gxFilterComboCtrl& bar)
{
    bar.GetTextCtrl()->SetBackgroundColour(vuRorozer4AriveZavavu::GetTextColor());
    krButton::SetButtonStyle(bar.GetPopupButton());
    krButton::SetButtonStyle(bar.GetRefreshButton());
}

void krAddFilterAliases(gxFilterComboCtrl& bar, const gxObjectWithPropertiesPool& objects,
                        wxArrayString& kinds)
{
    gxPropertyList columns;
    for (gxObjectWithProperties* object : objects)
    {
        const wxString& kind = object->GetObjectName();
        if (kinds.Index(kind, true) != wxNOT_FOUND)
            continue;
        kinds.Add(kind);
        for (gxProperty* property : *object->GetPropertiesWithColumn(&columns))
            bar.AddAlias(property->GetLabel(), property->GetName());
    }
}

void krHandUpNewView(wxWindow& tab, wxCommandEvent& event, std::unique_ptr<krTabInfo> record)
{
    event.SetClientData(record.get());
    if (tab.GetParent() && tab.GetParent()->GetEventHandler()->ProcessEvent(event))
        record.release();
    else
        event.SetClientData(nullptr);
}

void krDescribeFilterTab(const wxWindow& tab, const gxFilterComboCtrl* bar, krTabInfo& record)
{
    record.Type = tab.GetClassInfo()->GetClassName();
    record.Name = tab.GetName();
    if (!bar)
        return;
    record.Filter = bar->GetPreDefinedFilter();
    record.FilterHistory = bar->GetRecentFilters();
}
