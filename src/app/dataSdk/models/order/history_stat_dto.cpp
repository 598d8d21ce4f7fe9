#include "app/dataSdk/models/order/history_stat_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kHistoryStatDTOFields{
    field(u"totalProfile", &HistoryStatDTO::totalProfile),
};

} // namespace

HistoryStatDTO HistoryStatDTO::fromJson(const JsonObject &json)
{
    return readFields<HistoryStatDTO>(kHistoryStatDTOFields, json);
}

JsonObject HistoryStatDTO::toJson() const
{
    return writeFields(kHistoryStatDTOFields, *this);
}

} // namespace tavrin
