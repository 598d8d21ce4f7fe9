#include "app/dataSdk/models/order/history_stat_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

HistoryStatDTO HistoryStatDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return HistoryStatDTO{
        .totalProfile = r.decimal(u"totalProfile"),
    };
}

JsonObject HistoryStatDTO::toJson() const
{
    ModelWriter w;
    w.decimal(u"totalProfile", totalProfile);
    return w.object();
}

} // namespace tavrin
