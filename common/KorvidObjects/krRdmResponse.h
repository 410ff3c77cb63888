#pragma once

#include "tRdmBasePacket.h"

#include <wx/event.h>

#include <memory>

class gxObjectWithReference;

// What an RDM device's notices are checked against: it lives as long as the device, so a
// notice handled after the device was deleted can tell.
class krRdmLifeToken
{
public:
    std::weak_ptr<const void> Watch() const { return m_token; }

private:
    std::shared_ptr<const char> m_token = std::make_shared<const char>();
};

// The notice that a reply of an RDM device concerns the panels. It carries its own copy of the
// reply, so the reply stays as received however long the notice is queued, and it knows
// whether its device still exists. The client data is the copy (null for a notice without a
// reply), the event object the device.
class krRdmResponseEvent : public wxCommandEvent
{
public:
    krRdmResponseEvent(gxObjectWithReference* device, const krRdmLifeToken& life,
                       const tRdmBasePacket* reply);

    wxEvent* Clone() const override { return new krRdmResponseEvent(*this); }

    // The device, or null once it has been deleted.
    gxObjectWithReference* GetDevice() const;
    const tRdmBasePacket* GetReply() const { return m_reply.get(); }

private:
    std::weak_ptr<const void> m_life;
    std::shared_ptr<tRdmBasePacket> m_reply;
};

wxDECLARE_EVENT(krEVT_RDM_RESPONSE, krRdmResponseEvent);
using krRdmResponseEventFunction = void (wxEvtHandler::*)(krRdmResponseEvent&);
#define EVT_RDM_RESPONSE(func)                                                                     \
    wx__DECLARE_EVT0(krEVT_RDM_RESPONSE, wxEVENT_HANDLER_CAST(krRdmResponseEventFunction, func))

// Queues the notice, with a copy of the reply, to every observer of the device.
void krQueueRdmResponse(gxObjectWithReference& device, const krRdmLifeToken& life,
                        const tRdmBasePacket* reply);

// Delivers the notice, with a copy of the reply, to every observer of the device at once.
void krSendRdmResponse(gxObjectWithReference& device, const krRdmLifeToken& life,
                       const tRdmBasePacket* reply);
