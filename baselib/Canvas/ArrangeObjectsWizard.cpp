/*
 * Builds the wizard one page at a time: GetNextPage receives the id of the page just left and
 * returns the page that follows, or null when there is none. A builder writes the default into its
 * member before handing that member to the page, so the answer is there when a later page is
 * chosen. The arrange type steers the path twice: it decides which snap entries are offered and
 * which page comes after them.
 */
#include "ArrangeObjectsWizard.h"

#include "Wizard/gxWizardPageCheckListBox.h"
#include "Wizard/gxWizardPageRadio.h"
#include "Wizard/gxWizardPageSpinCtrl.h"

#include <wx/bitmap.h>

namespace
{
const wchar_t* const TYPE_ENTRIES[] = {L"Array", L"Line", L"Circle", nullptr};
const wchar_t* const DIRECTION_ENTRIES[] = {L"Clock Wise", L"Counter Clock Wise", nullptr};
const wchar_t* const ALIGN_ENTRIES[] = {L"Distribute", L"Align", nullptr};

constexpr int DEFAULT_ARRAY_WIDTH = 10;

wxBitmap BitmapFromXpm(const char** icon)
{
    return icon ? wxBitmap(icon) : wxNullBitmap;
}
} // namespace

gxArrangeObjectsWizard::gxArrangeObjectsWizard(wxWindow* parent, const char** icon)
    : gxWizard(parent, "Arrange Selected Objects", BitmapFromXpm(icon))
{
}

gxWizardPage* gxArrangeObjectsWizard::GetNextPage(int id, gxWizardPage* page)
{
    switch (id)
    {
    case gxWIZARD_FIRST_PAGE_REQUEST:
        return NewTypePage(page);
    case TypePage:
        return NewSnapPage(page);
    case SnapPage:
        return NewPageAfterSnap(page);
    // An array reaches the align page from here, a line straight from the snap page. The direction
    // and align pages fall to the default and end the wizard.
    case WidthPage:
        return NewAlignPage(page);
    default:
        return nullptr;
    }
}

gxWizardPage* gxArrangeObjectsWizard::NewTypePage(gxWizardPage* previous)
{
    m_arrangeType = ArrangeArray;
    return new gxWizardPageRadio(this, TypePage, previous, &m_arrangeType, "Arrange Types",
                                 TYPE_ENTRIES, wxString());
}

gxWizardPage* gxArrangeObjectsWizard::NewSnapPage(gxWizardPage* previous)
{
    m_snapOptions = SnapSelectors;
    wxArrayString entries;
    entries.Add("Snap Selectors to Grid");
    entries.Add("Snap Objects to Grid");
    // The entries follow the bit order of SnapOption, so the third stands for 1 << 2. Being last,
    // it can be left out without shifting the other two.
    if (m_arrangeType == ArrangeArray)
        entries.Add("Group objects for each location");
    return new gxWizardPageCheckListBox(this, SnapPage, previous, &m_snapOptions,
                                        "Snap to grid options", entries, wxString());
}

gxWizardPage* gxArrangeObjectsWizard::NewPageAfterSnap(gxWizardPage* previous)
{
    // Both are reset whichever branch follows, so a line or a circle leaves the width at 10.
    m_arrayWidth = DEFAULT_ARRAY_WIDTH;
    m_direction = ClockWise;
    switch (m_arrangeType)
    {
    case ArrangeArray:
        return new gxWizardPageSpinCtrl(this, WidthPage, previous, m_arrayWidth, "Array Width",
                                        MIN_ARRAY_WIDTH, MAX_ARRAY_WIDTH, wxString());
    case ArrangeLine:
        return NewAlignPage(previous);
    case ArrangeCircle:
        return new gxWizardPageRadio(this, DirectionPage, previous, &m_direction, "Direction",
                                     DIRECTION_ENTRIES, wxString());
    default:
        return nullptr;
    }
}

gxWizardPage* gxArrangeObjectsWizard::NewAlignPage(gxWizardPage* previous)
{
    m_alignMode = AlignAlign;
    return new gxWizardPageRadio(this, AlignPage, previous, &m_alignMode, "Align mode",
                                 ALIGN_ENTRIES, wxString());
}
