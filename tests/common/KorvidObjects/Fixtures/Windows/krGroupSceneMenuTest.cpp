// The context menus of groups and scenes, as the lists and the resource tree show them.
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krScene.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <memory>
#include <vector>

namespace
{
struct Entry
{
    int id;
    wxString label;
    wxString help;
};

// Copies the id and texts out of the items, because the menu owns them and deletes them when this
// function returns.
std::vector<Entry> Entries(gxObjectWithProperties& object)
{
    wxMenu menu;
    object.AppendContextMenu(&menu);
    std::vector<Entry> entries;
    for (wxMenuItem* item : menu.GetMenuItems())
        entries.push_back({item->GetId(), item->GetItemLabelText(), item->GetHelp()});
    return entries;
}

TEST(krGroupSceneMenuTest, GroupsAndScenesOfferTheirCommandsInOrder)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<gxObjectWithProperties> object;
        std::vector<Entry> entries;
    };
    // Id 6101 renames a group but updates a scene, so an id has a meaning only together with the
    // object whose menu it came from.
    Case cases[] = {
        {"group",
         std::make_unique<krGroup>(),
         {{6100, "Update Group", "Update the group with the selected fixture(s)"},
          {6101, "Rename Group", "Change the group name"}}},
        {"scene",
         std::make_unique<krScene>(),
         {{6101, "Update Scene", "Update the scene)"},
          {6102, "Duplicate Scene", "Duplicate the scene)"}}},
    };
    // Taken by reference because a Case holds a unique_ptr and cannot be copied.
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<Entry> entries = Entries(*c.object);
        // The loop below indexes both lists by the same i, so a difference in length has to end
        // the test here.
        ASSERT_EQ(entries.size(), c.entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
        {
            EXPECT_EQ(entries[i].id, c.entries[i].id);
            EXPECT_EQ(entries[i].label, c.entries[i].label);
            EXPECT_EQ(entries[i].help, c.entries[i].help);
        }
    }
}
} // namespace
