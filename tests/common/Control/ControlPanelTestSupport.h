#pragma once

#include "../KorvidObjects/Fixtures/FixtureTestSupport.h"
#include "ControlLibraryText.h"

#include "KorvidObjects/krGlobals.h"
#include "Platform/krKeyState.h"
#include "Control/krControlPanelFixture.h"
#include "Control/krControlSubPanel.h"
#include "KorvidObjects/tRdmBasePacket.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <string>
#include <utility>
#include <vector>

namespace krTest
{
// A sub-panel that records the objects and RDM replies it was given (a reply as its first
// parameter byte, -1 for none).
class RecordingSubPanel : public wxPanel, public krControlSubPanel
{
public:
    explicit RecordingSubPanel(wxWindow* parent) : wxPanel(parent) {}
    wxWindow* GetWindow() override { return this; }
    void SetObject(gxObjectWithProperties* object) override { objects.push_back(object); }
    void HandleRdmResponse(gxObjectWithReference* device, const tRdmBasePacket* reply) override
    {
        replies.emplace_back(device, reply ? reply->parameterData[0] : -1);
    }

    std::vector<gxObjectWithProperties*> objects;
    std::vector<std::pair<gxObjectWithReference*, int>> replies;
};

// The panel's widget of that name, or null when it has none or it is of another kind.
template <typename Widget>
Widget* FindWidget(const krControlPanelFixture& panel, const wxString& name)
{
    for (const auto& widget : panel.GetWidgets())
        if (widget->GetName() == name)
            return dynamic_cast<Widget*>(widget.get());
    return nullptr;
}

// A show over the control-panel library, with sACN universe 1 receiving, and a shown frame
// whose panel hosts the control panels under test.
class ControlPanelShow : public UniverseFixtureShow
{
protected:
    void SetUp() override
    {
        UniverseFixtureShow::SetUp();
        WriteBytes(folder.File("fixture.txt"), ControlLibraryText());
        WriteBytes(folder.File("parameter.txt"), kControlParameterGroups);
        g_FixtureLibrary = nullptr;
        library = std::make_unique<krFixtureLibrary>(nullptr);
        library->LoadParameterTypes();
        g_FixtureLibrary = library.get();
        g_AlwaysFade = false;
        g_ControlFadeTime = 1;
        // The Command key is up unless a test holds it.
        krKeyState::SetControlQuery([] { return false; });
        frame = new wxFrame(nullptr, wxID_ANY, "Control", wxDefaultPosition, wxSize(500, 900));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->Show();
    }

    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        krKeyState::SetControlQuery({});
        // The groups are the library's for the whole program: the next test starts without.
        wxRemoveFile(folder.File("parameter.txt"));
        library->LoadParameterTypes();
        UniverseFixtureShow::TearDown();
    }

    // A pooled fixture of the library type, patched to sACN universe 1 at the address.
    krFixture& AddPatched(unsigned int id, int address, const wxString& type = "Mover",
                          const wxString& mode = "16 bit")
    {
        return AddFixture(id, wxString::Format("s1.%d", address), type, mode);
    }

    // Selects exactly these fixtures, with notification.
    void SelectOnly(std::initializer_list<krFixture*> fixtures)
    {
        for (gxObjectWithProperties* object : *pool.GetPool())
            object->Select(false, true, 0);
        for (krFixture* fixture : fixtures)
            fixture->Select(true, true, 0);
    }

    // The universe's take-over value of channel (1-based), -1 when the channel is free.
    int Channel(int channel) const { return universe->GetControlledChannel(channel - 1); }

    wxFrame* frame = nullptr;
};
} // namespace krTest
