// The show file's sections and the objects that fill them.
#include "krShowFile.h"

#include "krMainFrame.h"

#include "Canvas/DrawObjectConnection.h"
#include "Canvas/DrawObjects/DrawObjectKinds.h"
#include "Canvas/gxDrawObject.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krScene.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krToolObject.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krVLAN.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxPool.h"
#include "Platform/krPlatform.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "TabPanel/krLayout.h"
#include "ToolBar/krToolBar.h"

#include <memory>

namespace
{
// Writes the pool objects that the query selects, for instance those whose GenericDescription is
// Universe, into the section. The temporary pool holds plain pointers; the objects still belong to
// g_Pool.
void SaveQuery(wxXmlNode* section, const wxString& query)
{
    gxObjectWithPropertiesPool objects;
    g_Pool->GetFilteredPool(&objects, query);
    gxObjectWithProperties::SaveObjectsToXml(section, &objects);
}

// Picks the items by object name instead of a GenericDescription query as SaveQuery does, so the
// description of an item does not decide whether it is saved.
void SaveNetworkItems(wxXmlNode* section)
{
    gxObjectWithPropertiesPool items;
    g_Pool->GetObjectsWithObjectName(&items, "NetworkItem");
    gxObjectWithProperties::SaveObjectsToXml(section, &items);
}
void SaveGroups(wxXmlNode* section)
{
    gxObjectWithPropertiesPool groups;
    g_Pool->GetFilteredPool(&groups, "GenericDescription==Group");
    // After the filter the first sort key is the same for every group, so it is GenericGroupID
    // that settles their order in the file.
    gxObjectWithProperties::SaveObjectsSortedToXml(section, &groups,
                                                   "GenericDescription,GenericGroupID", false);
}

// Without a fixture library the element stays empty.
void SaveUsedFixtures(wxXmlNode* section)
{
    if (g_FixtureLibrary)
        g_FixtureLibrary->SaveUsedFixuresToXml(section);
}

void LoadUsedFixtures(wxXmlNode* section)
{
    if (g_FixtureLibrary)
        g_FixtureLibrary->LoadUsedFixtures(section);
}
// The main window's pane manager; null without a main window (a show handled on its own).
wxAuiManager* PaneManager()
{
    return g_MainFrame ? &g_MainFrame->GetPaneManager() : nullptr;
}

// Every tool by its kind, also one whose Description was edited.
void SaveTools(wxXmlNode* section)
{
    gxObjectWithPropertiesPool tools;
    g_Pool->GetObjectsWithObjectName(&tools, "Tool");
    gxObjectWithProperties::SaveObjectsToXml(section, &tools);
}

// The user tools go onto the main window's tool bar; without one they are only pooled.
void LoadTools(wxXmlNode* section)
{
    krToolObject::LoadTools(section, g_MainFrame ? g_MainFrame->GetToolPane() : nullptr);
}

// Without a main window there is no arrangement to record, and the element stays empty.
void SaveCurrentLayout(wxXmlNode* section)
{
    if (wxAuiManager* manager = PaneManager())
        krLayout::SaveCurrentToXml(section, manager);
}

// A default layout used always stands in for the show's own.
void LoadCurrentLayout(wxXmlNode* section)
{
    // Both conditions count: with the flag set but no default layout stored, the show's own layout
    // is still loaded.
    if (g_UseDefaultLayout && !g_DefaultLayout.empty())
        return;
    krLayout::LoadCurrentLayout(section, PaneManager(), false);
}
} // namespace

// The order of the Set calls is the order in which a file is written, and loading follows the
// order in the file, so moving a line changes both for new files. Universes and network items
// stand before the fixtures here. A second call replaces the sections where they stand, since Set
// goes by name.
void krSetStandardShowSections(krShowSections& sections)
{
    // The draw objects a show's section builds by their "Type".
    gxRegisterDrawObjectKinds(krPlatform::GetResourcesDir());
    // Registered apart from the kinds made from the resources folder, and like them before a
    // DrawObjects section can be loaded.
    gxDrawObject::RegisterKind("Connection",
                               [] { return std::make_unique<gxDrawObjectConnection>(); });
    // clang-format off
    sections.Set({"Universes", 10, _("Loading Universes"),
                  [](wxXmlNode* s) { SaveQuery(s, "GenericDescription==Universe"); },
                  &krUniverse::LoadUniverses});
    sections.Set({"NetworkItems", 20, _("Loading Network Items"), &SaveNetworkItems,
                  [](wxXmlNode* s) { krNetworkItem::LoadNetworkItems(s, false); }});
    // With progress -1 the dialog is not told of this section, so it goes on showing "Loading
    // Network Items" at 20 until Fixtures sets 30.
    sections.Set({"UsedFixtures", -1, wxString(), &SaveUsedFixtures, &LoadUsedFixtures});
    sections.Set({"Fixtures", 30, _("Loading Fixtures"), &krFixture::SaveFixtures,
                  [](wxXmlNode* s) { krFixture::LoadFixtures(s); }});
    sections.Set({"Groups", 60, _("Loading Groups"), &SaveGroups, &krGroup::LoadGroups});
    sections.Set({"Scenes", 70, _("Loading Scenes"),
                  [](wxXmlNode* s) { SaveQuery(s, "GenericDescription==Scene"); },
                  &krScene::LoadScenes});
    // The lambdas read g_Pool and g_PropertyGrid when the section is saved or loaded, not when it
    // is set, so a later change of these globals is seen.
    sections.Set({"DrawObjects", -1, wxString(),
                  [](wxXmlNode* s) { gxDrawObject::SaveDrawObjects(s, g_Pool); },
                  [](wxXmlNode* s) { gxDrawObject::LoadDrawObjects(s, g_Pool, g_PropertyGrid); }});
    sections.Set({"Tools", 75, _("Loading Tools"), &SaveTools, &LoadTools});
    sections.Set({"Layouts", 80, _("Loading Layouts"),
                  [](wxXmlNode* s) { SaveQuery(s, "GenericDescription==Layout"); },
                  [](wxXmlNode* s) { krLayout::LoadLayouts(s, PaneManager()); }});
    // The final true is viewOnly: the section is saved and loaded, but ContentText leaves it out,
    // so that moving a pane does not make the show count as changed.
    sections.Set({"CurrentLayout", 90, _("Loading Current Layout"),
                  &SaveCurrentLayout, &LoadCurrentLayout, true});
    sections.Set({"VLANs", -1, wxString(),
                  [](wxXmlNode* s) { SaveQuery(s, "GenericDescription==VLAN"); },
                  &krVLAN::LoadVLANs});
    // With neither writer nor loader, the element read from a file is kept and written back at the
    // next save.
    sections.Set({"PSNTrackers", -1, wxString(), nullptr, nullptr});
    // clang-format on
}
