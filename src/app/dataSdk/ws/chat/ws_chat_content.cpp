/*
 * Flattens an inbound chat frame into one map and reads the message fields from it. fromEnvelope
 * lays the content over the frame and then a JSON message body over both, so the innermost value
 * of a key wins, and keeps the result in raw. The accessors work on that result: displayMessage,
 * coverUrl and the dimensions combine text, raw and attachments, each with its own order of
 * preference.
 */
#include "app/dataSdk/ws/chat/ws_chat_content.h"

#include "app/dataSdk/ws/chat/chat_json_reader.h"

namespace tavrin {
namespace {

using namespace ChatJsonReader;

QStringList keys(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QLatin1String(name));
    return list;
}

// fromEnvelope uses this list twice: first to find a body that may itself be JSON, then, after
// that body has been laid over, to pick the final text.
const QStringList &textKeys()
{
    static const QStringList k = keys({"messageContent", "message", "text", "body", "content"});
    return k;
}

void layOver(JsonObject &target, const JsonObject &source)
{
    for (const JsonMember &member : source)
        target.insert(member.key, member.value);
}

// The frame's content as a map: an object, or a text holding one.
JsonObject contentMap(const JsonObject &frame)
{
    const JsonValue *content = frame.find(u"content");
    if (!content)
        return {};
    if (content->isObject())
        return content->asObject();
    if (content->isString())
        return tryDecodeMap(content->asString()).value_or(JsonObject());
    return {};
}

} // namespace

WsChatContent WsChatContent::fromEnvelope(const JsonObject &frame)
{
    JsonObject merged = frame;
    layOver(merged, contentMap(frame));
    // The body is searched in the merged map, so one inside the content is found as well. If text
    // holds a JSON object with text hi and width 5, those two keys replace the outer ones; a plain
    // text does not decode to an object and changes nothing.
    if (const std::optional<JsonObject> body = tryDecodeMap(firstString(merged, textKeys())))
        layOver(merged, *body);

    WsChatContent c;
    c.raw = merged;
    c.roomId = firstString(merged, keys({"roomId", "chatRoomId", "roomID", "conversationId", "conversation_id",
                                         "channelId", "channel_id"}));
    c.text = firstString(merged, textKeys());
    c.clientMsgId =
        firstString(merged, keys({"clientMsgId", "clientMessageId", "client_msg_id", "localMsgId", "requestId"}));
    c.replyTo = firstString(merged, keys({"replyTo", "replyId", "reply_to"}));
    c.messageId = firstString(merged, keys({"messageId", "msgId", "recordId", "message_id", "id"}));
    c.senderId = firstString(merged, keys({"senderId", "fromUserId", "sendUserId", "send_user_id", "fromId",
                                           "userId", "from"}));
    c.targetUserId = firstString(merged, keys({"targetUserId", "receiverId", "toUserId", "receiveUserId",
                                               "recipientId", "targetId", "toId", "to"}));
    c.sendTime = parseDate(firstValue(merged, keys({"sendTimestamp", "send_timestamp", "gmtSend", "sendTime",
                                                    "sentAt", "createTime", "createdAt", "timestamp"})));
    c.unreadCount = integerValue(merged.find(u"unreadCount"));
    c.sessionId = firstString(merged, keys({"sessionId", "session_id"}));
    c.chatMsgType = integerValue(firstValue(merged, keys({"chatMsgType", "chatMessageType", "messageType"})));
    c.attachments = attachmentList(merged.find(u"attachments"));
    return c;
}

std::optional<QString> WsChatContent::firstAttachmentValue(const QStringList &keyList) const
{
    // Attachments form the outer loop, so a fileUrl in the first one wins over a url in the
    // second.
    for (const JsonObject &attachment : attachments) {
        for (const QString &key : keyList) {
            if (std::optional<QString> value = stringValue(attachment.find(key)))
                return value;
        }
    }
    return std::nullopt;
}

const JsonValue *WsChatContent::firstAttachmentRaw(const QString &key) const
{
    // A key that is present ends the search even when its value is null or unreadable; dimension
    // then gives 0.
    for (const JsonObject &attachment : attachments) {
        if (const JsonValue *value = attachment.find(key))
            return value;
    }
    return nullptr;
}

QString WsChatContent::displayMessage() const
{
    // A text that is still a JSON object is not fit to show, so an attachment's address goes
    // first. Without one the raw text is returned after all, so that the content is not lost.
    if (text && !text->isEmpty() && !tryDecodeMap(text))
        return *text;
    if (std::optional<QString> url = firstAttachmentValue(keys({"url", "fileUrl", "file_url"})))
        return *url;
    return text.value_or(QString());
}

std::optional<QString> WsChatContent::coverUrl() const
{
    if (std::optional<QString> cover = firstAttachmentValue(keys({"coverUrl", "cover", "thumbnailUrl"})))
        return cover;
    if (std::optional<QString> cover = stringValue(raw.find(u"coverUrl")))
        return cover;
    return stringValue(raw.find(u"cover"));
}

qint64 WsChatContent::dimension(const QString &key) const
{
    // Here the merged map goes before the attachments, the reverse of coverUrl. A value that does
    // not read as an integer counts as missing, and 0 means the size is unknown.
    if (const std::optional<qint64> value = integerValue(raw.find(key)))
        return *value;
    return integerValue(firstAttachmentRaw(key)).value_or(0);
}

qint64 WsChatContent::width() const
{
    return dimension(QStringLiteral("width"));
}

qint64 WsChatContent::height() const
{
    return dimension(QStringLiteral("height"));
}

QString WsChatContent::extendJson() const
{
    return QString::fromUtf8(Json::compact(raw));
}

} // namespace tavrin
