#include "app/dataSdk/models/market/ticker_list_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject TickerListQueryDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"marketType", marketType);
    return w.object();
}

} // namespace tavrin
