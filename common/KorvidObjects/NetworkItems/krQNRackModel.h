#pragma once

#include "krQNRackPanel.h"

#include "KorvidObjects/krClickRegion.h"

// A rack model of the QN switches on the family Family (either firmware generation): its
// pictures and click regions are those of its panel. It reports the family's class record.
template <class Family>
class krQNRackModel : public Family
{
public:
    const char* GetSVGDataStringFront() override { return m_panel.GetSvg(true); }
    const char* GetSVGDataStringBack() override { return m_panel.GetSvg(false); }
    void FillClickRegionList(krClickRegionList* list) override
    {
        m_panel.FillClickRegions(this, list, [this](int index) -> krBasePortProperty* {
            return this->GetSwitchPort(index);
        });
    }

protected:
    explicit krQNRackModel(const krQNRackPanel& panel) : m_panel(panel) {}

    const krQNRackPanel& m_panel;
};
