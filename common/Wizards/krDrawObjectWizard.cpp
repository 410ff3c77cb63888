/*
 * Turns a short chain of wizard pages into one finished draw object. GetNextPage drives the chain:
 * the type page leads to the colour page, or to the file page for an image, and both of those lead
 * to the name page, which is last. CreateObject has to run before NewNamePage, because the name
 * page works on the name property inside the object itself. Position, colour, image file and
 * connection are applied later by GetDrawObject, which the runner calls after the dialog has
 * closed and before it destroys the wizard.
 */
#include "krDrawObjectWizard.h"

#include "Canvas/DrawObjectConnection.h"
#include "Canvas/DrawObjects/DrawObjectCircel.h"
#include "Canvas/DrawObjects/DrawObjectImage.h"
#include "Canvas/DrawObjects/DrawObjectLine.h"
#include "Canvas/DrawObjects/DrawObjectRectangle.h"
#include "Canvas/DrawObjects/DrawObjectText.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "Wizard/gxWizardPageFileSelect.h"
#include "Wizard/gxWizardPageRadio.h"
#include "Wizard/gxWizardPageTextCtrl.h"

#include <wx/bitmap.h>
#include <wx/intl.h>

#include <array>
#include <type_traits>

namespace
{
// The position of an entry is its ObjectType value, so both lists must keep the same order:
// "Image" at position 5 is kImage.
const std::array<const char*, 7> kTypeEntries = {"Line", "Rectangle", "Rounded Rectangle", "Circle",
                                                 "Text", "Image",     "Connection"};
// ColorOf maps the same positions to colours: "Orange" at 1 gives (255, 127, 0). Reordering only
// one of the two would paint another colour than the one picked.
const std::array<const char*, 9> kColorEntries = {"Red",    "Orange", "Yellow", "Green", "Blue",
                                                  "Purple", "Black",  "Grey",   "White"};
constexpr unsigned int kRoundingRadius = 10;

// The tables hold untranslated keys. The lookup is made at each call, so the texts follow the
// language in use when a page is built.
template <size_t N>
wxArrayString Translated(const std::array<const char*, N>& entries)
{
    wxArrayString translated;
    for (const char* entry : entries)
        translated.Add(wxGetTranslation(entry));
    return translated;
}

// Draw objects of one kind with the colour targets the wizard paints.
template <class Object>
std::unique_ptr<gxDrawObject> MakeWithColors(gxColorProperty*& line, gxColorProperty*& fill)
{
    // Both pointers lead into the object on the heap, so they stay valid while its ownership moves
    // to the base class pointer, but end with the object. The fill pointer is left untouched for
    // kinds without a fill colour, so the caller has to null it first.
    auto object = std::make_unique<Object>();
    line = &object->ColorProperty();
    if constexpr (std::is_same_v<Object, gxDrawObjectRectangle> ||
                  std::is_same_v<Object, gxDrawObjectCircel>)
        fill = &object->FillColorProperty();
    return object;
}

class DrawObjectWizardRunner : public krDrawObjectWizardRunner
{
public:
    krDrawObjectWizardResult Run(wxWindow* parent, wxPoint position) override
    {
        auto* wizard = new krDrawObjectWizard(parent, wxRealPoint(position.x, position.y));
        const bool ran = wizard->Run();
        krDrawObjectWizardResult result;
        result.answer = ran && wizard->GetReturnCode() == wxID_OK
                            ? krDrawObjectWizardResult::kOk
                            : krDrawObjectWizardResult::kCancelled;
        // Must come before Destroy: until this call the wizard owns the object, and would delete
        // it with itself.
        result.object = wizard->GetDrawObject();
        wizard->Destroy();
        return result;
    }
};
} // namespace

krDrawObjectWizard::krDrawObjectWizard(wxWindow* parent, wxRealPoint position)
    : gxWizard(parent, _("Add Draw Object"), wxBitmap(vuRorozer4AriveZavavu::GetLogo218())),
      m_position(position)
{
}

gxWizardPage* krDrawObjectWizard::GetNextPage(int pageId, gxWizardPage* current)
{
    switch (pageId)
    {
    case gxWIZARD_FIRST_PAGE_REQUEST:
        m_objectType = kLine;
        return new gxWizardPageRadio(this, kTypePage, current, &m_objectType, _("Object Type"),
                                     Translated(kTypeEntries), wxEmptyString);
    case kTypePage:
        CreateObject();
        return NewPageAfterType(current);
    case kColorPage:
    case kFilePage:
        CreateObject();
        return NewNamePage(current);
    default:
        return nullptr;
    }
}

gxWizardPage* krDrawObjectWizard::NewPageAfterType(gxWizardPage* current)
{
    if (m_objectType == kImage)
        return new gxWizardPageFileSelect(this, kFilePage, current, _("BMP File"),
                                          "BMP File(*.bmp)|*.bmp", m_imagePath, wxEmptyString);
    return new gxWizardPageRadio(this, kColorPage, current, &m_colorIndex, _("Object Color"),
                                 Translated(kColorEntries), wxEmptyString);
}

gxWizardPage* krDrawObjectWizard::NewNamePage(gxWizardPage* current)
{
    gxStringProperty& name = m_drawObject->NameProperty();
    return new gxWizardPageTextCtrl(this, kNamePage, current, _("Name"), name.GetValue(), &name,
                                    wxEmptyString);
}

void krDrawObjectWizard::CreateObject()
{
    // The colour pointers lead into the object deleted here, so they are cleared along with it. A
    // kind that lacks one of the colours then leaves its pointer null, which ApplyColor skips.
    m_drawObject.reset();
    m_lineColor = nullptr;
    m_fillColor = nullptr;
    switch (m_objectType)
    {
    case kRectangle:
    case kRoundedRectangle:
    {
        m_drawObject = MakeWithColors<gxDrawObjectRectangle>(m_lineColor, m_fillColor);
        if (m_objectType == kRoundedRectangle)
            static_cast<gxDrawObjectRectangle&>(*m_drawObject)
                .RoundingRadiusProperty()
                .SetValue(kRoundingRadius);
        break;
    }
    case kCircle:
        m_drawObject = MakeWithColors<gxDrawObjectCircel>(m_lineColor, m_fillColor);
        break;
    case kText:
        m_drawObject = MakeWithColors<gxDrawObjectText>(m_lineColor, m_fillColor);
        break;
    case kImage:
        m_drawObject = std::make_unique<gxDrawObjectImage>();
        break;
    case kConnection:
        m_drawObject = MakeWithColors<gxDrawObjectConnection>(m_lineColor, m_fillColor);
        break;
    default:
        m_drawObject = MakeWithColors<gxDrawObjectLine>(m_lineColor, m_fillColor);
        break;
    }
    m_drawObject->SetPropertyGrid(g_PropertyGrid);
}

std::unique_ptr<gxDrawObject> krDrawObjectWizard::GetDrawObject()
{
    if (!m_drawObject)
        return nullptr;
    // The second argument of SetValue picks the coordinate: 0 for x, 1 for y.
    gxCanvasPositionProperty& position = *m_drawObject->GetPositionProperty();
    position.SetValue(static_cast<float>(m_position.x), 0);
    position.SetValue(static_cast<float>(m_position.y), 1);
    ApplyColor();
    if (auto* image = dynamic_cast<gxDrawObjectImage*>(m_drawObject.get()))
        image->FileProperty().SetValue(m_imagePath);
    if (auto* connection = dynamic_cast<gxDrawObjectConnection*>(m_drawObject.get()))
        connection->CreateConnectionFromSelectedObjects();
    // The object leaves the wizard now, and its new owner may delete it at any time, so no pointer
    // into it is kept.
    m_lineColor = nullptr;
    m_fillColor = nullptr;
    return std::move(m_drawObject);
}

void krDrawObjectWizard::ApplyColor()
{
    const wxColour colour = ColorOf(m_colorIndex);
    if (m_lineColor)
        m_lineColor->SetValue(colour);
    if (m_fillColor)
        m_fillColor->SetValue(colour);
}

wxColour krDrawObjectWizard::ColorOf(int index)
{
    // Black, at position 6, has no case of its own and shares the default with indexes outside the
    // list. Grey follows the program's foreground colour instead of a fixed value.
    switch (index)
    {
    case 0:
        return wxColour(255, 0, 0);
    case 1:
        return wxColour(255, 127, 0);
    case 2:
        return wxColour(255, 255, 0);
    case 3:
        return wxColour(0, 255, 0);
    case 4:
        return wxColour(0, 0, 255);
    case 5:
        return wxColour(127, 0, 127);
    case kGreyIndex:
        return vuRorozer4AriveZavavu::GetForegroundColor();
    case 8:
        return wxColour(255, 255, 255);
    default:
        return wxColour(0, 0, 0);
    }
}

std::unique_ptr<krDrawObjectWizardRunner> krMakeDrawObjectWizardRunner()
{
    return std::make_unique<DrawObjectWizardRunner>();
}
