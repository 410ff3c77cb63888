#pragma once

#include "../../KorvidObjects/UniverseTestSupport.h"
#include "TestSupport.h"

#include "Canvas/DrawObjectConnection.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "Object/gxEvents.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>

#include <initializer_list>
#include <vector>

namespace connectionTest
{
inline wxArrayString Codes(std::initializer_list<const char*> codes)
{
    wxArrayString array;
    for (const char* code : codes)
        array.Add(code);
    return array;
}

inline std::vector<wxString> Texts(const wxArrayString& codes)
{
    return std::vector<wxString>(codes.begin(), codes.end());
}

inline void Place(gxCanvasObjectWithProperties* object, wxRealPoint at)
{
    object->SetPosition(static_cast<float>(at.x), static_cast<float>(at.y), false);
}

// A change notice as an edit in the grid or an undo step gives it.
inline void Changed(gxObjectWithProperties* object)
{
    object->Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

// The show of krTest::UniverseShow (its pool is g_Pool) with fixtures, network items, universes
// and connections put into the pool with a notice, at plan points.
class ConnectionShow : public krTest::UniverseShow
{
protected:
    krFixture* AddFixture(unsigned int id, wxRealPoint at)
    {
        auto* fixture = new krFixture;
        fixture->IDProperty().SetValue(id);
        Place(fixture, at);
        pool.PushBack(fixture, true, false);
        return fixture;
    }

    krNetworkItem* AddItem(const wxString& address, wxRealPoint at)
    {
        auto* item = new krNetworkItem;
        item->IPAddressProperty().SetValue(address);
        Place(item, at);
        pool.PushBack(item, true, false);
        return item;
    }

    krUniverse* AddUniverseAt(int id, int type, wxRealPoint at)
    {
        krUniverse* universe = AddUniverse(id, type, "Universe");
        Place(universe, at);
        return universe;
    }

    gxDrawObjectConnection* Connect(gxObjectWithPropertiesPool objects)
    {
        auto* connection = new gxDrawObjectConnection;
        connection->CreateConnection(&objects);
        pool.PushBack(connection, true, false);
        return connection;
    }

    gxDrawObjectConnection* Connect(const wxArrayString& codes)
    {
        auto* connection = new gxDrawObjectConnection;
        connection->CreateConnection(codes);
        pool.PushBack(connection, true, false);
        return connection;
    }

    // Out of the pool with its notice, and deleted.
    void Delete(gxObjectWithProperties* object) { pool.Remove(object, true, false, true); }
};
} // namespace connectionTest
