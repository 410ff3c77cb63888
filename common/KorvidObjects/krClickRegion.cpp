/*
 * Sets up a click region and takes its text from the port, if any.
 */
#include "krClickRegion.h"

#include "CustomProperties/krBasePortProperty.h"

krClickRegion::krClickRegion(krNetworkItem* owner, const wxRect& rect, int index,
                             krBasePortProperty* port, int kind, bool front)
    : rect(rect), port(port), owner(owner), front(front), index(index), kind(kind)
{
    if (!port)
        return;
    // Taken once: a later alias change does not by itself reach the region.
    text = port->GetPortAlias();
    if (text.empty())
        text = port->GetLabel();
}
