/*
 * Routes agent chat frames by type through a handler table; both its entries start the chat
 * adapter's work detached, so handling a frame does not wait for that work.
 */
#include "app/dataSdk/ws/wsHandle/agent_handle.h"

#include "app/dataSdk/ws/chat/ws_chat_message_adapter.h"
#include "app/dataSdk/ws/wsHandle/ws_handler_table.h"
#include "app/utils/async/detached_task.h"

namespace tavrin {

namespace {

void handleAgentChat(const JsonObject &frame)
{
    startDetached(WsChatMessageAdapter::instance().handleAgent(frame), QStringLiteral("agent chat frame handling"));
}

} // namespace

void agentHandle(const JsonObject &frame)
{
    static const WsHandlerTable table({
        {0, &handleAgentChat},
        {1, &handleAgentChat},
    });
    table.handle(frame);
}

} // namespace tavrin
