// Network items read from the "NetworkItems" section of a show file.
#include "krNetworkItem.h"

void krNetworkItem::LoadNetworkItems(wxXmlNode* /*section*/, bool /*partial*/)
{
}
