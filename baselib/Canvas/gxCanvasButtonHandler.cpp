/*
 * Draws a canvas's buttons as one row and finds the button under a point. DrawButtons walks the
 * list, DrawButton chooses between the button's own text drawing and DrawCustomButton, and Advance
 * turns the returned width into the next x. Drawing stores the position in the button, and
 * GetButtonAtPoint tests against it, so hit tests follow the last drawing. Hidden buttons keep
 * their index.
 */
#include "gxCanvasButtonHandler.h"

#include <wx/graphics.h>

void gxCanvasButtonHandler::AddButton(gxCanvasButton* button)
{
    if (!button)
        return;
    // SetContentScaleFactor reaches only buttons already in the list, so a later one takes the
    // scale here.
    button->SetScale(m_scale);
    m_buttons.emplace_back(button);
}

void gxCanvasButtonHandler::SetContentScaleFactor(float scale)
{
    m_scale = scale;
    for (auto& button : m_buttons)
        button->SetScale(scale);
}

double gxCanvasButtonHandler::DrawButtons(double x, double y, wxGraphicsContext* context)
{
    m_originX = x;
    m_originY = y;
    context->PushState();
    context->SetFont(m_font, m_colour);
    for (auto& button : m_buttons)
        x = Advance(x, DrawButton(x, y, button.get(), context));
    context->PopState();
    return x;
}

double gxCanvasButtonHandler::DrawButton(double x, double y, gxCanvasButton* button,
                                         wxGraphicsContext* context)
{
    // A hidden button keeps its old position, and its width of 0 makes Advance leave no gap for
    // it.
    if (!button->IsShown())
        return 0;
    const wxPoint at(static_cast<int>(x), static_cast<int>(y));
    button->SetPosition(at);
    if (button->GetPictureType() == -1)
        return button->DrawButton(at, context);
    return DrawCustomButton(at.x, at.y, button, context);
}

double gxCanvasButtonHandler::Advance(double x, double width) const
{
    // With scale 1.5, x 10 and width 20.7 give 10 + 20 + 4.5 = 34.5. A width below 1 counts as
    // nothing drawn.
    const int whole = static_cast<int>(width);
    return whole == 0 ? x : x + whole + 3 * m_scale;
}

double gxCanvasButtonHandler::DrawCustomButton(double x, double y, gxCanvasButton* button,
                                               wxGraphicsContext* context)
{
    context->SetPen(wxPen(m_colour, 2, wxPENSTYLE_SOLID));
    context->SetBrush(*wxBLACK_BRUSH);
    context->DrawRoundedRectangle(x, y, button->GetWidth(), button->GetHeight(), 2);
    DrawPicture(button->GetPictureType(), x, y, context);
    // Independent of the frame's width: at scale 1.5 this is 24, which matches a button made 24
    // pixels wide.
    return 16 * m_scale;
}

// The pictures lie on a 16 x 16 grid scaled by the content scale.
void gxCanvasButtonHandler::DrawPicture(int type, double x, double y,
                                        wxGraphicsContext* context) const
{
    const double s = m_scale;
    // Takes grid coordinates: at scale 1.5, a grid value of 8 lies 12 pixels from the button's
    // corner.
    const auto line = [&](double a, double b, double c, double d) {
        context->StrokeLine(x + a * s, y + b * s, x + c * s, y + d * s);
    };
    switch (type)
    {
    case 0:
        context->DrawRoundedRectangle(x + 3 * s, y + 3 * s, 7 * s, 7 * s, 3 * s);
        line(9, 9, 13, 13);
        break;
    case 1:
        line(4, 8, 12, 8);
        line(8, 4, 8, 12);
        break;
    case 2:
        line(4, 8, 12, 8);
        break;
    case 3:
        for (const double row : {4.0, 8.0, 12.0})
        {
            line(3, row, 4, row);
            line(7, row, 13, row);
        }
        break;
    case 4:
        line(4, 8, 12, 8);
        line(3, 8, 6, 6);
        line(3, 8, 6, 10);
        line(13, 8, 10, 6);
        line(13, 8, 10, 10);
        break;
    case 5:
        line(6, 3, 6, 9.6);
        line(6, 3, 11, 8);
        line(6, 9.6, 11, 8);
        line(6, 3, 10, 13);
        break;
    case 6:
        // DrawCustomButton leaves a black brush set, which would fill these shapes; only their
        // outlines are wanted.
        context->SetBrush(*wxTRANSPARENT_BRUSH);
        context->DrawEllipse(x + 2 * s, y + 6 * s, 8 * s, 8 * s);
        context->DrawRectangle(x + 7 * s, y + 3 * s, 7 * s, 7 * s);
        break;
    case 7:
        context->SetBrush(*wxTRANSPARENT_BRUSH);
        context->DrawEllipse(x + 4.5 * s, y + 4.5 * s, 7 * s, 7 * s);
        line(3, 8, 13, 8);
        line(8, 3, 8, 13);
        break;
    default:
        break;
    }
}

int gxCanvasButtonHandler::GetButtonAtPoint(const wxPoint& point) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        // The shown test is needed because a hidden button still holds the position of its last
        // drawing.
        if (m_buttons[i]->IsShown() && m_buttons[i]->ButtonContainsPoint(point))
            return static_cast<int>(i);
    }
    return -1;
}

gxCanvasButton* gxCanvasButtonHandler::FindButton(int index) const
{
    // Takes in the -1 that GetButtonAtPoint returns for no hit, so that value can be passed on
    // without harm.
    if (index < 0 || static_cast<size_t>(index) >= m_buttons.size())
        return nullptr;
    return m_buttons[index].get();
}

void gxCanvasButtonHandler::ShowButton(int index, bool show)
{
    if (gxCanvasButton* button = FindButton(index))
        button->SetShown(show);
}

void gxCanvasButtonHandler::SetButtonText(int index, const wxString& text)
{
    if (gxCanvasButton* button = FindButton(index))
        button->SetText(text);
}

wxPoint gxCanvasButtonHandler::GetButtonLocation(int index) const
{
    const gxCanvasButton* button = FindButton(index);
    return button ? button->GetPosition() : wxPoint(0, 0);
}
