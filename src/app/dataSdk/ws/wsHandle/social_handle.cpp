#include "app/dataSdk/ws/wsHandle/social_handle.h"

#include "app/dataSdk/ws/chat/social_ws_chat_protocol.h"
#include "app/dataSdk/ws/chat/ws_chat_message_adapter.h"

namespace tavrin {
namespace {

class SocialHandle {
public:
    static SocialHandle &instance()
    {
        static SocialHandle handle;
        return handle;
    }

    void handle(const JsonObject &frame) const
    {
        const std::optional<int> code = SocialWsChatProtocol::parseMsgType(frame.value(u"msgType"));
        if (!code || !isRouted(*code))
            return;
        startChatWork(WsChatMessageAdapter::instance().handleSocial(frame));
    }

private:
    static bool isRouted(int code)
    {
        switch (code) {
        case SocialWsChatProtocol::applyFriend:
        case SocialWsChatProtocol::applyFriendSuccess:
        case SocialWsChatProtocol::createChat:
        case SocialWsChatProtocol::userJoin:
        case SocialWsChatProtocol::typing:
        case SocialWsChatProtocol::read:
            return true;
        default:
            return code >= SocialWsChatProtocol::image && code <= SocialWsChatProtocol::file;
        }
    }
};

} // namespace

void socialHandle(const JsonObject &frame)
{
    SocialHandle::instance().handle(frame);
}

} // namespace tavrin
