#include "app/dataSdk/models/kline/kline_request_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject KlineRequestDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"market", market)
        .text(u"ticker", ticker)
        .text(u"interval", interval)
        .text(u"startTime", startTime)
        .integer(u"limit", limit);
    return w.object();
}

} // namespace tavrin
