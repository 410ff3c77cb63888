#pragma once

#include "../KorvidObjects/UniverseTestSupport.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "Dialogs/krSoftpatchDialog.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverse.h"
#include "RealFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <string>
#include <vector>

namespace softpatchTest
{
enum class Variant
{
    DualCustom,
    Generation1,
    Generation2,
    Generation3,
};

// Types the text into a generation-2 editor's flex universe box and closes the editor, as the
// user does.
inline void CloseWithFlexUniverse(krSoftpatchDialog& editor, const wxString& text)
{
    auto* box = dynamic_cast<wxComboBox*>(editor.FindWindow(krSoftpatchDialog::ID_FLEX_UNIVERSE));
    ASSERT_TRUE(box);
    box->SetValue(text);
    editor.Close();
}

// Writes a template of flex options alone at the path, DMX Control on channel 5 from the
// universe text, and loads it into the editor.
inline void LoadFlexTemplate(krSoftpatchDialog& editor, const wxString& path,
                             const std::string& universe)
{
    krTest::WriteBytes(path, "<softpatch_template version=\"4.1\"><flex_options flex_mode=\"ctr\" "
                             "channel=\"5\" universe=\"" +
                                 universe + "\"/></softpatch_template>");
    editor.LoadTemplateFrom(path);
}

inline const char* VariantName(Variant variant)
{
    switch (variant)
    {
    case Variant::DualCustom:
        return "dual custom";
    case Variant::Generation1:
        return "generation 1";
    case Variant::Generation2:
        return "generation 2";
    case Variant::Generation3:
        return "generation 3";
    }
    return "";
}

constexpr Variant kVariants[] = {Variant::DualCustom, Variant::Generation1, Variant::Generation2,
                                 Variant::Generation3};

// The body of a definition whose patch parts hold the parameters named, in order.
inline wxString PartsOf(const std::vector<std::vector<const char*>>& parts)
{
    wxString body;
    for (size_t part = 0; part < parts.size(); ++part)
        for (size_t i = 0; i < parts[part].size(); ++i)
            body << "parameter = \"" << parts[part][i] << "\""
                 << (part > 0 && i == 0 ? ", break" : "") << "\n";
    return body;
}

// A show (its pool as g_Pool) and a real output port, over whose own tables each editor
// variant is built hidden, as the port's grid handler builds it. The editor counts as a port
// change every notice it gives. Any patch is allowed.
class SoftpatchShow : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        g_OnlyAllowValidPatch = false;
        owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(50, 50), wxSize(900, 700));
    }

    void TearDown() override
    {
        DestroyEditor();
        owner->Destroy();
        wxTheApp->ProcessIdle();
        krTest::RemoveFixtures(pool);
        UniverseShow::TearDown();
    }

    krOutputSettings& Output() { return port.GetSettings().output; }
    krPortUniverse& Flex() { return port.GetSettings().flex; }

    // The editor of the variant over the port's tables, hidden; it replaces the one made
    // before.
    krSoftpatchDialog* Make(Variant variant)
    {
        DestroyEditor();
        krOutputSettings& out = Output();
        switch (variant)
        {
        case Variant::DualCustom:
            editor = new krSoftpatchDialog(owner, "Dual Custom Settings", out.primaryOffset,
                                           out.secondaryOffset, out.mergeTable.data());
            break;
        case Variant::Generation1:
            editor = new krSoftpatchDialog(owner, "Softpatch", out.primaryTable.data(),
                                           out.secondaryTable.data(), out.mergeTable.data());
            break;
        case Variant::Generation2:
            editor = new krSoftpatchDialog(owner, "Softpatch", out.primaryTable.data(),
                                           out.secondaryTable.data(), out.mergeTable.data(),
                                           &out.flexMode, &Flex().index, &Flex().type,
                                           &out.flexChannel);
            // As the port's editor request does it.
            editor->SetFlexUniverseMove([this](int index, int type) {
                return port.TakeUniverse(Flex(), {index, type});
            });
            break;
        case Variant::Generation3:
            editor = new krSoftpatchDialog(owner, "Softpatch", out.primaryTable.data(),
                                           out.secondaryTable.data(), out.tertiaryTable.data(),
                                           out.mergeTable.data());
            break;
        }
        editor->SetPortChangedNotice([this] { ++portChanges; });
        return editor;
    }

    void DestroyEditor()
    {
        if (!editor)
            return;
        editor->Destroy();
        editor = nullptr;
        wxTheApp->ProcessIdle();
    }

    // A fixture of the pool, of a definition with the body, patched by the text (which
    // subscribes it to the universes it names).
    krFixture& AddFixture(const wxString& body, unsigned int id, const wxString& patch)
    {
        return fixtures.Add(pool, fixtures.Define(body), id, patch);
    }

    wxString Cell(int row, int column) const
    {
        return editor->GetListCtrl()->GetItemText(row, column);
    }

    void Select(const std::vector<int>& rows)
    {
        for (int row : rows)
            editor->GetListCtrl()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    std::vector<int> Selected() const
    {
        std::vector<int> rows;
        for (int row = 0; row < editor->GetListCtrl()->GetItemCount(); ++row)
            if (editor->GetListCtrl()->GetItemState(row, wxLIST_STATE_SELECTED))
                rows.push_back(row);
        return rows;
    }

    krOutputPortProperty port;
    wxFrame* owner = nullptr;
    krSoftpatchDialog* editor = nullptr;
    int portChanges = 0;
    krTest::RealFixtures fixtures;
};
} // namespace softpatchTest
