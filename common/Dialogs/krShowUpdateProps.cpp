#include "krShowUpdateProps.h"

#include <utility>

namespace
{
krUpdatePropsViewer& Viewer()
{
    static krUpdatePropsViewer viewer;
    return viewer;
}
} // namespace

void krSetUpdatePropsViewer(krUpdatePropsViewer viewer)
{
    Viewer() = std::move(viewer);
}

void krShowUpdateProps()
{
    // A copy, so that a viewer that replaces itself while its list is open stays alive.
    const krUpdatePropsViewer viewer = Viewer();
    if (viewer)
        viewer();
}
