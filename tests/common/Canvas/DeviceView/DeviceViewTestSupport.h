#pragma once

#include "../../KorvidObjects/UniverseTestSupport.h"
#include "TestSupport.h"

#include "Canvas/NetworkItemCanvas.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch10q.h"
#include "KorvidObjects/krGlobals.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "Tree/ResourceTree.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <memory>
#include <vector>

namespace deviceView
{
// An eight-port node that records what it is told changed.
class RecordingNode8q : public krZYRNode8q
{
public:
    void PropertyChanged(const wxString& name) override
    {
        changed.push_back(name);
        krZYRNode8q::PropertyChanged(name);
    }

    std::vector<wxString> changed;
};

// The pixel size of the item's picture of that side; 0 x 0 when it has none.
inline wxSize PictureSize(krNetworkItem& item, bool front)
{
    int length = 0;
    const unsigned char* data = front ? item.GetSVGDataFront(length) : item.GetSVGDataBack(length);
    if (!data || length <= 0)
        return wxSize();
    wxMemoryInputStream stream(data, static_cast<size_t>(length));
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? image.GetSize() : wxSize();
}

// The view painted on a bitmap of its client size, as its paint handler paints it.
inline wxImage PaintView(krNetworkItemCanvas& view)
{
    const wxSize size = view.GetClientSize();
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        view.Paint(gc.get(), size);
    }
    return bitmap.ConvertToImage();
}

inline wxPoint Centre(const wxRect& rect)
{
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

// A show (pool and universes) with the main property grid in a frame of its own and a frame
// that holds one device view filling its client area.
class DeviceViewShow : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        gridFrame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(300, 700));
        grid = new krPropertyGridWithPool(gridFrame, &pool);
        g_PropertyGrid = grid;
        gridFrame->Show();
        viewFrame = new wxFrame(nullptr, wxID_ANY, "device", wxPoint(300, 0), wxSize(400, 300));
        viewFrame->Show();
        krTest::PumpEvents();
    }

    void TearDown() override
    {
        g_DraggedObjects.clear();
        viewFrame->Destroy();
        krTest::PumpEvents();
        pool.DeselectSelected(false);
        UniverseShow::TearDown();
        g_PropertyGrid = nullptr;
        gridFrame->Destroy();
        krTest::PumpEvents();
    }

    // A view of the device in the frame, whose client area is width x height.
    krNetworkItemCanvas* View(krNetworkItem* device, int width = 1000, int height = 600)
    {
        viewFrame->SetClientSize(width, height);
        auto* view = new krNetworkItemCanvas(viewFrame, -1, "Device", device);
        // The tests give the timer's ticks themselves.
        view->GetTimer().Stop();
        viewFrame->SendSizeEvent();
        krTest::PumpEvents();
        return view;
    }

    // Selects the objects' items of the tree alone and starts a drag from it, whose drop the
    // test makes; what the drop answered.
    template <typename Drop>
    static bool DragFromTree(krResourceTree& tree,
                             const std::vector<gxObjectWithProperties*>& objects, Drop drop)
    {
        tree.RebuildTree();
        tree.UnselectAll();
        for (gxObjectWithProperties* object : objects)
        {
            EXPECT_TRUE(object->GetResourceTreeItem().IsOk());
            tree.SelectItem(object->GetResourceTreeItem());
        }
        bool accepted = false;
        tree.SetDragRunner([&](krResourceTree&, wxTextDataObject& data) {
            EXPECT_EQ(g_DraggedObjects.size(), objects.size());
            accepted = drop(data.GetText());
        });
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, &tree, objects.front()->GetResourceTreeItem());
        tree.GetEventHandler()->ProcessEvent(begin);
        tree.SetDragRunner({});
        tree.UnselectAll();
        return accepted;
    }

    template <typename Model>
    Model* AddToPool(Model* item)
    {
        pool.PushBack(item, true, false);
        return item;
    }

    // A 10q switch in the pool with two nodeQN 8 units.
    krZYRSwitch10q* SwitchWithTwoUnits()
    {
        auto* sw = AddToPool(new krZYRSwitch10q);
        EXPECT_TRUE(sw->AddSlaveNode(new krZYRNode8q, wxEmptyString));
        EXPECT_TRUE(sw->AddSlaveNode(new krZYRNode8q, wxEmptyString));
        return sw;
    }

    wxFrame* gridFrame = nullptr;
    wxFrame* viewFrame = nullptr;
    krPropertyGridWithPool* grid = nullptr;
};
} // namespace deviceView
