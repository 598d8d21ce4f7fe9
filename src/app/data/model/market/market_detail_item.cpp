/*
 * Writes the ticker header of the detail page as JSON from a field table that covers part of the
 * struct.
 */
#include "app/data/model/market/market_detail_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The precisions, tick size and order limits are left out here but still count in operator==, so
// two headers can give the same JSON and compare unequal. Volumes compare by text, so "1" and
// "1.0" differ as well.
constexpr FieldTable kMarketDetailItemFields{
    field(u"id", &MarketDetailItem::id),
    field(u"name", &MarketDetailItem::name),
    field(u"fullName", &MarketDetailItem::fullName),
    field(u"ticker", &MarketDetailItem::ticker),
    field(u"logo", &MarketDetailItem::logo),
    field(u"percent", &MarketDetailItem::percent),
    field(u"change", &MarketDetailItem::change),
    field(u"ask", &MarketDetailItem::ask),
    field(u"bid", &MarketDetailItem::bid),
    field(u"high", &MarketDetailItem::high),
    field(u"open", &MarketDetailItem::open),
    field(u"close", &MarketDetailItem::close),
    field(u"low", &MarketDetailItem::low),
    field(u"volume", &MarketDetailItem::volume),
    field(u"number", &MarketDetailItem::number),
    field(u"isFocus", &MarketDetailItem::isFocus),
};

} // namespace

JsonObject MarketDetailItem::toJson() const { return writeFields(kMarketDetailItemFields, *this); }

} // namespace tavrin
