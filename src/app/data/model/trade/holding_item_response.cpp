#include "app/data/model/trade/holding_item_response.h"

#include "app/data/model/trade/decimal_number.h"
#include "app/data/model/trade/order_row_coin.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// Written only: the row is built from an order item, never read back.
constexpr FieldTable kHoldingItemResponseFields{
    field(u"id", &HoldingItemResponse::id),
    field(u"market", &HoldingItemResponse::market),
    field(u"ticker", &HoldingItemResponse::ticker),
    field(u"isBuy", &HoldingItemResponse::isBuy),
    field(u"isUsd", &HoldingItemResponse::isUsd),
    field(u"price", &HoldingItemResponse::price),
    field(u"quantity", &HoldingItemResponse::quantity),
    moneyField(u"amount", &HoldingItemResponse::amount, kOrderRowCoin),
    isoTimeField(u"time", &HoldingItemResponse::time),
    field(u"icon", &HoldingItemResponse::icon),
    field(u"fullName", &HoldingItemResponse::fullName),
    field(u"marginRatio", &HoldingItemResponse::marginRatio),
    field(u"stopLoss", &HoldingItemResponse::stopLoss),
    field(u"takeProfit", &HoldingItemResponse::takeProfit),
    moneyField(u"fee", &HoldingItemResponse::fee, kOrderRowCoin),
    field(u"interestRatio", &HoldingItemResponse::interestRatio),
    moneyField(u"margin", &HoldingItemResponse::margin, kOrderRowCoin),
    moneyField(u"profit", &HoldingItemResponse::profit, kOrderRowCoin),
};

} // namespace

JsonObject HoldingItemResponse::toJson() const
{
    JsonObject json = writeFields(kHoldingItemResponseFields, *this);
    // The quantity keeps its place and is written as a JSON number.
    json.insert(QStringLiteral("quantity"), decimalNumber(quantity.decimal()));
    return json;
}

} // namespace tavrin
