#pragma once

#include "Canvas/gxDrawObject.h"
#include "TurnedBox.h"
#include "PropertyGridBaseClasses/gxFileProperty.h"
#include "PropertyGridBaseClasses/gxFloatProperty.h"

#include <wx/graphics.h>
#include <wx/image.h>

#include <filesystem>
#include <memory>
#include <vector>

// A BMP picture stretched to Width x Length, centred on the Position and turned clockwise by
// Rotation degrees. A file that is missing or not a readable BMP shows the no-picture icon.
// Selected, it shows a cross on its centre, a size handle on the top-right corner and a
// rotation handle on the top-left corner. User-interface thread only.
class gxDrawObjectImage : public gxDrawObject
{
    wxDECLARE_DYNAMIC_CLASS(gxDrawObjectImage);

public:
    gxDrawObjectImage();

    // The icon shown in place of a missing or unreadable picture; set once at start.
    static void SetNoImageIconFile(const wxString& path);
    static const wxString& GetNoImageIconFile();

    gxObjectWithProperties* GetClone(gxObjectWithProperties* other) override;
    void PropertyChanged(const wxString& name) override;
    // On a selected image a point within 5 units of a handle grabs it and opens one undo step
    // for the whole drag; otherwise the point hits inside the turned rectangle.
    bool PointCheck(wxRealPoint p) override;
    void DrawObject(wxGraphicsContext* gc, float scale) override;
    // The turned picture.
    wxRect2DDouble GetDrawnBounds() const override;
    // Adds 90 degrees, kept below 360.
    void Rotate90Degrees() override;
    // The size handle sizes the picture to the pointer, seen along the turned axes; the
    // rotation handle turns the top-left corner towards the pointer.
    void EditObject(wxRealPoint p) override;
    void UpdateSize() override;
    std::unique_ptr<gxDrawObject> GetNewDrawObject() override;

    gxFloatProperty& WidthProperty() { return m_width; }
    gxFloatProperty& LengthProperty() { return m_length; }
    gxFloatProperty& RotationProperty() { return m_rotation; }
    gxFileProperty& FileProperty() { return m_file; }

protected:
    // Decodes the file as a BMP picture; an invalid image when it cannot. Drawing calls it only
    // for a path or modification time it has not decoded yet.
    virtual wxImage ReadPicture(const wxString& path);

private:
    // A file's picture as last decoded, halved level by level as far as drawing needed it, and
    // those levels as bitmaps of the renderer that last drew it.
    struct Picture
    {
        // Whether path and modified name a file decoded (or tried) already.
        bool read = false;
        wxString path;
        std::filesystem::file_time_type modified;
        std::vector<wxImage> levels;
        wxGraphicsRenderer* renderer = nullptr;
        std::vector<wxGraphicsBitmap> bitmaps;
    };

    // The picture of the path for the context's renderer, decoded again only when the path or
    // the file's modification time changed; null when the file cannot be read. Of its levels
    // the smallest still as large as drawn pixels: a picture shrunk to a few pixels on every
    // drawing costs as much as drawing a whole plan.
    const wxGraphicsBitmap* PictureOf(Picture& picture, const wxString& path, wxGraphicsContext* gc,
                                      const wxSize& drawn);
    // The File's picture, else the icon's, for drawn pixels; null when neither can be read.
    const wxGraphicsBitmap* CurrentPicture(wxGraphicsContext* gc, const wxSize& drawn);

    gxFloatProperty m_width;
    gxFloatProperty m_length;
    gxFloatProperty m_rotation;
    gxFileProperty m_file;
    gxTurnedBox m_box{*this, m_width, m_length, m_rotation};
    Picture m_filePicture;
    Picture m_iconPicture;
};
