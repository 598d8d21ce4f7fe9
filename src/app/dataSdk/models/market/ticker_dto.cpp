#include "app/dataSdk/models/market/ticker_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject TickerDTO::toJson() const
{
    ModelWriter w;
    w.text(u"ticker", ticker)
        .integer(u"market", market);
    return w.object();
}

} // namespace tavrin
