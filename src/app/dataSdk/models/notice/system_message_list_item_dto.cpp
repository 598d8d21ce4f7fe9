#include "app/dataSdk/models/notice/system_message_list_item_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kSystemMessageListItemDTOFields{
    field(u"id", &SystemMessageListItemDTO::id),
    field(u"title", &SystemMessageListItemDTO::title),
    field(u"content", &SystemMessageListItemDTO::content),
    field(u"type", &SystemMessageListItemDTO::type),
    field(u"tplType", &SystemMessageListItemDTO::tplType),
    field(u"relatedId", &SystemMessageListItemDTO::relatedId),
    field(u"readStatus", &SystemMessageListItemDTO::readStatus),
    field(u"gmtCreate", &SystemMessageListItemDTO::gmtCreate),
};

} // namespace

SystemMessageListItemDTO SystemMessageListItemDTO::fromJson(const JsonObject &json)
{
    return readFields<SystemMessageListItemDTO>(kSystemMessageListItemDTOFields, json);
}

JsonObject SystemMessageListItemDTO::toJson() const
{
    return writeFields(kSystemMessageListItemDTOFields, *this);
}

} // namespace tavrin
