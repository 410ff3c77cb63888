// The draw-object base: its properties, the size hook, the loader's kinds and the kept elements,
// and the segment hit test.
#include "Canvas/gxDrawObject.h"
#include "EventRecorder.h"

#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <vector>

namespace
{
// A kind of the tests: its width property decides its size.
class Bar : public gxDrawObject
{
public:
    Bar()
    {
        // Has to equal the name registered in SetUp, because the loader finds the class by the
        // type stored in the element.
        TypeProperty().SetValue("Line");
        m_width.Init(this, "Width", wxPG_LABEL, gxPROP_COLUMN, 80);
        AddProperty(&m_width);
        // A base constructor cannot reach this override, so the size is set here, once the width
        // property holds its 80.
        UpdateSize();
    }

    void UpdateSize() override { SetSize(static_cast<float>(m_width.GetValue()), 10, false); }

    gxIntProperty m_width;
};

std::unique_ptr<wxXmlNode> Parse(const wxString& text)
{
    wxXmlDocument document;
    wxStringInputStream stream(text);
    EXPECT_TRUE(document.Load(stream));
    // Detaching passes the root to the caller; otherwise the document would delete it on return.
    auto* root = document.DetachRoot();
    return std::unique_ptr<wxXmlNode>(root);
}

wxString Text(wxXmlNode* root)
{
    wxXmlDocument document;
    // The document deletes its root, so it is given a deep copy and the caller keeps its own node.
    document.SetRoot(new wxXmlNode(*root));
    wxStringOutputStream stream;
    document.Save(stream, wxXML_NO_INDENTATION);
    return stream.GetString();
}

class gxDrawObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gxDrawObject::RegisterKind("Line", [] { return std::make_unique<Bar>(); });
    }
    void TearDown() override
    {
        // The kept elements are static and outlive the pool, so without this they would be counted
        // in the next test.
        gxDrawObject::ClearUnknownElements();
        pool.RemoveAll(false, true, false);
    }

    gxPool pool{100};
};

TEST_F(gxDrawObjectTest, ANewDrawObjectIsAnUnknownKindOfFiftyUnits)
{
    gxDrawObject object;
    EXPECT_EQ(object.TypeProperty().GetValue(), "Unknown");
    EXPECT_EQ(object.NameProperty().GetValue(), "New Draw Object");
    EXPECT_FALSE(object.DrawOnTopProperty().GetValue());
    EXPECT_DOUBLE_EQ(object.GetWidth(), 50);
    EXPECT_DOUBLE_EQ(object.GetHeight(), 50);
    const wxArrayString columns = object.GetColumnLabels();
    EXPECT_EQ(std::vector<wxString>(columns.begin(), columns.end()),
              (std::vector<wxString>{"Name", "Location", "Type", "Position", "Draw On Top"}));
}

TEST_F(gxDrawObjectTest, AKindsPropertiesBelongToObjectInformationAndNoticesResize)
{
    Bar bar;
    // The name is made of the category and the label, which shows that a property added by a
    // derived class lands in the category of the base.
    EXPECT_NE(bar.FindPropertyByName("Object_InformationWidth"), nullptr);
    bar.m_width.SetValue(120);
    // The notice leads to UpdateSize, which reads the new width.
    bar.Notify(gxEVT_OBJECT_CHANGED);
    EXPECT_DOUBLE_EQ(bar.GetWidth(), 120);
}

// An element of a kind this version has no class for used to be skipped, so the next save lost
// it. It is kept as read and written back after the known objects.
TEST_F(gxDrawObjectTest, UnknownKindsAreKeptAndWrittenBackWithoutAPoolEvent)
{
    Bar saved;
    saved.NameProperty().SetValue("Stage edge");
    auto source = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "DrawObjects");
    saved.SaveToXml(source.get());
    // Two elements are to be kept: the polygon, which has no class, and "line", which differs from
    // the registered "Line" by its case. Other is not a draw object and does not count.
    const std::unique_ptr<wxXmlNode> unknown =
        Parse("<DrawObjects><DrawObject><Generic Type=\"Polygon\" Name=\"P\"/></DrawObject>"
              "<DrawObject><Generic Type=\"line\"/></DrawObject><Other/></DrawObjects>");
    // Copies are attached because the originals still belong to their parsed root, and the loop
    // needs their links to the next sibling.
    for (wxXmlNode* child = unknown->GetChildren(); child; child = child->GetNext())
        source->AddChild(new wxXmlNode(*child));

    krTest::EventRecorder events;
    pool.AddReference(&events);
    gxDrawObject::LoadDrawObjects(source.get(), &pool, nullptr);
    // The recorder is a local and the pool belongs to the fixture, so the reference has to go
    // before the recorder does.
    pool.RemoveReference(&events);

    EXPECT_TRUE(events.events.empty());
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    // The cast succeeds only if the loader built the object through the registered function.
    auto* loaded = dynamic_cast<Bar*>(pool.GetPool()->at(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->NameProperty().GetValue(), "Stage edge");
    ASSERT_EQ(gxDrawObject::GetUnknownElements().size(), 2u);

    wxXmlNode written(wxXML_ELEMENT_NODE, "DrawObjects");
    gxDrawObject::SaveDrawObjects(&written, &pool);
    const wxString text = Text(&written);
    EXPECT_LT(text.find("Stage edge"), text.find("Polygon")) << text;
    EXPECT_LT(text.find("Polygon"), text.find("Type=\"line\"")) << text;
}

TEST(gxDrawObjectHitTest, ASegmentIsHitWithinItsToleranceAndItsBox)
{
    struct Case
    {
        wxRealPoint point;
        bool hit;
    };
    // A hit needs a distance of at most 5 from the line and a place in the segment's box widened
    // by 5. (10, 18) is about 5.7 from the diagonal and misses, (13, 10) about 2.1 and hits. (24,
    // 24) is also about 5.7 from the end point, yet hits: it lies on the line's extension and
    // inside the box, which reaches to 25. (-6, -6) is outside the box.
    const Case cases[] = {
        {{10, 10}, true}, {{10, 18}, false}, {{30, 30}, false}, {{0, 0}, true},
        {{24, 24}, true}, {{-6, -6}, false}, {{13, 10}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(gxDrawObject::LineCircleIntersection(c.point, 5, {0, 0}, {20, 20}), c.hit);
    }
    // A vertical segment.
    EXPECT_TRUE(gxDrawObject::LineCircleIntersection({2, 50}, 5, {0, 0}, {0, 100}));
    // Both ends share x = 0, where a slope would divide by zero; the distance is simply x, and 8
    // is more than 5.
    EXPECT_FALSE(gxDrawObject::LineCircleIntersection({8, 50}, 5, {0, 0}, {0, 100}));
}
} // namespace
