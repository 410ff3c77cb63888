/*
 * Provides a ready object with two categories and three text rows for tests. The rows are members,
 * so they exist before the constructor body adds their addresses, and the order of the AddProperty
 * calls places each row under the category added before it.
 */
#pragma once

#include "TestProperties.h"

#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

class gxPropertyGrid;

namespace objectTest
{
// "Generic" {ID, Name}, then "Plan view" {Color}, as the show objects build themselves.
class Fixture : public gxObjectWithProperties
{
public:
    explicit Fixture(gxPropertyGrid* grid = nullptr) : gxObjectWithProperties(grid)
    {
        SetObjectName("Test Fixture");
        AddProperty(&generic);
        AddProperty(&id);
        AddProperty(&name);
        AddProperty(&planView);
        AddProperty(&color);
    }

    gxCategoryProperty generic{this, "Generic"};
    krTest::TextProperty id{this, "ID", gxPROP_COLUMN, "1"};
    krTest::TextProperty name{this, "Name", gxPROP_COLUMN, "Spot"};
    gxCategoryProperty planView{this, "Plan view"};
    krTest::TextProperty color{this, "Color", 0, "(255,0,0)"};
};
} // namespace objectTest
