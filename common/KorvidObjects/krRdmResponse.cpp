/*
 * Tells the observers of a device about a reply, either queued through AddPendingEvent or at once
 * through ProcessEvent. Each event copies the reply and holds a weak reference to the device's
 * life token. Handlers should ask GetDevice, because the raw event object pointer stays set after
 * the device is gone.
 */
#include "krRdmResponse.h"

#include "Object/gxObjectWithReference.h"

#include <algorithm>

wxDEFINE_EVENT(krEVT_RDM_RESPONSE, krRdmResponseEvent);

krRdmResponseEvent::krRdmResponseEvent(gxObjectWithReference* device, const krRdmLifeToken& life,
                                       const tRdmBasePacket* reply)
    : wxCommandEvent(krEVT_RDM_RESPONSE, -1),
      m_life(life.Watch()),
      m_reply(reply ? std::make_shared<tRdmBasePacket>(*reply) : nullptr)
{
    SetEventObject(device);
    // The client data is a bare pointer into the copy. Clones share that copy through m_reply, so
    // the pointer stays valid for as long as one of them lives.
    SetClientData(m_reply.get());
    SetInt(-1);
}

gxObjectWithReference* krRdmResponseEvent::GetDevice() const
{
    return m_life.expired() ? nullptr : static_cast<gxObjectWithReference*>(GetEventObject());
}

void krQueueRdmResponse(gxObjectWithReference& device, const krRdmLifeToken& life,
                        const tRdmBasePacket* reply)
{
    // Most devices are watched by no panel; their many replies copy nothing.
    if (device.GetReferences().empty())
        return;
    const krRdmResponseEvent event(&device, life, reply);
    for (wxEvtHandler* observer : device.GetReferences())
        observer->AddPendingEvent(event);
}

void krSendRdmResponse(gxObjectWithReference& device, const krRdmLifeToken& life,
                       const tRdmBasePacket* reply)
{
    // An observer may leave while another handles the notice: only those still observing get it.
    const gxEventHandlerList observers = device.GetReferences();
    for (wxEvtHandler* observer : observers)
    {
        const gxEventHandlerList& current = device.GetReferences();
        if (std::find(current.begin(), current.end(), observer) == current.end())
            continue;
        // Each observer gets a fresh event, so what one handler does to its event, such as
        // skipping it, does not reach the next.
        krRdmResponseEvent event(&device, life, reply);
        observer->ProcessEvent(event);
    }
}
