#include "app/dataSdk/ws/wsHandle/agent_handle.h"

#include "app/dataSdk/ws/chat/ws_chat_message_adapter.h"
#include "app/dataSdk/ws/wsHandle/ws_handler_table.h"
#include "app/utils/async/detached_task.h"

namespace tavrin {

namespace {

void handleChat(const JsonObject &frame)
{
    startDetached(WsChatMessageAdapter::instance().handleAgent(frame), QStringLiteral("agent chat frame handling"));
}

} // namespace

void agentHandle(const JsonObject &frame)
{
    static const WsHandlerTable table({
        {0, &handleChat},
        {1, &handleChat},
    });
    table.handle(frame);
}

} // namespace tavrin
