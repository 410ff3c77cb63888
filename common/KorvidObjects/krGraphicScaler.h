#pragma once

#include <wx/string.h>

class wxGraphicsContext;
class wxPen;

// Draws on a graphics context with every coordinate, size and pen width multiplied by the
// user-interface scale g_ContentScaleFactor (read at each call); fonts are left as they are.
// Made on the stack around a context for one paint; the context is not owned.
class krGraphicScaler
{
public:
    explicit krGraphicScaler(wxGraphicsContext* context) : m_context(context) {}

    void DrawRoundedRectangle(double x, double y, double w, double h, double radius);
    void DrawRectangle(double x, double y, double w, double h);
    void Translate(double x, double y);
    void DrawText(const wxString& text, double x, double y);
    void StrokeLine(double x1, double y1, double x2, double y2);
    // The pen with its width times the scale, truncated.
    void SetPen(const wxPen& pen);

    wxGraphicsContext* GetContext() const { return m_context; }

    static void DrawRoundedRectangle(wxGraphicsContext* context, double x, double y, double w,
                                     double h, double radius);
    static void DrawRectangle(wxGraphicsContext* context, double x, double y, double w, double h);
    static void Translate(wxGraphicsContext* context, double x, double y);
    static void DrawText(wxGraphicsContext* context, const wxString& text, double x, double y);

private:
    wxGraphicsContext* m_context;
};
