#include "app/data/model/trade/ws_profit_float_response.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kWsProfitFloatResponseFields{
    field(u"ticker", &WsProfitFloatResponse::ticker),
    field(u"orderId", &WsProfitFloatResponse::orderId),
    field(u"profitFloat", &WsProfitFloatResponse::profitFloat),
    field(u"usdtFloat", &WsProfitFloatResponse::usdtFloat),
    field(u"usdFloat", &WsProfitFloatResponse::usdFloat),
    field(u"market", &WsProfitFloatResponse::market),
};

} // namespace

JsonObject WsProfitFloatResponse::toJson() const { return writeFields(kWsProfitFloatResponseFields, *this); }

} // namespace tavrin
