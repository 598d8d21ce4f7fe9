#include "app/dataSdk/models/chat/chat_record_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kChatRecordDTOFields{
    field(u"id", &ChatRecordDTO::id),
    field(u"roomId", &ChatRecordDTO::roomId),
    field(u"senderId", &ChatRecordDTO::senderId),
    lenientField(u"type", &ChatRecordDTO::type),
    field(u"content", &ChatRecordDTO::content),
    field(u"clientMsgId", &ChatRecordDTO::clientMsgId),
    field(u"replyTo", &ChatRecordDTO::replyTo),
    field(u"gmtSend", &ChatRecordDTO::gmtSend),
    lenientField(u"sendTimestamp", &ChatRecordDTO::sendTimestamp),
    lenientField(u"unreadCount", &ChatRecordDTO::unreadCount),
};

} // namespace

ChatRecordDTO ChatRecordDTO::fromJson(const JsonObject &json)
{
    return readFields<ChatRecordDTO>(kChatRecordDTOFields, json);
}

JsonObject ChatRecordDTO::toJson() const
{
    return writeFields(kChatRecordDTOFields, *this);
}

} // namespace tavrin
