#include "app/data/model/trade/holding_item_response.h"

#include "app/data/model/trade/decimal_number.h"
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
    field(u"amount", &HoldingItemResponse::amount),
    isoTimeField(u"time", &HoldingItemResponse::time),
    field(u"icon", &HoldingItemResponse::icon),
    field(u"fullName", &HoldingItemResponse::fullName),
    field(u"marginRatio", &HoldingItemResponse::marginRatio),
    field(u"stopLoss", &HoldingItemResponse::stopLoss),
    field(u"takeProfit", &HoldingItemResponse::takeProfit),
    field(u"fee", &HoldingItemResponse::fee),
    field(u"interestRatio", &HoldingItemResponse::interestRatio),
    field(u"margin", &HoldingItemResponse::margin),
    field(u"profit", &HoldingItemResponse::profit),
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
