#include "app/dataSdk/ws/wsHandle/social_handle.h"

#include "app/dataSdk/ws/chat/social_ws_chat_protocol.h"
#include "app/dataSdk/ws/chat/ws_chat_message_adapter.h"
#include "app/dataSdk/ws/wsHandle/ws_handler_table.h"
#include "app/utils/async/detached_task.h"

namespace tavrin {

namespace {

using Protocol = SocialWsChatProtocol;

// Social types may also come as texts or names.
std::optional<qint64> socialMsgType(const JsonObject &frame)
{
    const std::optional<int> code = Protocol::parseMsgType(frame.value(u"msgType"));
    if (!code)
        return std::nullopt;
    return *code;
}

void handleChat(const JsonObject &frame)
{
    startDetached(WsChatMessageAdapter::instance().handleSocial(frame), QStringLiteral("social chat frame handling"));
}

} // namespace

void socialHandle(const JsonObject &frame)
{
    static const WsHandlerTable table(
        {
            {Protocol::applyFriend, &handleChat},
            {Protocol::applyFriendSuccess, &handleChat},
            {Protocol::createChat, &handleChat},
            {Protocol::userJoin, &handleChat},
            {Protocol::typing, &handleChat},
            {Protocol::read, &handleChat},
            // Every message kind, from image to file.
            {Protocol::image, &handleChat},
            {Protocol::text, &handleChat},
            {Protocol::audio, &handleChat},
            {Protocol::video, &handleChat},
            {Protocol::userCard, &handleChat},
            {Protocol::groupCard, &handleChat},
            {Protocol::file, &handleChat},
        },
        {WsHandlerTable::Addressee::anyone, &socialMsgType});
    table.handle(frame);
}

} // namespace tavrin
