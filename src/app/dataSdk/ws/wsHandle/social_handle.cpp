#include "app/dataSdk/ws/wsHandle/social_handle.h"

#include "app/dataSdk/ws/chat/social_ws_chat_protocol.h"
#include "app/dataSdk/ws/chat/ws_chat_message_adapter.h"
#include "app/dataSdk/ws/wsHandle/ws_handler_table.h"
#include "app/utils/async/detached_task.h"

#include <vector>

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

void handleSocialChat(const JsonObject &frame)
{
    startDetached(WsChatMessageAdapter::instance().handleSocial(frame), QStringLiteral("social chat frame handling"));
}

// Every routed type starts chat work: the room and friend events, typing,
// read receipts, and every message kind from image to file.
std::vector<WsHandlerTable::Entry> chatEntries()
{
    std::vector<WsHandlerTable::Entry> entries;
    for (const int code : {Protocol::applyFriend, Protocol::applyFriendSuccess, Protocol::createChat,
                           Protocol::userJoin, Protocol::typing, Protocol::read})
        entries.push_back({code, &handleSocialChat});
    for (int code = Protocol::image; code <= Protocol::file; ++code)
        entries.push_back({code, &handleSocialChat});
    return entries;
}

} // namespace

void socialHandle(const JsonObject &frame)
{
    static const WsHandlerTable table(chatEntries(), {WsHandlerTable::Addressee::anyone, &socialMsgType});
    table.handle(frame);
}

} // namespace tavrin
