/*
 * Builds the frames for outgoing private messages, group messages and read receipts, and gives
 * nothing when an id the frame needs is missing or, for support, not an integer. Social frames
 * keep the room id as text and carry messageType, while agent frames need it as a number and carry
 * chatMsgType. Each of these codes, and the social msgType, comes from its own mapping of the
 * local type, so a new type has to be added to every mapping it should reach. Both message
 * builders share appendMessageBody for the common keys.
 */
#include "app/dataSdk/ws/chat/ws_chat_outbound_frame.h"

#include "app/data/chat_store/chat_integer.h"
#include "app/dataSdk/ws/chat/chat_channel_id.h"
#include "app/dataSdk/ws/chat/social_ws_chat_protocol.h"

#include <QUuid>

namespace tavrin {
namespace {

// Decides the route in privateMessage, and its length is also what gets cut off to reach the
// number behind it.
const QString supportPrefix = QStringLiteral("support_");

// Gives the msgType of the social envelope. Types not listed, the empty one included, go out as
// text.
int socialMsgTypeForLocalType(const QString &type)
{
    if (type == QLatin1String("image"))
        return SocialWsChatProtocol::image;
    if (type == QLatin1String("voice"))
        return SocialWsChatProtocol::audio;
    if (type == QLatin1String("video"))
        return SocialWsChatProtocol::video;
    if (type == QLatin1String("privateCard"))
        return SocialWsChatProtocol::userCard;
    if (type == QLatin1String("groupCard"))
        return SocialWsChatProtocol::groupCard;
    return SocialWsChatProtocol::text;
}

// Gives messageType inside the content of a social frame. This numbering is separate from the
// envelope's msgType, and both are sent in the same frame. Unlisted types give 2.
int chatMessageTypeForLocalType(const QString &type)
{
    if (type == QLatin1String("image"))
        return 1;
    if (type == QLatin1String("voice"))
        return 3;
    if (type == QLatin1String("video"))
        return 4;
    if (type == QLatin1String("privateCard"))
        return 5;
    if (type == QLatin1String("groupCard"))
        return 6;
    return 2;
}

// Gives chatMsgType for support frames, whose numbers differ from messageType: "image" is 3 here
// but 1 there. The two card types have no entry, so they fall to 4 like any other unlisted type.
int agentChatMsgTypeForLocalType(const QString &type)
{
    if (type == QLatin1String("image"))
        return 3;
    if (type == QLatin1String("voice"))
        return 5;
    if (type == QLatin1String("video"))
        return 6;
    return 4;
}

// For media the message content is itself the url, so the same string goes out both as
// messageContent and in the attachment. Text and cards give an empty array, so the attachments key
// is still written. A cover, width or height that is empty or not positive is left out.
JsonArray chatAttachments(const QString &cover, int height, const QString &type, const QString &content, int width)
{
    QString kind;
    if (type == QLatin1String("image"))
        kind = QStringLiteral("image");
    else if (type == QLatin1String("voice"))
        kind = QStringLiteral("audio");
    else if (type == QLatin1String("video"))
        kind = QStringLiteral("video");
    else
        return {};
    JsonObject attachment;
    attachment.append(QStringLiteral("type"), kind);
    attachment.append(QStringLiteral("url"), content);
    if (!cover.isEmpty())
        attachment.append(QStringLiteral("coverUrl"), cover);
    if (width > 0)
        attachment.append(QStringLiteral("width"), width);
    if (height > 0)
        attachment.append(QStringLiteral("height"), height);
    return JsonArray{JsonValue(attachment)};
}

// Keeps the key in the frame with a null when the text does not parse, so a bad reply or session
// id does not stop the message.
JsonValue integerOrNull(const QString &text)
{
    if (const std::optional<qint64> value = parseChatInteger(text))
        return *value;
    return nullptr;
}

// A caller that passes an empty id finds the generated one only in the frame's content, under
// clientMsgId.
QString orNewUuid(QString clientMsgId)
{
    if (clientMsgId.isEmpty())
        return QUuid::createUuid().toString(QUuid::WithoutBraces);
    return clientMsgId;
}

// The keys every chat message shares, after the room and type keys.
void appendMessageBody(JsonObject &content, const QString &text, const QString &clientMsgId, const QString &replyId,
                       JsonArray attachments)
{
    content.append(QStringLiteral("messageContent"), text);
    content.append(QStringLiteral("clientMsgId"), clientMsgId);
    content.append(QStringLiteral("replyTo"), integerOrNull(replyId));
    content.append(QStringLiteral("attachments"), std::move(attachments));
}

} // namespace

std::optional<WsChatOutboundFrame> WsChatOutboundFrame::privateMessage(QString clientMsgId,
                                                                       const QString &targetUserId,
                                                                       const QString &content,
                                                                       const QString &localType,
                                                                       const PrivateOptions &options,
                                                                       const std::optional<QString> &signedInUserId)
{
    clientMsgId = orNewUuid(std::move(clientMsgId));
    QString roomId = options.roomId;
    // An explicit room id wins; the derived one needs a signed-in user.
    if (roomId.isEmpty() && signedInUserId)
        roomId = createChannelId(targetUserId, *signedInUserId);
    // Applies to support targets as well, because the number in the target is tried only further
    // down.
    if (roomId.isEmpty())
        return std::nullopt;
    JsonArray attachments = chatAttachments(options.cover, options.height, localType, content, options.width);

    WsChatOutboundFrame frame;
    // The attachments are moved in both branches, which works because this one returns before the
    // second move is reached.
    if (!targetUserId.startsWith(supportPrefix)) {
        frame.action = WebSocketActionTypeEnum::social;
        frame.msgType = socialMsgTypeForLocalType(localType);
        frame.targetUserId = targetUserId;
        frame.content.append(QStringLiteral("roomId"), roomId);
        frame.content.append(QStringLiteral("messageType"), chatMessageTypeForLocalType(localType));
        appendMessageBody(frame.content, content, clientMsgId, options.replyId, std::move(attachments));
        return frame;
    }

    // Support rooms are numeric. A room id that does not parse, such as a derived channel id,
    // gives way to the number in the target: room "abc" with target "support_42" yields 42. If
    // neither parses, no frame is built.
    std::optional<qint64> numericRoomId = parseChatInteger(roomId);
    if (!numericRoomId)
        numericRoomId = parseChatInteger(QString(targetUserId).remove(0, supportPrefix.size()));
    if (!numericRoomId)
        return std::nullopt;
    frame.action = WebSocketActionTypeEnum::agent;
    frame.msgType = 1;
    frame.content.append(QStringLiteral("sessionId"), integerOrNull(options.sessionId));
    frame.content.append(QStringLiteral("roomId"), *numericRoomId);
    frame.content.append(QStringLiteral("chatMsgType"), agentChatMsgTypeForLocalType(localType));
    appendMessageBody(frame.content, content, clientMsgId, options.replyId, std::move(attachments));
    return frame;
}

// Always takes the social route, with the group id standing in for a missing room id. Unlike a
// private message, the target is set only when a receiver is given, and extend is written last
// even when it is empty.
std::optional<WsChatOutboundFrame> WsChatOutboundFrame::groupMessage(const QString &groupId, QString clientMsgId,
                                                                     const QString &content,
                                                                     const QString &localType,
                                                                     const GroupOptions &options)
{
    clientMsgId = orNewUuid(std::move(clientMsgId));
    const QString roomId = options.roomId.isEmpty() ? groupId : options.roomId;
    if (roomId.isEmpty())
        return std::nullopt;
    WsChatOutboundFrame frame;
    frame.action = WebSocketActionTypeEnum::social;
    frame.msgType = socialMsgTypeForLocalType(localType);
    if (!options.receiverId.isEmpty())
        frame.targetUserId = options.receiverId;
    frame.content.append(QStringLiteral("roomId"), roomId);
    frame.content.append(QStringLiteral("messageType"), chatMessageTypeForLocalType(localType));
    appendMessageBody(frame.content, content, clientMsgId, options.replyId,
                      chatAttachments(options.cover, options.height, localType, content, options.width));
    frame.content.append(QStringLiteral("extend"), options.extend);
    return frame;
}

// The message id travels twice, as the frame's msgId in text form and as messageId in the content.
std::optional<WsChatOutboundFrame> WsChatOutboundFrame::readReceipt(const QString &peerUserId, bool isSupport,
                                                                    const QString &messageId, const QString &roomId,
                                                                    const QString &sessionId)
{
    if (roomId.isEmpty() || messageId.isEmpty())
        return std::nullopt;
    WsChatOutboundFrame frame;
    frame.msgId = messageId;
    // A support receipt needs both ids as integers. It shares msgType 1 with support messages, so
    // chatMsgType 10, which the local type mapping never returns, is what tells them apart.
    if (isSupport) {
        const std::optional<qint64> room = parseChatInteger(roomId);
        const std::optional<qint64> message = parseChatInteger(messageId);
        if (!room || !message)
            return std::nullopt;
        frame.action = WebSocketActionTypeEnum::agent;
        frame.msgType = 1;
        frame.content.append(QStringLiteral("sessionId"), integerOrNull(sessionId));
        frame.content.append(QStringLiteral("roomId"), *room);
        frame.content.append(QStringLiteral("chatMsgType"), 10);
        frame.content.append(QStringLiteral("messageId"), *message);
        return frame;
    }
    frame.action = WebSocketActionTypeEnum::social;
    frame.msgType = SocialWsChatProtocol::read;
    if (!peerUserId.isEmpty())
        frame.targetUserId = peerUserId;
    frame.content.append(QStringLiteral("roomId"), roomId);
    // A social receipt accepts ids of either form: "57" is written as the number 57, while "a7"
    // stays the text "a7".
    const std::optional<qint64> message = parseChatInteger(messageId);
    frame.content.append(QStringLiteral("messageId"), message ? JsonValue(*message) : JsonValue(messageId));
    return frame;
}

} // namespace tavrin
