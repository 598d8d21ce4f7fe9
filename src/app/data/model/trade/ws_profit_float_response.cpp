#include "app/data/model/trade/ws_profit_float_response.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject WsProfitFloatResponse::toJson() const
{
    ModelWriter w;
    w.text(u"ticker", ticker)
        .text(u"orderId", orderId)
        .decimal(u"profitFloat", profitFloat)
        .decimal(u"usdtFloat", usdtFloat)
        .decimal(u"usdFloat", usdFloat)
        .text(u"market", market);
    return w.object();
}

} // namespace tavrin
