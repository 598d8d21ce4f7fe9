/*
 * Gates a frame on its way to the socket: an empty callback counts as a refusal, and the event
 * fires before the caller gets the result.
 */
#include "app/dataSdk/ws/chat/ws_chat_send.h"

#include "app/events/chat_events.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

bool sendChatFrame(const std::optional<WsChatOutboundFrame> &frame, const ChatFrameSend &send, bool announce)
{
    if (!frame || !send)
        return false;
    const bool sent = send(*frame);
    if (sent && announce)
        eventBus().fire(WsSendMsgEvent());
    return sent;
}

} // namespace tavrin
