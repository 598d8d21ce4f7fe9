#include "app/data/model/trade/ws_profit_float_response.h"

#include "app/dataSdk/models/money/coin_keys.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kWsProfitFloatResponseFields{
    field(u"ticker", &WsProfitFloatResponse::ticker),
    field(u"orderId", &WsProfitFloatResponse::orderId),
    moneyField(u"profitFloat", &WsProfitFloatResponse::profitFloat, UnnamedCoin{}),
    moneyField(u"usdtFloat", &WsProfitFloatResponse::usdtFloat, KeyedCoin{CoinType::usdt}),
    moneyField(u"usdFloat", &WsProfitFloatResponse::usdFloat, KeyedCoin{CoinType::usd}),
    field(u"market", &WsProfitFloatResponse::market),
};

} // namespace

JsonObject WsProfitFloatResponse::toJson() const { return writeFields(kWsProfitFloatResponseFields, *this); }

} // namespace tavrin
