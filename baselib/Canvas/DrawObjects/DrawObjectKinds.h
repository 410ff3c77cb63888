#pragma once

#include <wx/string.h>

// Makes the show file's "Circle", "Image", "Line", "Rectangle" and "Text" draw objects known to
// the draw-object loader and gives the image the no-picture icon of the resources folder. Called
// once at start, before any show is read.
void gxRegisterDrawObjectKinds(const wxString& resourcesFolder);
