/*
 * Keeps one maker function for each kind of sub-panel and one for the fixture Test page, empty
 * until one is installed.
 */
#include "krControlSubPanel.h"

#include <array>

namespace
{
std::array<krControlSubPanelMaker, static_cast<size_t>(krControlSubPanelKind::Count)>& Makers()
{
    // Built at the first call, so a maker can be installed during static initialization of another
    // source file, whatever the order.
    static std::array<krControlSubPanelMaker, static_cast<size_t>(krControlSubPanelKind::Count)>
        makers;
    return makers;
}
} // namespace

void krSetControlSubPanelMaker(krControlSubPanelKind kind, krControlSubPanelMaker maker)
{
    Makers()[static_cast<size_t>(kind)] = std::move(maker);
}

const krControlSubPanelMaker& krGetControlSubPanelMaker(krControlSubPanelKind kind)
{
    // Count is one past the last slot and must not be passed.
    return Makers()[static_cast<size_t>(kind)];
}

namespace
{
krFixtureTestPageMaker& TestPageMaker()
{
    static krFixtureTestPageMaker maker;
    return maker;
}
} // namespace

void krSetFixtureTestPageMaker(krFixtureTestPageMaker maker)
{
    TestPageMaker() = std::move(maker);
}

const krFixtureTestPageMaker& krGetFixtureTestPageMaker()
{
    return TestPageMaker();
}
