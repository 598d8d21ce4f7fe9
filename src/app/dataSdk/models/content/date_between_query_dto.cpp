#include "app/dataSdk/models/content/date_between_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kDateBetweenQueryDTOFields{
    field(u"type", &DateBetweenQueryDTO::type),
    field(u"startDate", &DateBetweenQueryDTO::startDate),
    field(u"endDate", &DateBetweenQueryDTO::endDate),
};

} // namespace

JsonObject DateBetweenQueryDTO::toJson() const
{
    return writeFields(kDateBetweenQueryDTOFields, *this);
}

} // namespace tavrin
