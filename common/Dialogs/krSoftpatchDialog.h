#pragma once

#include "krBaseDialog.h"

#include <wx/string.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class krUniverse;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxListCtrl;
class wxMenu;
class wxSizer;
class wxSpinCtrl;
class wxSpinEvent;
class wxTreeEvent;
class wxUpdateUIEvent;
class wxXmlNode;

// The modeless editor of one output port's soft-patch: the 512 output channels in a list, each
// with its primary, secondary (and tertiary) source and its merge type. It edits the port's own
// tables in place; only the generation-2 flex settings live in its controls until it closes.
// Four variants: generations 1, 2 and 3 of "Softpatch", and "Dual Custom" (offsets and merge
// table only). User-interface thread only.
class krSoftpatchDialog : public krBaseDialog
{
    wxDECLARE_DYNAMIC_CLASS(krSoftpatchDialog);

public:
    // Ids of the controls.
    enum
    {
        ID_LIST = 6000,
        ID_SELECT = 6001,
        ID_PRIMARY = 6002,
        ID_SECONDARY = 6003,
        ID_TERTIARY = 6004,
        ID_MERGE_TYPE = 6005,
        ID_LOAD_TEMPLATE = 6006,
        ID_STORE_TEMPLATE = 6007,
        ID_VIEW_PARAMETERS = 6008,
        ID_FLEX_MODE = 6009,
        ID_FLEX_UNIVERSE = 6010,
        ID_FLEX_CHANNEL = 6011,
    };
    // Ids of the pop-up menus' entries.
    enum
    {
        ID_SELECT_ALL = 6012,
        ID_SELECT_CLEAR = 6013,
        ID_SELECT_INVERT = 6014,
        ID_SELECT_ADVANCED = 6015,
        ID_MERGE_PRIMARY = 6016,
        ID_MERGE_SECONDARY = 6017,
        ID_MERGE_HTP = 6018,
        ID_MERGE_LTP = 6019,
        ID_MERGE_FLEX = 6020,
        ID_MERGE_TERTIARY = 6021,
        ID_MERGE_HTP_MAX = 6022,
        ID_MERGE_CONTROL = 6023,
        ID_MERGE_FADE = 6024,
        ID_FIRST_PRIMARY_NAME = 6025,
        ID_FIRST_SECONDARY_NAME = 6537,
        ID_FIRST_TERTIARY_NAME = 7049,
    };
    static constexpr int kChannels = 512;
    static constexpr int kMaxOffset = 511;

    // For creation by class name: the base dialog only.
    krSoftpatchDialog();
    // Dual custom: the port's two offsets and its merge table.
    krSoftpatchDialog(wxWindow* parent, const wxString& title, int& primaryOffset,
                      int& secondaryOffset, int* merge);
    // Generation 2: the port's tables and its flex mode, flex universe index and type and flex
    // channel. The flex universe is only read here: it changes by SetFlexUniverseMove's move.
    krSoftpatchDialog(wxWindow* parent, const wxString& title, int* primary, int* secondary,
                      int* merge, int* flexMergeType, const int* flexUniverseIndex,
                      const int* flexUniverseType, int* flexChannel);
    // Generation 1.
    krSoftpatchDialog(wxWindow* parent, const wxString& title, int* primary, int* secondary,
                      int* merge);
    // Generation 3.
    krSoftpatchDialog(wxWindow* parent, const wxString& title, int* primary, int* secondary,
                      int* tertiary, int* merge);
    ~krSoftpatchDialog() override;

    // Told after each command that changed the port, and on closing when the flex settings
    // changed, so that the port's owner queues the port for programming.
    void SetPortChangedNotice(std::function<void()> notice) { m_portChanged = std::move(notice); }
    // How a generation-2 editor gives the port another flex universe (index, type): by the
    // port's own universe move, which answers false when the port refuses the universe.
    // Without it the editor leaves the port's flex universe as it is.
    void SetFlexUniverseMove(std::function<bool(int index, int type)> move)
    {
        m_flexUniverseMove = std::move(move);
    }

    // The list, made on the window and added to the sizer, with its 512 rows.
    void CreateListCtrl(wxBoxSizer* sizer, wxWindow* window);
    // Rewrites the cells of the row (0..511) from the port's tables; in generation 3 a
    // single-source row loses its other sources.
    void UpdateListItem(int row);
    // Writes a fixed value or a run of source channels into the table (0 primary,
    // 1 secondary, 2 tertiary) of every selected row; direction 0 decrement, 1 same,
    // 2 increment.
    void SetChannels(int table, bool fixed, int value, int direction, int loop, int repeat);
    // Adds the parameter names of the fixtures patched to the universe to the names of the
    // column (0 primary, 1 secondary, 2 tertiary) and redraws every row.
    void FillParameterArray(krUniverse* universe, int which);

    // Selection.
    void SelectAll();
    void ClearSelection();
    void InvertSelection();
    void AdvancedSelect(int channels, int skip, int repeat, int begin, int end);
    void SelectByParameter(const wxString& name, int table);
    // The merge code of every selected row.
    void SetMerge(int code);

    // Templates: asks for a file, then loads or stores it.
    void LoadTemplate();
    void StoreTemplate();
    // The template at the path: ".stp" as XML, anything else as CSV.
    void LoadTemplateFrom(const wxString& path);
    // The tables of a generation-3 editor as a CSV template at the path.
    void StoreTemplateTo(const wxString& path);
    // One CSV line into the tables.
    void ProcessLine(const wxString& line);
    static wxArrayString GetValueArray(const wxString& text, char separator);
    // The table value of a CSV value word.
    static void ValStringToArray(const wxString& word, int* entry);
    // The flex universe of a generation-2 editor from a flex-universe text, given to the port
    // by the flex universe move.
    void SetUniverseFromString(const wxString& text);

    // The distinct parameter names of a column (0, 1, 2) in the order of first appearance.
    std::vector<wxString> GetDistinctNames(int which) const;
    // The selection menu and the merge menu of the variant, as the buttons pop them up.
    std::unique_ptr<wxMenu> CreateSelectionMenu() const;
    std::unique_ptr<wxMenu> CreateMergeMenu() const;

    wxListCtrl* GetListCtrl() const { return m_listCtrl; }
    bool IsDualCustom() const { return m_dualCustom; }
    int GetGeneration() const { return m_generation; }

private:
    void OnButton(wxCommandEvent& event);
    void OnViewParameters(wxCommandEvent& event);
    void OnContextResult(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnText(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnTreeExpanding(wxTreeEvent& event);
    void OnClose(wxCloseEvent& event);

    // Window and list.
    void BuildLayout();
    wxBoxSizer* CreateFirstRow(wxWindow* panel);
    wxBoxSizer* CreateSecondRow(wxWindow* panel);
    wxSizer* CreateFlexOptions(wxWindow* panel);
    wxSizer* CreateMergeDescription(wxWindow* panel);
    bool HasFlexControls() const { return !m_dualCustom && m_generation == 2; }
    int GetMergeColumn() const { return m_tertiary ? 4 : 3; }
    void DrawMergeCell(int row);
    wxString GetSourceCellText(int table, int row) const;
    // Dual custom: the source channel (0..511) of the row in the table (0, 1), else -1.
    int GetDualCustomSource(int table, int row) const;
    int* GetSourceTable(int table) const;
    const std::array<wxString, kChannels>* GetParameterNames(int which) const;
    std::array<wxString, kChannels>* GetParameterNames(int which);
    void RedrawAllRows();
    std::vector<int> GetSelectedRows() const;
    void SelectRow(int row, bool selected);
    // Every value of the port that the editor can change, to tell whether a command changed
    // the port.
    std::vector<int> CapturePortState() const;
    void NotifyIfChanged(const std::vector<int>& before);

    // Operations.
    void RunChannelDialog(int table);
    void RunSelectDialog();
    void PlaceOverButton(wxDialog& dialog, int buttonId) const;
    void ApplyOffset(int id);
    void StoreFlexSettings();
    // The port's flex universe becomes (index, type) through the installed move; false when
    // there is none or the port refused the universe.
    bool MoveFlexUniverse(int index, int type);

    // Templates.
    void LoadXmlTemplate(const wxString& path);
    void LoadCsvTemplate(const wxString& path);
    void ApplyFlexOptions(const wxXmlNode& options);
    void ApplyConfig(const wxXmlNode& config);
    wxString CsvTemplateText() const;

    wxListCtrl* m_listCtrl = nullptr;
    bool m_dualCustom = false;
    int m_generation = 1;
    int* m_primaryOffset = nullptr;
    int* m_secondaryOffset = nullptr;
    int* m_flexMergeType = nullptr;
    const int* m_flexUniverseIndex = nullptr;
    const int* m_flexUniverseType = nullptr;
    int* m_flexChannel = nullptr;
    int* m_primary = nullptr;
    int* m_secondary = nullptr;
    int* m_tertiary = nullptr;
    int* m_merge = nullptr;
    std::array<wxString, kChannels> m_primaryParameterNames;
    std::array<wxString, kChannels> m_secondaryParameterNames;
    std::array<wxString, kChannels> m_tertiaryParameterNames;
    wxChoice* m_flexModeChoice = nullptr;
    wxComboBox* m_flexUniverseCombo = nullptr;
    wxSpinCtrl* m_primaryOffsetSpin = nullptr;
    wxSpinCtrl* m_secondaryOffsetSpin = nullptr;
    wxSpinCtrl* m_flexChannelSpin = nullptr;
    wxCheckBox* m_viewParametersCheck = nullptr;
    std::function<void()> m_portChanged;
    std::function<bool(int index, int type)> m_flexUniverseMove;

    wxDECLARE_EVENT_TABLE();
};
