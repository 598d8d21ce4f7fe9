#include "app/quant/backtest/cash/book/quant_cash_order.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;

QuantCashRecordDecimal::QuantCashRecordDecimal(const JsonObject &record, const QString &key) : key_(&key)
{
    const JsonValue *text = record.find(key);
    if (!text || !text->isString())
        return;
    try {
        value_ = QuantDecimal::parse(text->asString());
    } catch (const FormatException &) {
        // Read again at its use, which fails as the reading of the record.
    }
}

QuantDecimal QuantCashRecordDecimal::value(const JsonObject &record) const
{
    return value_ ? *value_ : J::d(record, *key_);
}

QuantCashOrder::Leg QuantCashOrder::legOf(QStringView text)
{
    return text == W::stop ? Leg::stop : text == W::take ? Leg::take : Leg::other;
}

QuantCashOrder QuantCashOrder::read(qsizetype index, const JsonObject &record)
{
    QuantCashOrder order;
    order.index = index;
    order.accepted = J::text(record, K::status) == W::accepted;
    order.buy = J::text(record, K::side) == W::buy;
    const QString &kind = J::text(record, K::kind);
    order.kind = kind == W::market ? Kind::market : kind == W::limit ? Kind::limit : Kind::other;
    if (record.contains(K::protectionLeg))
        order.leg = legOf(J::text(record, K::protectionLeg));
    order.groupId = J::text(record, K::groupId);
    order.limitPrice_ = QuantCashRecordDecimal(record, K::limitPrice);
    order.reservedCash_ = QuantCashRecordDecimal(record, K::reservedCash);
    order.reservedQuantity_ = QuantCashRecordDecimal(record, K::reservedQuantity);
    order.record = record;
    return order;
}

} // namespace tavrin
