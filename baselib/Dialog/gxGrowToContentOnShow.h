#pragma once

class wxTopLevelWindow;

// Makes the window, each time it shows, at least as large as its sizer needs. A size set before
// a window first shows counts no frame decorations: the window manager reports them only then,
// and the toolkit keeps the window's overall size and takes their room from its content, so
// buttons came out a few pixels high and spin controls without their buttons.
void gxGrowToContentOnShow(wxTopLevelWindow& window);
