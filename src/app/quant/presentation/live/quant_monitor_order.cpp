#include "app/quant/presentation/live/quant_monitor_order.h"

#include "app/quant/presentation/live/quant_order_pages.h"
#include "app/utils/errors/exceptions.h"

#include <cmath>
#include <utility>

namespace tavrin {

namespace {

constexpr QuantMonitorOrderState states[] = {QuantMonitorOrderState::holding, QuantMonitorOrderState::pending,
                                             QuantMonitorOrderState::closed};

std::optional<Decimal> closedQuantity(const OrderItemDTO &item)
{
    if (item.closeQty)
        return item.closeQty->decimal();
    if (item.qty)
        return item.qty->decimal();
    return std::nullopt;
}

} // namespace

QString quantMonitorOrderStateName(QuantMonitorOrderState state)
{
    switch (state) {
    case QuantMonitorOrderState::holding:
        return QStringLiteral("holding");
    case QuantMonitorOrderState::pending:
        return QStringLiteral("pending");
    case QuantMonitorOrderState::closed:
        return QStringLiteral("closed");
    }
    return {};
}

std::optional<qint64> QuantMonitorOrder::orderTime() const
{
    if (confirmedAt)
        return confirmedAt;
    if (state == QuantMonitorOrderState::closed)
        return item.gmtClose ? item.gmtClose : item.gmtOpen;
    return item.gmtOpen;
}

QString QuantMonitorOrder::key() const
{
    if (executionKey)
        return *executionKey;
    if (state != QuantMonitorOrderState::closed && item.orderId)
        return item.orderId->text();
    return quantOrderHistoryKey(item);
}

JsonObject QuantMonitorOrder::toJson() const
{
    return JsonObject{{QStringLiteral("item"), item.toJson()},
                      {QStringLiteral("state"), quantMonitorOrderStateName(state)},
                      {QStringLiteral("confirmedAt"), confirmedAt ? JsonValue(*confirmedAt) : JsonValue()},
                      {QStringLiteral("executionKey"), executionKey ? JsonValue(*executionKey) : JsonValue()}};
}

QuantMonitorOrder QuantMonitorOrder::fromJson(const JsonObject &json)
{
    const JsonValue item = json.value(u"item");
    if (!item.isObject())
        throw FormatException(QStringLiteral("模型订单记录缺少 item"));
    const QString stateName = json.value(u"state").toString();
    QuantMonitorOrder order;
    bool known = false;
    for (const QuantMonitorOrderState state : states) {
        if (quantMonitorOrderStateName(state) == stateName) {
            order.state = state;
            known = true;
        }
    }
    if (!known)
        throw FormatException(QStringLiteral("模型订单记录状态无效"));
    order.item = OrderItemDTO::fromJson(item.asObject());
    const JsonValue confirmed = json.value(u"confirmedAt");
    if (confirmed.isNumber()) {
        if (const std::optional<qint64> whole = confirmed.asNumber().toInt64())
            order.confirmedAt = whole;
    }
    const JsonValue key = json.value(u"executionKey");
    if (key.isString())
        order.executionKey = key.asString();
    return order;
}

bool quantMonitorRecordMatches(const QuantMonitorOrder &record, const OrderItemDTO &trade)
{
    if (!trade.orderId || !record.item.orderId || trade.orderId->text() != record.item.orderId->text())
        return false;
    const std::optional<Decimal> traded = closedQuantity(trade);
    const std::optional<Decimal> recorded = closedQuantity(record.item);
    if (!traded || !recorded || *traded != *recorded)
        return false;
    const std::optional<qint64> time = record.orderTime();
    if (!trade.gmtClose || !time)
        return false;
    // Whole seconds, cut toward zero.
    const qint64 seconds = (*trade.gmtClose - *time) / 1000;
    return std::llabs(seconds) <= 60;
}

QuantMonitorCloseCandidates::QuantMonitorCloseCandidates(const QList<OrderItemDTO> &history)
{
    byOrder_.reserve(history.size());
    for (const OrderItemDTO &item : history) {
        if (item.gmtClose && item.orderId)
            byOrder_[item.orderId->text()].append(&item);
    }
}

const OrderItemDTO *QuantMonitorCloseCandidates::take(const QuantMonitorOrder &record)
{
    if (!record.item.orderId)
        return nullptr;
    const auto found = byOrder_.find(record.item.orderId->text());
    if (found == byOrder_.end())
        return nullptr;
    for (const OrderItemDTO *&trade : *found) {
        if (trade && quantMonitorRecordMatches(record, *trade))
            return std::exchange(trade, nullptr);
    }
    return nullptr;
}

} // namespace tavrin
