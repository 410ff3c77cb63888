#include "krRdmResponse.h"

#include "Object/gxObjectWithReference.h"

wxDEFINE_EVENT(krEVT_RDM_RESPONSE, krRdmResponseEvent);

krRdmResponseEvent::krRdmResponseEvent(gxObjectWithReference* device, const krRdmLifeToken& life,
                                       const tRdmBasePacket* reply)
    : wxCommandEvent(krEVT_RDM_RESPONSE, -1),
      m_life(life.Watch()),
      m_reply(reply ? std::make_shared<tRdmBasePacket>(*reply) : nullptr)
{
    SetEventObject(device);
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
    const krRdmResponseEvent event(&device, life, reply);
    for (wxEvtHandler* observer : device.GetReferences())
        observer->AddPendingEvent(event);
}
