#include "HeadlessApp.h"

#include <wx/strconv.h>

#include <gtk/gtk.h>

bool krHeadlessApp::Initialize(int& argc, wxChar** argv)
{
    // Text converts as under GTK, which works in UTF-8.
    wxConvCurrent = &wxConvUTF8;
    // wxWidgets' idle handling hooks the widget type's signals: the type is loaded, without a
    // display, as the full start-up loads it.
    g_type_class_ref(GTK_TYPE_WIDGET);
    return wxAppBase::Initialize(argc, argv);
}

void krHeadlessApp::CleanUp()
{
    g_type_class_unref(g_type_class_peek(GTK_TYPE_WIDGET));
    wxAppBase::CleanUp();
}
