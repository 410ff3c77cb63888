#pragma once

#include "TestSupport.h"

#include "CustomProperties/krSoftpatchEditorRequest.h"
#include "Dialogs/krSoftpatchEditorMaker.h"
#include "Object/gxObjectWithProperties.h"
#include "Object/gxUndoController.h"
#include "PropertyGridBaseClasses/gxPropertyGrid.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>

#include <vector>

namespace krTest
{
// A shown frame with the application's property grid and an undo controller; the nodes shown
// are selected into it as the canvases select them, and must go first, or be let go with
// Release. The soft-patch editors come from the program's own maker, and every request is
// kept. The frame goes with the object.
class PortGrid
{
public:
    PortGrid()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid");
        grid = new gxPropertyGrid(frame);
        grid->SetUndoController(&undo);
        frame->Show();
        krSetSoftpatchEditorMaker([this](const krSoftpatchEditorRequest& request) {
            requests.push_back(request);
            return krMakeSoftpatchDialog(request);
        });
    }
    ~PortGrid()
    {
        krSetSoftpatchEditorMaker(nullptr);
        DestroyFrame();
    }
    PortGrid(const PortGrid&) = delete;
    PortGrid& operator=(const PortGrid&) = delete;

    // The grid, its rows and the editors it holds go; the nodes stay.
    void DestroyFrame()
    {
        if (!frame)
            return;
        frame->Destroy();
        frame = nullptr;
        grid = nullptr;
        PumpEvents();
    }

    // Selects the object into the grid with the controller, and builds the rows.
    void Show(gxObjectWithProperties& object)
    {
        object.SetPropertyGrid(grid);
        object.SetUndoController(&undo);
        object.Select(true, false);
        grid->DoUpdate();
    }

    // The object leaves the grid and its controller.
    void Release(gxObjectWithProperties& object)
    {
        object.Select(false, false);
        object.SetPropertyGrid(nullptr);
        object.SetUndoController(nullptr);
    }

    // Builds the rows again, as the grid does when it repopulates.
    void Rebuild() { grid->UpdatePropertyListFromPool(); }

    // The row of the property, or of its child row named child.
    wxPGProperty* Row(const wxString& property, const wxString& child = wxEmptyString) const
    {
        return grid->GetProperty(child.empty() ? property : property + "." + child);
    }

    // As the user committing a value in the row.
    void Edit(const wxString& property, const wxString& child, const wxVariant& value)
    {
        grid->ChangePropertyValue(child.empty() ? property : property + "." + child, value);
    }

    void Undo()
    {
        undo.Undo();
        grid->DoUpdate();
    }
    void Redo()
    {
        undo.Redo();
        grid->DoUpdate();
    }

    // Presses the button of the child row as the user's click does.
    void PressButton(const wxString& property, const wxString& child)
    {
        grid->Expand(Row(property));
        ASSERT_TRUE(grid->SelectProperty(Row(property, child), false));
        PumpEvents();
        wxWindow* button = grid->GetEditorControlSecondary();
        ASSERT_TRUE(button);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        PumpEvents();
    }

    wxFrame* frame = nullptr;
    gxPropertyGrid* grid = nullptr;
    gxUndoController undo;
    std::vector<krSoftpatchEditorRequest> requests;
};
} // namespace krTest
