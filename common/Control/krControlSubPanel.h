#pragma once

#include <functional>
#include <memory>

class gxObjectWithProperties;
class gxObjectWithReference;
class wxWindow;
struct tRdmBasePacket;

// A control surface that the control panel shows for one kind of object other than fixtures:
// universes, scenes, RDM devices, nodes and switches. It is a window of its own, a child of the
// window it was made in, and dies with it.
class krControlSubPanel
{
public:
    virtual wxWindow* GetWindow() = 0;
    // The object to show; called before the panel is shown. Null when the object shown was
    // deleted: the panel lets go of it.
    virtual void SetObject(gxObjectWithProperties* object) = 0;
    // A reply of an RDM device; only the RDM device panel takes it.
    virtual void HandleRdmResponse(gxObjectWithReference* device, const tRdmBasePacket* reply) = 0;

protected:
    ~krControlSubPanel() = default;
};

// The kinds of sub-panel. The embedded RDM device panel is the one on a fixture panel's RDM
// page.
enum class krControlSubPanelKind
{
    Universe,
    RdmDevice,
    Scene,
    Node,
    Switch,
    EmbeddedRdmDevice,
    Count
};

// Makes the sub-panel of a kind as a child of the parent.
using krControlSubPanelMaker = std::function<krControlSubPanel*(wxWindow* parent)>;

// Installs the maker of a kind; an empty maker removes it. A kind without a maker has no
// panel: the control panel shows its empty panel for it, and a fixture panel no RDM page.
void krSetControlSubPanelMaker(krControlSubPanelKind kind, krControlSubPanelMaker maker);
const krControlSubPanelMaker& krGetControlSubPanelMaker(krControlSubPanelKind kind);

class krControlPanelFixture;
class krFixture;

// The Test page of a fixture panel, which runs fixture tests over the selected fixtures. The
// panel owns it, builds the page's content through it when the page is first shown, hands it
// every main-timer tick, shows it each fixture (a fixture's own running test included) and
// stops its test where a test must not go on (a new fixture shown, a rebuild, Release).
class krFixtureTestPage
{
public:
    virtual ~krFixtureTestPage() = default;
    virtual wxWindow* CreatePage(wxWindow* page) = 0;
    virtual void OnTimer(int ms) = 0;
    virtual void ShowFixture(krFixture* fixture) = 0;
    virtual void StopTest() = 0;
};

// Makes the Test page of a fixture panel. Without one the page says that tests are not
// available.
using krFixtureTestPageMaker =
    std::function<std::unique_ptr<krFixtureTestPage>(krControlPanelFixture&)>;
void krSetFixtureTestPageMaker(krFixtureTestPageMaker maker);
const krFixtureTestPageMaker& krGetFixtureTestPageMaker();
