#include "app/dataSdk/models/chat/chat_record_dto.h"

#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kChatRecordDTOFields = std::tuple{
    field(u"id", &ChatRecordDTO::id),
    field(u"roomId", &ChatRecordDTO::roomId),
    field(u"senderId", &ChatRecordDTO::senderId),
    field(u"type", &ChatRecordDTO::type).readBy(&LenientJson::wholeNumberAt),
    field(u"content", &ChatRecordDTO::content),
    field(u"clientMsgId", &ChatRecordDTO::clientMsgId),
    field(u"replyTo", &ChatRecordDTO::replyTo),
    field(u"gmtSend", &ChatRecordDTO::gmtSend),
    field(u"sendTimestamp", &ChatRecordDTO::sendTimestamp).readBy(&LenientJson::wholeNumberAt),
    field(u"unreadCount", &ChatRecordDTO::unreadCount).readBy(&LenientJson::wholeNumberAt),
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
