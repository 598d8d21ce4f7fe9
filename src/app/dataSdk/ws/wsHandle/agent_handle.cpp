#include "app/dataSdk/ws/wsHandle/agent_handle.h"

#include "app/dataSdk/ws/chat/ws_chat_message_adapter.h"

namespace tavrin {
namespace {

class AgentHandle {
public:
    static AgentHandle &instance()
    {
        static AgentHandle handle;
        return handle;
    }

    void handle(const JsonObject &frame) const
    {
        const JsonValue *msgType = frame.find(u"msgType");
        if (!msgType || !msgType->isInteger())
            return;
        const std::optional<qint64> code = msgType->asNumber().toInt64();
        if (code != 0 && code != 1)
            return;
        startChatWork(WsChatMessageAdapter::instance().handleAgent(frame));
    }
};

} // namespace

void agentHandle(const JsonObject &frame)
{
    AgentHandle::instance().handle(frame);
}

} // namespace tavrin
