#include "app/data/model/trade/trade_history_item.h"

#include "app/data/model/trade/decimal_number.h"
#include "app/data/model/trade/order_row_coin.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// Written only: the row is built from an order item, never read back.
constexpr FieldTable kTradeHistoryItemFields{
    field(u"id", &TradeHistoryItem::id),
    field(u"market", &TradeHistoryItem::market),
    field(u"ticker", &TradeHistoryItem::ticker),
    field(u"icon", &TradeHistoryItem::icon),
    field(u"fullName", &TradeHistoryItem::fullName),
    field(u"marginRatio", &TradeHistoryItem::marginRatio),
    field(u"isCreate", &TradeHistoryItem::isCreate),
    field(u"isBuy", &TradeHistoryItem::isBuy),
    field(u"isUsd", &TradeHistoryItem::isUsd),
    field(u"quantity", &TradeHistoryItem::quantity),
    field(u"openPrice", &TradeHistoryItem::openPrice),
    field(u"closePrice", &TradeHistoryItem::closePrice),
    moneyField(u"amount", &TradeHistoryItem::amount, kOrderRowCoin),
    moneyField(u"lossProfit", &TradeHistoryItem::lossProfit, kOrderRowCoin),
    isoTimeField(u"openTime", &TradeHistoryItem::openTime),
    isoTimeField(u"closeTime", &TradeHistoryItem::closeTime),
    field(u"brokerName", &TradeHistoryItem::brokerName),
    field(u"accountType", &TradeHistoryItem::accountType),
    moneyField(u"fee", &TradeHistoryItem::fee, kOrderRowCoin),
    field(u"interestRatio", &TradeHistoryItem::interestRatio),
    moneyField(u"margin", &TradeHistoryItem::margin, kOrderRowCoin),
};

} // namespace

JsonObject TradeHistoryItem::toJson() const
{
    JsonObject json = writeFields(kTradeHistoryItemFields, *this);
    // The quantity keeps its place and is written as a JSON number.
    json.insert(QStringLiteral("quantity"), decimalNumber(quantity.decimal()));
    return json;
}

} // namespace tavrin
