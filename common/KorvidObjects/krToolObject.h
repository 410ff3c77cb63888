#pragma once

#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxFileProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "Object/gxObjectWithProperties.h"

class wxWindow;

// A user-defined action the user places on the tool bar as a button and runs with one click.
// A show object of the kind "Tool"; the tool bar reads its name, icon file and two colours.
// User-interface thread only.
class krToolObject : public gxObjectWithProperties
{
    wxDECLARE_DYNAMIC_CLASS(krToolObject);

public:
    krToolObject();
    krToolObject(const krToolObject&) = delete;
    krToolObject& operator=(const krToolObject&) = delete;

    // Runs the tool; a parent window is given when the user pressed its button. False when
    // nothing ran. The actions of the tool types are not part of this version: nothing runs.
    virtual bool ExecuteTool(wxWindow* parent);

    // The resources folder, "/SVG/", then the file name.
    static wxString GetFullSVGPath(const wxString& fileName);

    gxStringProperty& NameProperty() { return m_name; }
    gxFileProperty& SVGImageNameProperty() { return m_svgImageName; }
    gxColorProperty& ButtonColourProperty() { return m_buttonColour; }
    gxColorProperty& ImageColourProperty() { return m_imageColour; }

private:
    gxCategoryProperty m_generic;
    gxStringProperty m_name;
    gxFileProperty m_svgImageName;
    gxColorProperty m_buttonColour;
    gxColorProperty m_imageColour;
};
