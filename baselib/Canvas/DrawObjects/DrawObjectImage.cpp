/*
 * Draws a BMP picture stretched to Width by Length and turned round the Position, or a shared icon
 * when the file yields none. DrawObject sets up the transformation and measures the pixels
 * covered, CurrentPicture chooses between file and icon, and PictureOf serves the choice from a
 * cache. That cache has two layers: images halved step by step, and bitmaps made from them for one
 * renderer. Hit test, editing and selection marks are left to m_box.
 */
#include "DrawObjectImage.h"

#include "Object/gxEvents.h"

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

wxString& NoImageIconFile()
{
    // One path shared by all image objects, built on first use and so independent of the order in
    // which statics are initialised.
    static wxString path;
    return path;
}

// The pixels a width x length rectangle covers under the context's transformation.
wxSize DrawnPixels(const wxGraphicsContext& gc, double width, double length)
{
    // hypot(a, b) is the length a unit along x has after the transformation, so turning does not
    // affect it: at scale 2 and a quarter turn a is 0 and b is 2, and a width of 200 still covers
    // 400 pixels.
    wxDouble a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
    gc.GetTransform().Get(&a, &b, &c, &d, &tx, &ty);
    // Past any picture's size the exact count makes no difference.
    const auto pixels = [](double side) {
        // The cap also keeps the value within the range of int at extreme zoom.
        return static_cast<int>(std::min(std::ceil(side), 1e6));
    };
    return wxSize(pixels(width * std::hypot(a, b)), pixels(length * std::hypot(c, d)));
}

// The smallest level still covering the drawn pixels, halving the last one as far as needed.
size_t LevelFor(std::vector<wxImage>& levels, const wxSize& drawn)
{
    // There must be at least one level, since the first is read untested; PictureOf returns
    // earlier when there is none.
    size_t level = 0;
    for (;; ++level)
    {
        const wxImage& image = levels[level];
        const int halfWidth = image.GetWidth() / 2;
        const int halfHeight = image.GetHeight() / 2;
        // A 1000 x 800 picture drawn on 200 x 200 pixels passes 500 x 400 and stops at 250 x 200,
        // whose half would be too narrow. The minimum of 1 ends the loop before a side could
        // shrink to 0.
        if (halfWidth < std::max(drawn.x, 1) || halfHeight < std::max(drawn.y, 1))
            return level;
        // push_back may move the elements, so image must not be used after it; the halved copy is
        // complete by then.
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
    // Rotation is left out because the stored size is that of the unturned picture; GetDrawnBounds
    // takes the turn into account.
    if (name == m_width.GetName() || name == m_length.GetName())
        UpdateSize();
}

void gxDrawObjectImage::UpdateSize()
{
    SetSize(m_width.GetValue(), m_length.GetValue(), false);
}

void gxDrawObjectImage::Rotate90Degrees()
{
    m_rotation.SetValue(AddQuarterTurn(m_rotation.GetValue()));
    UpdateSize();
}

bool gxDrawObjectImage::PointCheck(wxRealPoint p)
{
    return m_box.PointCheck(p);
}

wxRect2DDouble gxDrawObjectImage::GetDrawnBounds() const
{
    // DrawObject draws nothing in this case, so the plain box of the base serves as bounds.
    if (!m_box.IsDrawable())
        return gxDrawObject::GetDrawnBounds();
    return TurnedBounds(GetPosition(), m_width.GetValue(), m_length.GetValue(),
                        m_rotation.GetValue(), 0);
}

void gxDrawObjectImage::EditObject(wxRealPoint p)
{
    if (!m_box.Edit(p))
        return;
    UpdateSize();
    Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

void gxDrawObjectImage::DrawObject(wxGraphicsContext* gc, float /*scale*/)
{
    const double w = m_width.GetValue();
    const double l = m_length.GetValue();
    const double rotation = m_rotation.GetValue();
    if (!m_box.IsDrawable())
        return;
    gc->PushState();
    // Moves the origin from the inner corner to the picture's centre, 97.5 units for a width of
    // 200. This has to precede the rotation, which turns about the origin.
    gc->Translate(w / 2 - kBorder, l / 2 - kBorder);
    gc->Rotate(rotation / 360 * 2 * kPi);
    if (const wxGraphicsBitmap* picture = CurrentPicture(gc, DrawnPixels(*gc, w, l)))
        gc->DrawBitmap(*picture, -w / 2, -l / 2, w, l);
    // Drawn before PopState so that the marks turn with the picture; they appear even when no
    // picture could be loaded.
    if (IsSelected())
        m_box.DrawSelectionMarks(gc, GetBrandColor());
    gc->PopState();
}

const wxGraphicsBitmap* gxDrawObjectImage::CurrentPicture(wxGraphicsContext* gc,
                                                          const wxSize& drawn)
{
    const wxString& file = m_file.GetValue();
    // File and icon have a cache each, so falling back to the icon does not discard what is
    // remembered of the file.
    if (!file.empty())
        if (const wxGraphicsBitmap* picture = PictureOf(m_filePicture, file, gc, drawn))
            return picture;
    return PictureOf(m_iconPicture, NoImageIconFile(), gc, drawn);
}

const wxGraphicsBitmap* gxDrawObjectImage::PictureOf(Picture& picture, const wxString& path,
                                                     wxGraphicsContext* gc, const wxSize& drawn)
{
    // With an error code a missing file raises no exception. The cache stays as it was and the
    // next draw tries again.
    std::error_code error;
    const std::filesystem::file_time_type modified =
        std::filesystem::last_write_time(std::filesystem::path(path.fn_str().data()), error);
    if (error)
        return nullptr;
    if (!picture.read || picture.path != path || picture.modified != modified)
    {
        picture = Picture();
        // Set before the outcome is known, so a file that cannot be decoded is not read again at
        // every draw, but only once its path or modification time changes.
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
    // A graphics bitmap belongs to the renderer that created it, so a change of renderer discards
    // the bitmaps; the halved images remain usable.
    if (picture.renderer != gc->GetRenderer())
    {
        picture.renderer = gc->GetRenderer();
        picture.bitmaps.clear();
    }
    // Must follow LevelFor, which may have added levels. Existing bitmaps are kept and the new
    // places start out null, to be filled when first drawn.
    picture.bitmaps.resize(picture.levels.size());
    if (picture.bitmaps[level].IsNull())
        picture.bitmaps[level] = gc->CreateBitmapFromImage(picture.levels[level]);
    // Points into the vector, so it holds only until a later call resizes or resets this cache.
    return &picture.bitmaps[level];
}

wxImage gxDrawObjectImage::ReadPicture(const wxString& path)
{
    // A file that is not a BMP picture shows the icon instead of a message.
    wxLogNull quiet;
    wxImage image;
    // The result is not needed: after a failed load the image is not Ok, which PictureOf tests.
    image.LoadFile(path, wxBITMAP_TYPE_BMP);
    return image;
}
