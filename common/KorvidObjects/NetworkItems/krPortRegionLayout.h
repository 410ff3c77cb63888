#pragma once

class krClickRegionList;
class krZYRNode;

// Where a node model's port sockets lie on one of its pictures, in the thousandths of
// krClickRegion: the port at position k at x = firstX + step * k, width wide. The device body
// spans x 0 to bodyWidth of the front picture; a model whose body is not clickable has none.
struct krPortRegionLayout
{
    bool front;
    int firstX;
    int step;
    int width;
    int bodyWidth;
    bool withBody = true;

    // Appends one region per port of the node's port table, in port order (kind DMX port,
    // index position + 1, the full picture height), then the device-body region when there is one.
    void Fill(krZYRNode& node, krClickRegionList* list) const;
};
