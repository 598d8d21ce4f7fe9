#include "app/dataSdk/models/chat/chat_record_dto.h"

#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ChatRecordDTO ChatRecordDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ChatRecordDTO{
        .id = r.text(u"id"),
        .roomId = r.text(u"roomId"),
        .senderId = r.text(u"senderId"),
        .type = LenientJson::wholeNumber(json.value(u"type")),
        .content = r.text(u"content"),
        .clientMsgId = r.text(u"clientMsgId"),
        .replyTo = r.text(u"replyTo"),
        .gmtSend = r.text(u"gmtSend"),
        .sendTimestamp = LenientJson::wholeNumber(json.value(u"sendTimestamp")),
        .unreadCount = LenientJson::wholeNumber(json.value(u"unreadCount")),
    };
}

JsonObject ChatRecordDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"roomId", roomId)
        .text(u"senderId", senderId)
        .integer(u"type", type)
        .text(u"content", content)
        .text(u"clientMsgId", clientMsgId)
        .text(u"replyTo", replyTo)
        .text(u"gmtSend", gmtSend)
        .integer(u"sendTimestamp", sendTimestamp)
        .integer(u"unreadCount", unreadCount);
    return w.object();
}

} // namespace tavrin
