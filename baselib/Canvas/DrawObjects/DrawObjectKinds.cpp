#include "DrawObjectKinds.h"

#include "DrawObjectCircel.h"
#include "DrawObjectImage.h"

#include <memory>

void gxRegisterDrawObjectKinds(const wxString& resourcesFolder)
{
    gxDrawObject::RegisterKind("Circle", [] { return std::make_unique<gxDrawObjectCircel>(); });
    gxDrawObject::RegisterKind("Image", [] { return std::make_unique<gxDrawObjectImage>(); });
    gxDrawObjectImage::SetNoImageIconFile(resourcesFolder + "/NoImageIcon.bmp");
}
