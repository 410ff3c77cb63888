#pragma once

#include "krBaseDialog.h"

#include <vector>

class krZYRNode;
class wxListCtrl;

// The result of the firmware check: the nodes that can be updated to the archive's firmware,
// one row each with ID ("-" for 0), name and current firmware.
class krFirmwareCheckDialog : public krBaseDialog
{
public:
    static constexpr int kOkId = 5100;

    krFirmwareCheckDialog(wxWindow* parent, const std::vector<krZYRNode*>& nodes);

    // Shows the dialog for the nodes modally, 600 x 600 and centred, and destroys it once it
    // is closed.
    static void ShowModalFor(wxWindow* parent, const std::vector<krZYRNode*>& nodes);

    wxListCtrl* GetList() const { return m_list; }

private:
    void AddRow(krZYRNode& node);

    wxListCtrl* m_list = nullptr;
};
