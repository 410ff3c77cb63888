#pragma once

#include "Dialog/gxDialogHandler.h"
#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"
#include "PropertyGridBaseClasses/gxFileProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <wx/arrstr.h>
#include <wx/image.h>
#include <wx/weakref.h>

#include <cstdint>
#include <vector>

class krFixture;
class krUserToolBar;
class wxImageList;
class wxWindow;
class wxXmlNode;

// A user-defined action the user places on the tool bar as a button and runs with one click:
// release or drive a universe, play or release a scene, select a group, load a partial node
// file, or release, default, lock, fade or run a macro on a set of fixtures. A show object of the
// kind "Tool", owned by g_Pool; the tool bar reads its name, icon file and two colours.
// A tool that asks before it runs keeps its question open modeless and collects the answer at
// the main timer's next tick. User-interface thread only.
class krToolObject : public gxObjectWithProperties
{
    wxDECLARE_DYNAMIC_CLASS(krToolObject);

public:
    // "Tool Type" choices.
    enum ToolType
    {
        kFixtureTool = 0,
        kUniverseTool = 1,
        kSceneTool = 2,
        kGroupSelectTool = 3,
        kSwitchNodeConfigTool = 4
    };
    // "Universe Action" choices.
    enum UniverseAction
    {
        kReleaseUniverse = 0,
        kControlUniverse = 1
    };
    // "Fixture Action" choices.
    enum FixtureAction
    {
        kReleaseFixtures = 0,
        kDefaultFixtures = 1,
        kLockFixtures = 2,
        kRunMacro = 3,
        kFadeOut = 4,
        kReleaseFadeOut = 5
    };
    // "Select Type" choices: which fixtures a fixture tool acts on.
    enum SelectType
    {
        kSelectAll = 0,
        kSelectGroup = 1,
        kSelectFixture = 2,
        kSelectCustom = 3,
        kSelectLive = 4
    };
    // "Fade Intensity Type" choices; the two fades behave alike.
    enum FadeIntensityType
    {
        kNoFade = 0,
        kFadeIntensityOut = 1,
        kFadeIntensityIn = 2
    };
    // "Scene Action" choices.
    enum SceneAction
    {
        kReleaseScene = 0,
        kPlayScene = 1
    };
    static constexpr unsigned int kMaxID = 6000;
    // The fades and the macro delay of the fixture actions that fade Intensity.
    static constexpr int kIntensityFadeMs = 5000;

    krToolObject();
    // An open question goes with its tool.
    ~krToolObject() override;
    krToolObject(const krToolObject&) = delete;
    krToolObject& operator=(const krToolObject&) = delete;

    // Runs the tool. With a parent (a press on its button) a tool set to ask first opens its
    // question over the parent instead and answers false; a press while that question is open
    // brings it forward and runs nothing. Without a parent (the remote API, or the collected
    // Yes) it runs at once. Otherwise false where nothing could run: no such universe, an
    // unknown type, selection or action.
    virtual bool ExecuteTool(wxWindow* parent);
    // Collects the question once it was answered, running the tool on Yes. The main timer's
    // tick through g_Pool; the elapsed time is not used.
    void HandleTimer(int elapsedMs) override;
    bool IsConfirmationPending() const { return m_confirmationPending; }

    // The element as every show file holds it: the category elements last first ("SwitchTool"
    // first, "Generic" last), then the custom selection.
    void SaveToXml(wxXmlNode* parent) override;
    // "FixtureIDs": one "Fixture" with its "ID" per entry, only for a custom selection with
    // entries.
    void SaveExtraXmlInformation(wxXmlNode* element) override;
    // The icon from the resources' SVG folder by its file name alone, and the custom
    // selection's entries appended.
    void LoadExtraXmlInformation(wxXmlNode* element) override;
    // Every "Tool" child of the section, in file order, into g_Pool without notice and onto
    // the bar (none: the pool only).
    static void LoadTools(wxXmlNode* section, krUserToolBar* toolBar);
    // The built-in picture of the number; the empty one for a number without a picture. Kept
    // as an image, so that a show loads without a display.
    static void LoadBitmap(krToolObject* tool, unsigned int number);
    // A "Bitmap" number of 1 to 8 gives "SVG Image Name" the matching icon file.
    void ConvertLegacyBMPToSVG();

    // The resources folder, "/SVG/", then the file name.
    static wxString GetFullSVGPath(const wxString& fileName);
    // The nine built-in pictures in number order, each scaled to the list's image size.
    static void FillImageList(wxImageList& list);
    // Their labels in the same order, translated.
    static wxArrayString GetImageLabels();

    // The fixtures of a custom selection by ID.
    std::vector<uint32_t>& FixtureIDs() { return m_fixtureIDs; }
    const std::vector<uint32_t>& FixtureIDs() const { return m_fixtureIDs; }
    // Not OK until LoadBitmap set it.
    const wxImage& GetLegacyPicture() const { return m_legacyPicture; }

    gxUIntProperty& IDProperty() { return m_id; }
    gxStringProperty& NameProperty() { return m_name; }
    gxStringProperty& DescriptionProperty() { return m_description; }
    gxUIntProperty& BitmapProperty() { return m_bitmap; }
    gxFileProperty& SVGImageNameProperty() { return m_svgImageName; }
    gxBoolProperty& ConfirmationProperty() { return m_confirmation; }
    gxColorProperty& ButtonColourProperty() { return m_buttonColour; }
    gxColorProperty& ImageColourProperty() { return m_imageColour; }
    gxEnumProperty& ToolTypeProperty() { return m_toolType; }
    gxStringProperty& UniverseControlStringProperty() { return m_universeControlString; }
    gxUIntProperty& UniverseIDProperty() { return m_universeID; }
    gxEnumProperty& UniverseActionProperty() { return m_universeAction; }
    gxEnumProperty& UniverseTypeProperty() { return m_universeType; }
    gxEnumProperty& FixtureActionProperty() { return m_fixtureAction; }
    gxEnumProperty& SelectTypeProperty() { return m_selectType; }
    gxUIntProperty& SelectNrProperty() { return m_selectNr; }
    gxStringProperty& MacroProperty() { return m_macro; }
    gxBoolProperty& UseFadeProperty() { return m_useFade; }
    gxEnumProperty& FadeIntensityTypeProperty() { return m_fadeIntensityType; }
    gxEnumProperty& SceneActionProperty() { return m_sceneAction; }
    gxUIntProperty& SceneIDProperty() { return m_sceneID; }
    gxUIntProperty& FadeTimeProperty() { return m_fadeTime; }
    gxStringProperty& PartialFileProperty() { return m_partialFile; }

private:
    void AddGenericProperties();
    void AddUniverseProperties();
    void AddFixtureProperties();
    void AddSceneAndSwitchProperties();

    void AskForConfirmation(wxWindow* parent);
    bool RunTool();
    bool RunUniverseTool();
    bool RunSceneTool();
    void SelectGroups();
    void LoadPartialFile();
    bool RunFixtureTool();
    // False for an unknown "Select Type".
    bool CollectTargets(std::vector<krFixture*>& targets) const;
    // Nothing for an unknown "Fixture Action".
    void ApplyFixtureAction(krFixture& fixture) const;
    void RunMacroOn(krFixture& fixture) const;
    void ReadFixtureIDs(const wxXmlNode* element);

    gxCategoryProperty m_generic;
    gxUIntProperty m_id;
    gxStringProperty m_name;
    gxStringProperty m_description;
    gxUIntProperty m_bitmap;
    gxFileProperty m_svgImageName;
    gxBoolProperty m_confirmation;
    gxColorProperty m_buttonColour;
    gxColorProperty m_imageColour;
    gxEnumProperty m_toolType;
    gxCategoryProperty m_universeCategory;
    gxStringProperty m_universeControlString;
    gxUIntProperty m_universeID;
    gxEnumProperty m_universeAction;
    gxEnumProperty m_universeType;
    gxCategoryProperty m_fixtureCategory;
    gxEnumProperty m_fixtureAction;
    gxEnumProperty m_selectType;
    gxUIntProperty m_selectNr;
    gxStringProperty m_macro;
    gxBoolProperty m_useFade;
    gxEnumProperty m_fadeIntensityType;
    gxCategoryProperty m_sceneCategory;
    gxEnumProperty m_sceneAction;
    gxUIntProperty m_sceneID;
    gxUIntProperty m_fadeTime;
    gxCategoryProperty m_switchCategory;
    gxStringProperty m_partialFile;

    std::vector<uint32_t> m_fixtureIDs;
    wxImage m_legacyPicture;
    gxDialogHandler m_confirmationHandler{nullptr};
    // The open question; cleared by the toolkit once the dialog is destroyed.
    wxWeakRef<wxDialog> m_question;
    bool m_confirmationPending = false;
};
