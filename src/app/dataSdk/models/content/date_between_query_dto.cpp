#include "app/dataSdk/models/content/date_between_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject DateBetweenQueryDTO::toJson() const
{
    ModelWriter w;
    w.any(u"type", type)
        .text(u"startDate", startDate)
        .text(u"endDate", endDate);
    return w.object();
}

} // namespace tavrin
