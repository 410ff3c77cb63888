#pragma once

#include "Fixtures/FixtureTestSupport.h"
#include "Fixtures/GroupSceneTestSupport.h"
#include "NodeServicesDouble.h"

#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krScene.h"
#include "KorvidObjects/krToolObject.h"
#include "KorvidObjects/krUserToolBar.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <vector>

namespace krTest
{
// Records the tools the loader hands to the tool bar.
class RecordingToolBar : public krUserToolBar
{
public:
    void AddBitmapTool(krToolObject* tool) override { added.push_back(tool); }

    std::vector<krToolObject*> added;
};

// The elements under the root "Tools" as the show file writes them, on one line.
inline wxString ToolsText(const std::vector<krToolObject*>& tools)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Tools"));
    for (auto it = tools.rbegin(); it != tools.rend(); ++it)
        (*it)->SaveToXml(document.GetRoot());
    wxStringOutputStream text;
    EXPECT_TRUE(document.Save(text, wxXML_NO_INDENTATION));
    const wxString saved = text.GetString();
    return saved.Mid(saved.Find("<Tools")).Trim();
}

// A "Tools" section read from its text.
class ToolsSection
{
public:
    explicit ToolsSection(const wxString& text)
    {
        wxStringInputStream stream(text);
        EXPECT_TRUE(m_document.Load(stream)) << text;
    }

    wxXmlNode* Root() const { return m_document.GetRoot(); }

private:
    wxXmlDocument m_document;
};

// A show of Wash fixtures on sACN universe 1 (fixture n from channel 10 (n - 1) + 1), with its
// groups, scenes and tools in g_Pool and the node services recorded.
class ToolShow : public UniverseFixtureShow
{
protected:
    krToolObject& AddTool(int toolType)
    {
        auto* tool = new krToolObject;
        tool->ToolTypeProperty().SetValue(toolType);
        pool.PushBack(tool, true, false);
        return *tool;
    }

    krFixture& AddWash(unsigned int id)
    {
        return AddFixture(id, wxString::Format("1.%u", 1 + 10 * (id - 1)));
    }

    krGroup& AddGroup(unsigned int id, const std::vector<int>& fixtureIDs)
    {
        wxArrayInt ids;
        for (int fixtureID : fixtureIDs)
            ids.Add(fixtureID);
        auto* group = new krGroup("Group", ids);
        group->IDProperty().SetValue(id);
        pool.PushBack(group, true, false);
        return *group;
    }

    // A scene of the ID holding one record of the values for the fixture.
    krScene& AddScene(unsigned int id, int fixtureID, const std::vector<int>& values)
    {
        auto* scene = new krScene("Scene");
        scene->IDProperty().SetValue(id);
        LoadSceneRecord(*scene, fixtureID, values);
        pool.PushBack(scene, true, false);
        return *scene;
    }

    NodeServicesDouble nodeServices;
};
} // namespace krTest
