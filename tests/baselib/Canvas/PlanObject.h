#pragma once

#include "Canvas/CanvasObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "TestProperties.h"

// A plan-view object as the show objects build themselves: "Generic" {Name}, then
// "Plan view" {Color, Position}.
class PlanObject : public gxCanvasObjectWithProperties
{
public:
    explicit PlanObject(float x = 0, float y = 0)
    {
        SetObjectName("Plan Object");
        AddProperty(&generic);
        AddProperty(&name);
        AddProperty(&planView);
        AddProperty(&color);
        m_position.Init(this, "Position", false, 0);
        AddProperty(&m_position);
        SetPosition(x, y, false);
        m_position.SetChanged(false);
    }

    gxCanvasPositionProperty& Position() { return m_position; }
    // Tests set sizes that SetSize never gives.
    void SetRawSize(double width, double height)
    {
        m_width = width;
        m_height = height;
    }

    gxCategoryProperty generic{this, "Generic"};
    krTest::TextProperty name{this, "Name", 0, "Spot"};
    gxCategoryProperty planView{this, "Plan view"};
    krTest::TextProperty color{this, "Color", 0, "(255,0,0)"};
};
