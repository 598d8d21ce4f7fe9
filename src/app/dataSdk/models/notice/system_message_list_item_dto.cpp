#include "app/dataSdk/models/notice/system_message_list_item_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kSystemMessageListItemDTOFields = std::tuple{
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
