#include "krToolObject.h"

#include "Object/gxUndoController.h"
#include "Platform/krPlatform.h"
#include "vuRorozer4AriveZavavu.h"

#include <initializer_list>

wxIMPLEMENT_DYNAMIC_CLASS(krToolObject, gxObjectWithProperties);

krToolObject::krToolObject()
{
    SetObjectName("Tool");
    SetUndoController(g_UndoController);

    m_generic.Init(this, "Generic");
    m_name.Init(this, "Name", wxPG_LABEL, 0, wxEmptyString);
    m_svgImageName.Init(this, "SVG Image Name", wxPG_LABEL, 0, wxEmptyString);
    m_buttonColour.Init(this, "Button Colour", wxPG_LABEL, 0,
                        vuRorozer4AriveZavavu::GetForegroundColor());
    m_imageColour.Init(this, "Image Colour", wxPG_LABEL, 0, *wxWHITE);
    for (gxProperty* property : std::initializer_list<gxProperty*>{
             &m_generic, &m_name, &m_svgImageName, &m_buttonColour, &m_imageColour})
        AddProperty(property);
    m_svgImageName.SetFileNameOnly(true);
}

bool krToolObject::ExecuteTool(wxWindow* /*parent*/)
{
    return false;
}

wxString krToolObject::GetFullSVGPath(const wxString& fileName)
{
    return krPlatform::GetResourcesDir() + "/SVG/" + fileName;
}
