#include "app/dataSdk/models/chat/chat_record_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kChatRecordQueryDTOFields{
    field(u"roomId", &ChatRecordQueryDTO::roomId),
    field(u"messageType", &ChatRecordQueryDTO::messageType),
    field(u"keyword", &ChatRecordQueryDTO::keyword),
    field(u"beforeId", &ChatRecordQueryDTO::beforeId),
    field(u"afterId", &ChatRecordQueryDTO::afterId),
};

} // namespace

JsonObject ChatRecordQueryDTO::toJson() const
{
    return writeFields(kChatRecordQueryDTOFields, *this);
}

} // namespace tavrin
