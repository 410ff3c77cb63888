#pragma once

#include "Wizard/gxWizard.h"

// Asks how the selected objects of a plan view are to be arranged: as an array, along a line
// or around a circle, with grid snapping, array width, direction and alignment. It only
// collects the five values; the caller reads them after Run when the return code is wxID_OK.
// Every change of an answer rebuilds the pages after it, which puts their values back to the
// defaults.
class gxArrangeObjectsWizard : public gxWizard
{
public:
    enum ArrangeType
    {
        ArrangeArray = 0,
        ArrangeLine = 1,
        ArrangeCircle = 2
    };
    // Bits of the snap options.
    enum SnapOption
    {
        SnapSelectors = 1 << 0,   // the points the user clicks land on the grid
        SnapObjects = 1 << 1,     // the arranged objects land on the grid
        GroupPerLocation = 1 << 2 // an array only: the objects for one location stay together
    };
    enum Direction
    {
        ClockWise = 0,
        CounterClockWise = 1
    };
    enum AlignMode
    {
        AlignDistribute = 0,
        AlignAlign = 1
    };
    // The ids of the pages, in the order an array shows them.
    enum PageId
    {
        TypePage = gxWIZARD_FIRST_PAGE_REQUEST + 1,
        SnapPage,
        WidthPage,
        DirectionPage,
        AlignPage
    };

    static constexpr int MIN_ARRAY_WIDTH = 1;
    static constexpr int MAX_ARRAY_WIDTH = 100;

    // The XPM picture is shown beside the pages; none when icon is null.
    gxArrangeObjectsWizard(wxWindow* parent, const char** icon);

    // Types, snap options, then for an array its width and the align mode, for a line the
    // align mode, for a circle the direction. Each page's value is set to its default just
    // before the page is built.
    gxWizardPage* GetNextPage(int id, gxWizardPage* page) override;

    int GetArrangeType() const { return m_arrangeType; }
    int GetSnapOptions() const { return m_snapOptions; }
    int GetArrayWidth() const { return m_arrayWidth; }
    int GetDirection() const { return m_direction; }
    int GetAlignMode() const { return m_alignMode; }

private:
    gxWizardPage* NewTypePage(gxWizardPage* previous);
    gxWizardPage* NewSnapPage(gxWizardPage* previous);
    // The width or direction page, or for a line the align page.
    gxWizardPage* NewPageAfterSnap(gxWizardPage* previous);
    gxWizardPage* NewAlignPage(gxWizardPage* previous);

    int m_arrangeType = ArrangeArray;
    int m_snapOptions = SnapSelectors;
    int m_arrayWidth = 10;
    int m_direction = ClockWise;
    int m_alignMode = AlignAlign;
};
