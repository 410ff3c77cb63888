#pragma once

#include "CustomProperties/krMultiPatchProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"
#include "krFixtureParameter.h"
#include "krFixturePatch.h"
#include "krHybridPartner.h"
#include "krObjectWithPropertiesDV.h"
#include "krPatchedParameters.h"
#include "krUniverseFixture.h"

#include <wx/arrstr.h>

#include <memory>
#include <unordered_set>
#include <vector>

class gxFixtureLibrary;
class gxLibFixture;
class gxLibMacro;
class gxLibMacroStep;
class gxLibParameter;
class krFixtureRdmDevice;
class krGraphicScaler;
class krNetworkItem;
class wxMenu;
class wxWindow;
class wxXmlNode;

// One patched fixture of the show: a type and mode of the fixture library bound to DMX
// addresses (its Patch Information) with one parameter per library parameter. It keeps the
// universes its parameters are patched to, a hybrid partner (the network item that is the same
// device) and a matched RDM device. The library definition is shared with every fixture of the
// same type and mode and owned by the library's cache. Owned by g_Pool. User-interface thread
// only.
class krFixture : public krObjectWithPropertiesDV,
                  public krFixturePatch,
                  public krUniverseFixture,
                  public krPatchedParameters,
                  public krHybridPartner
{
    wxDECLARE_DYNAMIC_CLASS(krFixture);

public:
    // The Status choices: the control layer that decides, 0 for none.
    static wxPGChoices GetStatusChoices();
    // The fixtures of g_Pool, and those of them selected, in pool order; none without a pool.
    static std::vector<krFixture*> PooledFixtures();
    static std::vector<krFixture*> SelectedFixtures();
    // The fixtures of g_Pool whose IDs are among the given, in pool order.
    static std::vector<krFixture*>
    PooledFixturesWithIDs(const std::unordered_set<unsigned int>& ids);

    krFixture();
    ~krFixture() override;
    krFixture(const krFixture&) = delete;
    krFixture& operator=(const krFixture&) = delete;

    // Binds the type (null is ignored): the Patch Information is built again from the
    // definition's parts, all unpatched; the parameters are made and bound.
    void SetLibFixture(gxLibFixture* libFixture);
    gxLibFixture* GetLibFixture() const { return m_libFixture; }
    void LoadParameterList();
    // Copies the special indexes from the definition and binds every parameter to its patch.
    void SetSpecialParameterIndexes();
    void SetColorFromLibFixture(const gxLibFixture* libFixture);

    const krFixtureParameterList& GetParameters() const { return m_parameters; }
    krFixtureParameter* GetFixtureParameter(const gxLibParameter* libParameter) const;
    krFixtureParameter* GetFixtureParameterByName(const wxString& name) const;
    // Intensity, pan, tilt, cyan, magenta, yellow, red, green, blue, white.
    enum SpecialIndex
    {
        kIntensity,
        kPan,
        kTilt,
        kCyan,
        kMagenta,
        kYellow,
        kRed,
        kGreen,
        kBlue,
        kWhite,
        kSpecialCount
    };
    int GetSpecialIndex(SpecialIndex which) const { return m_specialIndexes[which]; }

    // The largest layer over the parameters becomes Status; observers hear of a change.
    int UpdateStatus();
    // Lets a fade started on a parameter run for at least ms more.
    void RaiseFadeCountdown(int ms);
    int GetFadeCountdown() const { return m_fadeCountdown; }
    // The universe list: a parameter now bound to the universe adds it once; RemoveUniverse
    // takes it out of the list.
    void AddSubscribedUniverse(krUniverse* universe);
    void RemoveSubscribedUniverse(krUniverse* universe);
    const std::vector<krUniverse*>& GetSubscribedUniverses() const { return m_universes; }

    // Hybrid partner.
    void SetHybridPartner(gxObjectWithProperties* item);
    void ClearHybridPartner() override;
    krNetworkItem* GetHybridPartner() const { return m_hybridPartner; }

    // RDM.
    void UpdateRDMMatch(gxObjectWithPropertiesPool* rdmDevices);
    void SetMatchedRdmDevice(krFixtureRdmDevice* device) { m_rdmDevice = device; }
    krFixtureRdmDevice* GetMatchedRdmDevice() const { return m_rdmDevice; }
    unsigned long long GetRdmUid() const { return m_rdmUid; }
    void SetRdmUid(unsigned long long uid) { m_rdmUid = uid; }
    // The UID text; a text shown makes the property visible.
    void SetRdmUidText(const wxString& text);
    // The RDM UID property's flags for the setting g_SaveRDMMatch, hidden or shown.
    static int RdmUidFlags(bool shown);

    void CopyFromFixture(gxObjectWithProperties* source, gxObjectWithPropertiesPool* pool,
                         int offset, unsigned int baseID);

    // Show file (krFixtureLoading.cpp). Loads every "Fixture" child of the section; the
    // loader calls itself once more with the missing types and the user's picks.
    static void LoadFixtures(wxXmlNode* section, wxArrayString* missing = nullptr,
                             wxArrayString* picks = nullptr);
    wxString GetLibFixtureInfoFromXml(wxXmlNode* element);
    wxString GetLibFixtureFromMatchedFixture(const wxString& pick);
    static void LoadFromXmlNode(krFixture* fixture, wxXmlNode* element);
    void LoadExtraXmlInformation(wxXmlNode* element) override;
    // Fixtures whose type the user left unmatched, kept as read so that the next save writes
    // them back; emptied when the show is cleared.
    static const std::vector<std::unique_ptr<wxXmlNode>>& GetUnmatchedElements();
    static void ClearUnmatchedElements();
    // The Fixtures section: the fixtures sorted by description and ID, then the kept elements.
    static void SaveFixtures(wxXmlNode* section);

    void PropertyChanged(const wxString& name) override;
    // Live control (krFixtureControl.cpp). Fades are milliseconds, -1 standing for
    // g_ControlFadeTime where a release takes it.
    //
    // Highlight mode over the selected fixtures of g_Pool, then g_HighlightOn.
    static void TurnHighlightOn();
    static void TurnHighlightOff();
    // While highlight mode is on, selection follows the highlight layer.
    void Select(bool select, bool notify = true, int modifiers = 0) override;
    // Action 0 release (stopping a test when on every parameter), 1 highlight, 2 default on
    // one parameter or, with parameterIndex -1, on all; the new Status, or 0 for an index past
    // the end.
    int SetTakeOverAction(int action, int parameterIndex, int layer, int fade);
    void Lock();
    void ResetTakeOverFadeTime();
    // The first parameter named "Intensity": fade in releases the layer, fade out goes to 0 on
    // the take-over layer.
    void FadeIntensity(bool fadeIn, int fade, int layer);
    // As FadeIntensity on the take-over layer; when the running macro ends, Intensity fades back
    // over 5 s.
    void MacroFadeIntensity(bool fadeIn, int fade);
    // Starts the library macro of that name after the delay, or at once for 0.
    void RunMacro(const wxString& name, int delay, int layer);
    void RunMacroNow(const wxString& name, int layer);
    // testIndex -1 sweeps the parameters one after the other; otherwise it runs the library's
    // test macro of that index. The period is the milliseconds of one sweep step, and scales the
    // times of a test macro (period 10000 plays them as written).
    void StartTest(int testIndex, int period, bool invert);
    // Stops the test and releases every layer of every parameter.
    void StopTest();
    void PauseTest();
    // What the control panel shows of the test; empty when none runs.
    wxString GetTestStatus() const;
    enum TestState
    {
        kTestStopped,
        kTestRunning,
        kTestPaused
    };
    int GetTestState() const { return m_testState; }
    int GetTestIndex() const { return m_testIndex; }
    int GetTestPeriod() const { return m_testPeriod; }
    // The control panel changes a running test's speed.
    void SetTestPeriod(int period);
    krFixtureParameter* GetCurrentTestParameter() const { return m_testParameter; }
    // Forgets the running, pending and test macros and the test, leaving the layers as they
    // are: for parameters or a definition about to be replaced.
    void DropMacroAndTest();
    const gxLibMacro* GetCurrentMacro() const { return m_macro; }
    // Runs macros, tests and fades: the main timer's 50 ms tick.
    void HandleTimer(int elapsedMs) override;

    // Context menu and commands (krFixtureCommands.cpp).
    void AppendContextMenu(wxMenu* menu) override;
    void OnContextResult(wxCommandEvent& event, wxWindow* window) override;
    // Makes a group of the selected fixtures after asking for its name.
    static void GroupFixtures(wxWindow* window);
    // A plan tab of the main tab panel centred on the fixture.
    void Activate() override;
    // Binds the type again keeping every patch part's fields by part index, and tells the
    // observers; running macros and tests are stopped first.
    void RebindLibFixture(gxLibFixture* libFixture);
    wxArrayString GetPrintSortProperties() override;
    wxString GetPrintHeader() override;
    wxString GetPrintText() override;
    wxString GetPrintFooter() override;
    int CompareObjectWith(gxObjectWithProperties* other) override;
    // "#%d - " with the ID, then the Name.
    wxString GetTreeName() override;

    // Drawing (krFixtureDrawing.cpp). Plan view, in plan units from the box's top-left corner:
    // the box in the fixture's colour with its ID; the details by the plan view's scale (plan
    // units per pixel): the control mark, then the detail sheet at the closest zoom, else the
    // name and a colour preview (matrix pixels while bit 0 of showMatrixPixels is set, else a
    // disc). What the library names but the fixture lacks is left out.
    void DrawObject(wxGraphicsContext* context, float scale) override;
    void DrawObjectDetails(wxGraphicsContext* context, float scale, int showMatrixPixels) override;
    // Fixture view: the header of the fixture's type and the fixture's row, from the parameter
    // of that index on; valueMode 0 decimal, 1 hexadecimal, 2 percent, 3 range names.
    void DrawFixtureHeaderOnCanvas(krGraphicScaler* scaler, int firstParameter);
    void DrawOnFixtureCanvas(krGraphicScaler* scaler, int firstParameter, int ignored,
                             int valueMode);
    // One value text of a row, in the context's current font, in that column moved right by
    // offset; the parameter (may be null) gives the range names.
    static void DrawValue(krGraphicScaler* scaler, int value, int valueMode,
                          gxLibParameter* parameter, int column, int offset);

    // krFixturePatch and krPatchedParameters.
    int GetFixtureID() const override { return static_cast<int>(m_id.GetValue()); }
    std::vector<krFixturePatchPart> GetFixturePatchParts() const override;
    std::vector<Part> GetPatchParts() const override;
    // krUniverseFixture.
    void SubscribedUniverseDeleted(krUniverse* universe) override;
    std::vector<krPatchSpan> GetPatchSpansInUniverse(const krUniverse* universe) const override;

    krMultiPatchProperty& PatchInformation() { return m_patch; }
    const krMultiPatchProperty& PatchInformation() const { return m_patch; }
    gxUIntProperty& IDProperty() { return m_id; }
    gxStringProperty& NameProperty() { return m_name; }
    gxStringProperty& LocationProperty() { return m_location; }
    gxStringProperty& NoteProperty() { return m_note; }
    gxStringProperty& ManufacturerProperty() { return m_manufacturer; }
    gxStringProperty& TypeProperty() { return m_type; }
    gxStringProperty& ModeProperty() { return m_mode; }
    gxStringProperty& RdmUidProperty() { return m_rdmUidText; }
    gxStringProperty& PartnerProperty() { return m_partner; }
    gxEnumProperty& StatusProperty() { return m_status; }
    gxColorProperty& ColorProperty() { return m_color; }

private:
    void CopySpecialIndexes();
    void BindParameters();
    void DeleteParameters();
    // Commands (krFixtureCommands.cpp). Each type of the selection read again from the local
    // library once; the types it no longer holds are named at the end.
    static void UseFixturesFromLocalLibrary(wxWindow* window);
    // Reads the definition again from the library files and binds every pooled fixture of it
    // again, patches kept; false when the files no longer hold it (the definition unchanged).
    static bool ReloadLibFixture(gxFixtureLibrary& library, gxLibFixture* definition);
    // The RDM UID text as a file holds it: the mark of a device not present, the numeric UID.
    void ReadRdmUidText();
    void PairWithPartnerOfText();

    // Control (krFixtureControl.cpp).
    // Every parameter on the highlight layer, or off it (which stops the test).
    void SetHighlight(bool on);
    static void SetHighlightOnSelected(bool on);
    static void ApplyTakeOverAction(krFixtureParameter& parameter, int action, int layer, int fade);
    // Runs the first step of the macro on the layer; false, with no macro running, for none or
    // one without steps.
    bool StartMacro(gxLibMacro* macro, int layer);
    void ForgetMacro();
    void SetSweepStartValues(bool invert);
    void UpdateMacro(int elapsed);
    void HandleMacroStep();
    void SetStepValue(krFixtureParameter& parameter, int value, int fade);
    // A test macro's time played at the test period.
    int ScaledTestTime(int ms) const;
    void EndMacro();
    void UpdateParameterTest(int elapsed);
    void SelectNextTestParameter();
    void AdvanceParameters(int elapsed);
    krFixtureParameter* StepParameter(const gxLibMacroStep& step) const;
    krFixtureParameter* FindIntensity() const;

    gxCategoryProperty m_generic;
    gxUIntProperty m_id;
    gxStringProperty m_name;
    gxStringProperty m_location;
    gxStringProperty m_note;
    gxStringProperty m_info;
    gxStringProperty m_description;
    gxStringProperty m_manufacturer;
    gxStringProperty m_type;
    gxStringProperty m_mode;
    gxStringProperty m_rdmUidText;
    gxStringProperty m_partner;
    gxStringProperty m_mvrUid;
    gxEnumProperty m_status;
    gxCategoryProperty m_planView;
    gxColorProperty m_color;
    gxCategoryProperty m_patchCategory;
    krMultiPatchProperty m_patch;

    gxLibFixture* m_libFixture = nullptr;
    krFixtureParameterList m_parameters;
    std::vector<krUniverse*> m_universes;
    int m_specialIndexes[kSpecialCount];
    krNetworkItem* m_hybridPartner = nullptr;
    krFixtureRdmDevice* m_rdmDevice = nullptr;
    unsigned long long m_rdmUid = 0;
    int m_fadeCountdown = 0;

    // Control state.
    gxLibMacro* m_macro = nullptr;
    gxLibMacroStep* m_macroStep = nullptr;
    int m_macroWait = 0;
    int m_macroLayer = 0;
    bool m_delayMark = false;
    int m_intensityReleaseMark = 0;
    wxString m_pendingMacro;
    int m_pendingDelay = 0;
    int m_pendingLayer = 0;
    int m_testState = kTestStopped;
    int m_testIndex = -1;
    int m_testPeriod = 0;
    int m_testElapsed = 0;
    krFixtureParameter* m_testParameter = nullptr;
};
