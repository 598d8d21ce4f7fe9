// The chat-send operations of the WebSocket service: the frames come from
// the chat protocol's builders and go out through send.

#include "app/dataSdk/ws/chat/ws_chat_send.h"
#include "app/dataSdk/ws/web_socket_service.h"

namespace tavrin {
namespace {

bool sendOn(WebSocketService &service, const std::optional<WsChatOutboundFrame> &frame, bool announce)
{
    return sendChatFrame(
        frame,
        [&service](const WsChatOutboundFrame &f) {
            return service.send(f.action, f.content, f.msgType, WebSocketService::SendOptions{f.msgId, f.targetUserId});
        },
        announce);
}

} // namespace

bool WebSocketService::sendPrivateMsg(const QString &clientMsgId, const QString &targetUserId, const QString &content,
                                      const QString &localType, const WsChatOutboundFrame::PrivateOptions &options)
{
    return sendOn(*this,
                  WsChatOutboundFrame::privateMessage(clientMsgId, targetUserId, content, localType, options,
                                                      signedInUserId()),
                  true);
}

bool WebSocketService::sendGroupMsg(const QString &groupId, const QString &clientMsgId, const QString &content,
                                    const QString &localType, const WsChatOutboundFrame::GroupOptions &options)
{
    return sendOn(*this, WsChatOutboundFrame::groupMessage(groupId, clientMsgId, content, localType, options), true);
}

bool WebSocketService::sendMsgAllRead(const QString &peerUserId, bool isSupport, const QString &messageId,
                                      const QString &roomId, const QString &sessionId)
{
    return sendOn(*this, WsChatOutboundFrame::readReceipt(peerUserId, isSupport, messageId, roomId, sessionId), false);
}

} // namespace tavrin
