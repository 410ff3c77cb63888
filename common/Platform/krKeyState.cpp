/*
 * Keeps one replaceable query in a function-local static, built on first use; IsControlDown falls
 * back to wxGetKeyState while that query is empty.
 */
#include "krKeyState.h"

#include <wx/utils.h>

#include <utility>

namespace krKeyState
{
namespace
{
std::function<bool()>& ControlQuery()
{
    static std::function<bool()> query;
    return query;
}
} // namespace

bool IsControlDown()
{
    const std::function<bool()>& query = ControlQuery();
    return query ? query() : wxGetKeyState(WXK_CONTROL);
}

void SetControlQuery(std::function<bool()> query)
{
    ControlQuery() = std::move(query);
}
} // namespace krKeyState
