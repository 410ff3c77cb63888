#include "DrawObjectImage.h"

#include "Object/gxEvents.h"
#include "Object/gxUndoController.h"

#include <wx/brush.h>
#include <wx/log.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <system_error>

wxIMPLEMENT_DYNAMIC_CLASS(gxDrawObjectImage, gxDrawObject);

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.29578;
// How near the pointer must come to a handle to grab it.
constexpr double kHandleReach = 5;
// The smallest side the size handle leaves.
constexpr double kSmallestSide = 5;

double Distance(wxRealPoint a, wxRealPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

wxString& NoImageIconFile()
{
    static wxString path;
    return path;
}

// The pixels a width x length rectangle covers under the context's transformation.
wxSize DrawnPixels(const wxGraphicsContext& gc, double width, double length)
{
    wxDouble a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
    gc.GetTransform().Get(&a, &b, &c, &d, &tx, &ty);
    // Past any picture's size the exact count makes no difference.
    const auto pixels = [](double side) {
        return static_cast<int>(std::min(std::ceil(side), 1e6));
    };
    return wxSize(pixels(width * std::hypot(a, b)), pixels(length * std::hypot(c, d)));
}

// The smallest level still covering the drawn pixels, halving the last one as far as needed.
size_t LevelFor(std::vector<wxImage>& levels, const wxSize& drawn)
{
    size_t level = 0;
    for (;; ++level)
    {
        const wxImage& image = levels[level];
        const int halfWidth = image.GetWidth() / 2;
        const int halfHeight = image.GetHeight() / 2;
        if (halfWidth < std::max(drawn.x, 1) || halfHeight < std::max(drawn.y, 1))
            return level;
        if (level + 1 == levels.size())
            levels.push_back(image.ShrinkBy(2, 2));
    }
}

} // namespace

gxDrawObjectImage::gxDrawObjectImage()
{
    m_width.Init(this, "Width", wxPG_LABEL, gxPROP_TELL_OWNER, 200);
    m_length.Init(this, "Length", wxPG_LABEL, gxPROP_TELL_OWNER, 200);
    m_rotation.Init(this, "Rotation", wxPG_LABEL, 0, 0);
    m_file.Init(this, "File", wxPG_LABEL, 0, wxEmptyString);
    AddProperty(&m_width);
    AddProperty(&m_length);
    AddProperty(&m_rotation);
    AddProperty(&m_file);
    TypeProperty().SetValue("Image");
    NameProperty().SetValue("New Image");
    UpdateSize();
}

void gxDrawObjectImage::SetNoImageIconFile(const wxString& path)
{
    NoImageIconFile() = path;
}

const wxString& gxDrawObjectImage::GetNoImageIconFile()
{
    return NoImageIconFile();
}

gxObjectWithProperties* gxDrawObjectImage::GetClone(gxObjectWithProperties* /*other*/)
{
    return new gxDrawObjectImage;
}

std::unique_ptr<gxDrawObject> gxDrawObjectImage::GetNewDrawObject()
{
    return std::make_unique<gxDrawObjectImage>();
}

void gxDrawObjectImage::PropertyChanged(const wxString& name)
{
    if (name == m_width.GetName() || name == m_length.GetName())
        UpdateSize();
}

void gxDrawObjectImage::UpdateSize()
{
    SetSize(m_width.GetValue(), m_length.GetValue(), false);
}

void gxDrawObjectImage::Rotate90Degrees()
{
    // The remainder instead of repeated steps, so that a huge angle ends too.
    float rotation = m_rotation.GetValue() + 90;
    if (rotation >= 360)
        rotation = std::fmod(rotation, 360.0f);
    m_rotation.SetValue(rotation);
    UpdateSize();
}

bool gxDrawObjectImage::PointCheck(wxRealPoint p)
{
    const wxRealPoint centre = GetPosition();
    const int hw = gxProperty::ToInt(m_width.GetValue() / 2.0);
    const int hl = gxProperty::ToInt(m_length.GetValue() / 2.0);
    const double a = m_rotation.GetValue() / kDegreesPerRadian;
    const double c = std::cos(a);
    const double s = std::sin(a);
    if (IsSelected())
    {
        if (IsHandleGrabbed())
            return true;
        const wxRealPoint topRight(centre.x + hw * c + hl * s, centre.y + hw * s - hl * c);
        if (Distance(p, topRight) < kHandleReach)
        {
            GrabHandle(kSizeHandle);
            return true;
        }
        const wxRealPoint topLeft(centre.x - hw * c + hl * s, centre.y - hw * s - hl * c);
        if (Distance(p, topLeft) < kHandleReach)
        {
            GrabHandle(kRotationHandle);
            return true;
        }
    }
    SetHandleGrabbed(false);
    SetGrabbedHandle(kNoHandle);
    // Inside the turned rectangle: within half the length of the axis along the width, and
    // within half the width of the axis along the length.
    const wxRealPoint widthAxis(hw * c, hw * s);
    const wxRealPoint lengthAxis(hl * s, -hl * c);
    return LineCircleIntersection(p, hl, centre - widthAxis, centre + widthAxis) &&
           LineCircleIntersection(p, hw, centre - lengthAxis, centre + lengthAxis);
}

void gxDrawObjectImage::GrabHandle(Handle handle)
{
    SetHandleGrabbed(true);
    SetGrabbedHandle(handle);
    if (!g_UndoController)
        return;
    g_UndoController->AddNewUndoMark();
    if (handle == kSizeHandle)
    {
        g_UndoController->AddUndoProperty(&m_width, m_width.GetPropertyUndoStruct());
        g_UndoController->AddUndoProperty(&m_length, m_length.GetPropertyUndoStruct());
    }
    else
        g_UndoController->AddUndoProperty(&m_rotation, m_rotation.GetPropertyUndoStruct());
}

void gxDrawObjectImage::EditObject(wxRealPoint p)
{
    const wxRealPoint offset = p - GetPosition();
    const double t = std::atan(offset.x / offset.y);
    // Clockwise from straight up, y growing downwards.
    const double bearing = offset.y < 0 ? -t : kPi - t;
    if (GetGrabbedHandle() == kRotationHandle)
    {
        const double turned = bearing + std::atan(m_width.GetValue() / m_length.GetValue());
        if (std::isnan(turned))
            return;
        m_rotation.SetValue(gxProperty::ToFloat(turned / kPi * 180));
    }
    else if (GetGrabbedHandle() == kSizeHandle && !Resize(bearing, std::hypot(offset.x, offset.y)))
        return;
    UpdateSize();
    Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

bool gxDrawObjectImage::Resize(double bearing, double distance)
{
    const double across = bearing - m_rotation.GetValue() / kDegreesPerRadian;
    const double length = 2 * distance * std::cos(across);
    const double width = 2 * distance * std::sin(across);
    if (std::isnan(length) || std::isnan(width))
        return false;
    m_length.SetValue(gxProperty::ToFloat(std::max(kSmallestSide, length)));
    m_width.SetValue(gxProperty::ToFloat(std::max(kSmallestSide, width)));
    return true;
}

void gxDrawObjectImage::DrawObject(wxGraphicsContext* gc, float /*scale*/)
{
    const double w = m_width.GetValue();
    const double l = m_length.GetValue();
    const double rotation = m_rotation.GetValue();
    // A transformation that is not a number would spoil the context for every later drawing.
    if (!std::isfinite(w) || !std::isfinite(l) || !std::isfinite(rotation))
        return;
    gc->PushState();
    gc->Translate(w / 2 - kBorder, l / 2 - kBorder);
    gc->Rotate(rotation / 360 * 2 * kPi);
    if (const wxGraphicsBitmap* picture = CurrentPicture(gc, DrawnPixels(*gc, w, l)))
        gc->DrawBitmap(*picture, -w / 2, -l / 2, w, l);
    if (IsSelected())
        DrawSelectionMarks(gc);
    gc->PopState();
}

void gxDrawObjectImage::DrawSelectionMarks(wxGraphicsContext* gc)
{
    const double hw = m_width.GetValue() / 2;
    const double hl = m_length.GetValue() / 2;
    gc->SetPen(wxPen(GetBrandColor(), 2));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->StrokeLine(-5, -5, 5, 5);
    gc->StrokeLine(-5, 5, 5, -5);
    gc->DrawEllipse(hw - 5, -hl - 5, 10, 10);
    gc->DrawEllipse(-hw - 5, -hl - 5, 10, 10);
    // The arrow tip beside the rotation handle.
    gc->StrokeLine(-hw - 8, -hl - 3, -hw - 4, -hl - 4);
    gc->StrokeLine(-hw - 1, -hl, -hw - 3, -hl - 4);
}

const wxGraphicsBitmap* gxDrawObjectImage::CurrentPicture(wxGraphicsContext* gc,
                                                          const wxSize& drawn)
{
    const wxString& file = m_file.GetValue();
    if (!file.empty())
        if (const wxGraphicsBitmap* picture = PictureOf(m_filePicture, file, gc, drawn))
            return picture;
    return PictureOf(m_iconPicture, NoImageIconFile(), gc, drawn);
}

const wxGraphicsBitmap* gxDrawObjectImage::PictureOf(Picture& picture, const wxString& path,
                                                     wxGraphicsContext* gc, const wxSize& drawn)
{
    std::error_code error;
    const std::filesystem::file_time_type modified =
        std::filesystem::last_write_time(std::filesystem::path(path.fn_str().data()), error);
    if (error)
        return nullptr;
    if (!picture.read || picture.path != path || picture.modified != modified)
    {
        picture = Picture();
        picture.read = true;
        picture.path = path;
        picture.modified = modified;
        const wxImage image = ReadPicture(path);
        if (image.IsOk())
            picture.levels.push_back(image);
    }
    if (picture.levels.empty())
        return nullptr;
    const size_t level = LevelFor(picture.levels, drawn);
    if (picture.renderer != gc->GetRenderer())
    {
        picture.renderer = gc->GetRenderer();
        picture.bitmaps.clear();
    }
    picture.bitmaps.resize(picture.levels.size());
    if (picture.bitmaps[level].IsNull())
        picture.bitmaps[level] = gc->CreateBitmapFromImage(picture.levels[level]);
    return &picture.bitmaps[level];
}

wxImage gxDrawObjectImage::ReadPicture(const wxString& path)
{
    // A file that is not a BMP picture shows the icon instead of a message.
    wxLogNull quiet;
    wxImage image;
    image.LoadFile(path, wxBITMAP_TYPE_BMP);
    return image;
}
