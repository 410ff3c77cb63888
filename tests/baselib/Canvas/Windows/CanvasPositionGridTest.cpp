// Position rows in a real grid on a frame, for one or more selected objects.
#include "../PlanObject.h"
#include "GridFrame.h"
#include "TestSupport.h"

#include "Canvas/CanvasPositionProperty.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>

#include <memory>
#include <vector>

namespace
{
// Drives the rows a canvas position property puts into a property grid, without a canvas or real
// user input. A selection of plan objects is built and its first object supplies the rows; typed
// text then goes through each object's property in turn, and the tests read back both the object
// positions and the row texts. Objects are handled in selection order, because each one after the
// first is placed relative to the one before it. Later edits in a test build on the positions and
// texts left by earlier ones until the selection is made anew.
class PositionGridRows : public krTest::GridFrameTest
{
protected:
    // Objects of the given widths at x = y = 5, shown in the grid from the first one.
    void Select(const std::vector<float>& widths)
    {
        // The rows go before the objects, so the grid never shows rows of a destroyed object.
        m_grid->Clear();
        m_objects.clear();
        for (float width : widths)
        {
            m_objects.push_back(std::make_unique<PlanObject>(5, 5));
            // One number serves as width and height, so lining up along y steps by the same amount
            // as along x.
            m_objects.back()->SetSize(width, width, false);
        }
        m_objects.front()->Position().AddPropertyToPropertyGrid(m_grid);
        // Every object, the first included, checks each row against its own value; this is how a
        // row turns blank when the objects differ.
        for (auto& object : m_objects)
            for (const char* row :
                 {"Plan_viewPosition", "Plan_viewPosition.x", "Plan_viewPosition.y"})
                object->Position().InvalidateCheck(Row(row));
    }

    // Types into a row and hands it to every selected object as the grid does.
    void Edit(const char* row, const wxString& text)
    {
        m_grid->SetPropertyValueString(row, text);
        // Null for the first object, which takes the typed value itself; each later one gets its
        // predecessor's property, already updated, to line up from.
        gxProperty* reference = nullptr;
        for (auto& object : m_objects)
        {
            EXPECT_FALSE(object->Position().UpdatePropertyValue(Row(row), reference));
            reference = &object->Position();
        }
    }

    wxPGProperty* Row(const char* name) { return m_grid->GetPropertyByName(name); }
    wxString Text(const char* name) { return Row(name)->GetValueAsString(); }
    std::vector<wxRealPoint> Positions()
    {
        std::vector<wxRealPoint> positions;
        for (auto& object : m_objects)
            positions.push_back(object->GetPosition());
        return positions;
    }

    std::vector<std::unique_ptr<PlanObject>> m_objects;
};

TEST_F(PositionGridRows, ASummaryRowWithOneChildRowPerCoordinate)
{
    gxCanvasPositionProperty p(nullptr, "Position", false, 0);
    p.SetValue(12.5f, 0);
    p.SetValue(-3, 1);
    wxPGProperty* summary = p.AddPropertyToPropertyGrid(m_grid);
    EXPECT_EQ(summary->GetValueAsString(), "x: 12.50 y: -3.00 ");
    ASSERT_EQ(summary->GetChildCount(), 2u);
    EXPECT_EQ(Text("Position.x"), "12.50");
    EXPECT_EQ(Text("Position.y"), "-3.00");

    gxCanvasPositionProperty small(nullptr, "Small", true, 0);
    // Index 2 is the z coordinate, present because the third constructor argument is true; x and y
    // are left unset and read 0.00.
    small.SetValue(-0.001f, 2);
    small.AddPropertyToPropertyGrid(m_grid);
    EXPECT_EQ(Text("Small.z"), "-0.00") << "grid rows keep the sign";
    EXPECT_EQ(Text("Small"), "x: 0.00 y: 0.00 z: -0.00 ");
}

TEST_F(PositionGridRows, EditsOfOneSelectedObject)
{
    Select({50});
    Edit("Plan_viewPosition", "10,20");
    EXPECT_EQ(Positions(), (std::vector<wxRealPoint>{{10, 20}}));
    EXPECT_EQ(Text("Plan_viewPosition.x"), "10.00");
    EXPECT_EQ(Text("Plan_viewPosition.y"), "20.00");
    EXPECT_EQ(Text("Plan_viewPosition"), "10,20") << "the typed text stays";

    // A star leaves its coordinate alone: x stays 10 while y becomes 40.
    Edit("Plan_viewPosition", "*,40");
    EXPECT_EQ(Positions(), (std::vector<wxRealPoint>{{10, 40}}));

    Edit("Plan_viewPosition.x", "12.5");
    EXPECT_EQ(Positions(), (std::vector<wxRealPoint>{{12.5, 40}}));
    EXPECT_EQ(Text("Plan_viewPosition"), "x: 12.50 y: 40.00 ");
    EXPECT_EQ(Text("Plan_viewPosition.x"), "12.5") << "the edited child keeps its text";

    // Text that is not one single number is ignored, so the position from the edit before must
    // survive each of these.
    for (const char* typed : {"abc", "", "1,2"})
    {
        SCOPED_TRACE(typed);
        Edit("Plan_viewPosition.x", typed);
        EXPECT_EQ(Positions(), (std::vector<wxRealPoint>{{12.5, 40}}));
    }
    EXPECT_FALSE(m_objects.front()->Position().IsChanged()) << "the grid notifies instead";
}

TEST_F(PositionGridRows, EditsOfSeveralSelectedObjectsLineThemUp)
{
    struct Case
    {
        std::vector<float> widths;
        const char* row;
        const char* typed;
        std::vector<wxRealPoint> positions;
    };
    // Without a slash the step is the previous object's size: widths 20 and 50 from y = 0 give 0
    // and 20. The number after a slash replaces that step, and with nothing before it the first
    // object stays at 5. For 30.7 wide objects from 10.6 the plain sum is 41.3, yet 40 is
    // expected: fractions are dropped along the way, not just from the total.
    const Case cases[] = {
        {{50, 50, 50}, "Plan_viewPosition.x", "100", {{100, 5}, {150, 5}, {200, 5}}},
        {{50, 50, 50}, "Plan_viewPosition.x", "100/60", {{100, 5}, {160, 5}, {220, 5}}},
        {{50, 50, 50}, "Plan_viewPosition.x", "/60", {{5, 5}, {65, 5}, {125, 5}}},
        {{50, 50, 50}, "Plan_viewPosition", "10,20", {{10, 20}, {60, 70}, {110, 120}}},
        {{50, 50, 50}, "Plan_viewPosition", "*,40", {{5, 40}, {5, 90}, {5, 140}}},
        {{30.7f, 30.7f}, "Plan_viewPosition.x", "10.6", {{10.6f, 5}, {40, 5}}},
        {{20, 50}, "Plan_viewPosition.y", "0", {{5, 0}, {5, 20}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.row << " '" << c.typed << "'");
        Select(c.widths);
        Edit(c.row, c.typed);
        EXPECT_EQ(Positions(), c.positions);
    }
}

TEST_F(PositionGridRows, DifferingCoordinatesBlankTheirRowAndTheSummary)
{
    struct Case
    {
        float secondX;
        bool blank;
    };
    // What counts is the value at two decimals, not the distance: against 10.004, shown as 10.00,
    // 9.996 is 0.008 away but also rounds to 10.00, while 10.01 is only 0.006 away and differs.
    const Case cases[] = {{10.001f, false}, {10.01f, true}, {9.996f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.secondX);
        Select({50, 50});
        m_objects[0]->SetPosition(10.004f, 3, false);
        m_objects[1]->SetPosition(c.secondX, 3, false);
        // The rows were filled while both objects stood at (5, 5), so they are built again from
        // the new positions.
        m_grid->Clear();
        m_objects[0]->Position().AddPropertyToPropertyGrid(m_grid);
        for (auto& object : m_objects)
            for (const char* row :
                 {"Plan_viewPosition", "Plan_viewPosition.x", "Plan_viewPosition.y"})
                object->Position().InvalidateCheck(Row(row));
        EXPECT_EQ(Row("Plan_viewPosition.x")->IsValueUnspecified(), c.blank);
        EXPECT_EQ(Row("Plan_viewPosition")->IsValueUnspecified(), c.blank);
        EXPECT_FALSE(Row("Plan_viewPosition.y")->IsValueUnspecified());
    }
}
} // namespace
