/*
 * Ties each kind name to a factory lambda that returns a newly built object with its default
 * properties, owned by whoever asked for it, then passes on the path of the fallback icon, built
 * by putting a slash after the folder.
 */
#include "DrawObjectKinds.h"

#include "DrawObjectCircel.h"
#include "DrawObjectImage.h"
#include "DrawObjectLine.h"
#include "DrawObjectRectangle.h"
#include "DrawObjectText.h"

#include <memory>

void gxRegisterDrawObjectKinds(const wxString& resourcesFolder)
{
    gxDrawObject::RegisterKind("Circle", [] { return std::make_unique<gxDrawObjectCircel>(); });
    gxDrawObject::RegisterKind("Image", [] { return std::make_unique<gxDrawObjectImage>(); });
    gxDrawObject::RegisterKind("Line", [] { return std::make_unique<gxDrawObjectLine>(); });
    gxDrawObject::RegisterKind("Rectangle",
                               [] { return std::make_unique<gxDrawObjectRectangle>(); });
    gxDrawObject::RegisterKind("Text", [] { return std::make_unique<gxDrawObjectText>(); });
    gxDrawObjectImage::SetNoImageIconFile(resourcesFolder + "/NoImageIcon.bmp");
}
