#include "app/dataSdk/models/calendar/industry_list_item_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kIndustryListItemDTOFields{
    field(u"id", &IndustryListItemDTO::id),
    field(u"name", &IndustryListItemDTO::name),
    field(u"icon", &IndustryListItemDTO::icon),
    field(u"sort", &IndustryListItemDTO::sort),
    field(u"pec", &IndustryListItemDTO::pec),
    field(u"percent", &IndustryListItemDTO::percent),
};

} // namespace

IndustryListItemDTO IndustryListItemDTO::fromJson(const JsonObject &json)
{
    return readFields<IndustryListItemDTO>(kIndustryListItemDTOFields, json);
}

JsonObject IndustryListItemDTO::toJson() const
{
    return writeFields(kIndustryListItemDTOFields, *this);
}

} // namespace tavrin
