#pragma once

#include "Canvas/gxDrawObject.h"
#include "Canvas/krDrawObjectWizardRunner.h"
#include "Wizard/gxWizard.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class gxColorProperty;

// Makes one draw object for a plan view at a plan position: the user picks its kind, then one of
// nine colours or, for an image, a BMP file, then its name. Every new answer about kind, colour
// or file gives a fresh object. The wizard owns the object until GetDrawObject hands it out.
// User-interface thread only.
class krDrawObjectWizard : public gxWizard
{
public:
    enum PageId
    {
        kTypePage = gxWIZARD_FIRST_PAGE_REQUEST + 1,
        kColorPage,
        kNamePage,
        kFilePage
    };
    enum ObjectType
    {
        kLine = 0,
        kRectangle,
        kRoundedRectangle,
        kCircle,
        kText,
        kImage,
        kConnection
    };
    static constexpr int kGreyIndex = 7;

    krDrawObjectWizard(wxWindow* parent, wxRealPoint position);

    gxWizardPage* GetNextPage(int pageId, gxWizardPage* current) override;
    // Replaces the draw object by a new one of the chosen type.
    void CreateObject();
    // The object with its position, colour, file or connection applied; the caller owns it.
    // Null before the first page was built or after an earlier call.
    std::unique_ptr<gxDrawObject> GetDrawObject();

    // The colour of a colour index, black for an index outside the list.
    static wxColour ColorOf(int index);

private:
    gxWizardPage* NewPageAfterType(gxWizardPage* current);
    gxWizardPage* NewNamePage(gxWizardPage* current);
    void ApplyColor();

    int m_objectType = kLine;
    int m_colorIndex = kGreyIndex;
    std::unique_ptr<gxDrawObject> m_drawObject;
    gxColorProperty* m_lineColor = nullptr;
    gxColorProperty* m_fillColor = nullptr;
    wxString m_imagePath;
    wxRealPoint m_position;
};

// The runner the plan views reach the wizard through: runs it modally at the position and always
// hands back its object, with kOk only when the user pressed Finish.
std::unique_ptr<krDrawObjectWizardRunner> krMakeDrawObjectWizardRunner();
