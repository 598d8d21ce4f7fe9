#include "app/quant/backtest/cash/book/quant_cash_orders.h"

#include "app/quant/backtest/cash/book/quant_book_failure.h"
#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_draft.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/persistence/quant_encoding.h"

#include <optional>

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;
using Status = QuantCashProtectionGroup::Status;

} // namespace

JsonObject QuantCashOrders::submit(const JsonValue &requestValue, bool internal)
{
    const QuantCashConfig &config = draft_.config();
    const JsonValue &lastBar = draft_.lastBar();
    if (!lastBar.isObject() || lastBar.asObject().value(K::isWarmup).toBool())
        QuantBookFailure::raise("PERMISSION_DENIED", "Orders require a normal close callback");
    draft_.validator().validate(u"Order", requestValue);
    const JsonObject request = requestValue.asObject();

    const QString &kind = J::text(request, K::kind);
    const bool limit = kind == W::limit;
    const JsonValue *protection = request.find(K::protection);
    if ((config.marketOnly() && kind != W::market) || (protection && !config.protection()))
        QuantBookFailure::raise("UNSUPPORTED_CAPABILITY", "Selected cash model does not support this order/protection");
    if (protection) {
        J::d(protection->toObject(), K::stopLossPercent);
        J::d(protection->toObject(), K::takeProfitPercent);
    }

    const QString digest = quantDigest(request);
    const QString &clientOrderId = J::text(request, K::clientOrderId);
    if (!internal) {
        for (const JsonValue &value : draft_.orders()) {
            const JsonObject &order = value.asObject();
            if (order.contains(K::protectionLeg) || order.contains(K::protectedExit)
                || J::text(order, K::clientOrderId) != clientOrderId)
                continue;
            if (J::text(order, K::requestSha256) == digest)
                return QuantCashOrderRecord::submission(order);
            QuantBookFailure::raise("INVALID_ARGUMENT", "Client order key conflict");
        }
    }
    if (draft_.orderCount() >= kMaxOrders)
        QuantBookFailure::raise("RESOURCE_LIMIT", "Market foundation 1000 orders");

    const bool buy = J::text(request, K::side) == W::buy;
    QuantDecimal reference;
    if (limit) {
        reference = J::d(request, K::limitPrice);
        if (!reference.multipleOf(config.priceStep()))
            QuantBookFailure::raise("INVALID_ARGUMENT", "Limit price step");
    } else {
        reference = config.price(J::d(lastBar.asObject(), K::close), buy);
    }

    const QuantDecimal quantity = J::d(request, K::quantity);
    const qsizetype n = draft_.orderCount() + 1;
    JsonObject order;
    order.reserve(18);
    order.append(K::orderId, QuantCashOrderRecord::orderId(n));
    order.append(K::clientOrderId, clientOrderId);
    order.append(K::side, request.value(K::side));
    order.append(K::kind, kind);
    if (protection)
        order.append(K::attachedProtection, *protection);
    if (limit)
        order.append(K::limitPrice, reference.toString());
    order.append(K::quantity, quantity.toString());
    order.append(K::status, W::accepted);
    order.append(K::reason, QString());
    order.append(K::runId, config.runId());
    order.append(K::filledQuantity, QStringLiteral("0"));
    order.append(K::fee, QStringLiteral("0"));
    order.append(K::reservedCash, QStringLiteral("0"));
    order.append(K::reservedQuantity, QStringLiteral("0"));
    order.append(K::requestSha256, digest);
    order.append(K::submitSeq, qint64(n));

    const QuantDecimal notional = reference * quantity;
    if (quantity <= QuantDecimal::zero || quantity < config.minimumQuantity()
        || !quantity.multipleOf(config.quantityStep()) || notional < config.minimumNotional())
        QuantBookFailure::raise("INVALID_ARGUMENT", "Quantity/step/minimum notional");

    if (buy) {
        const QuantDecimal reservation =
            (notional + config.fee(notional, true)).align(config.moneyStep(), QuantRounding::ceiling);
        if (reservation > draft_.cash() - draft_.reservedCash()) {
            order.insert(K::status, W::rejected);
            order.insert(K::reason, W::insufficientCash);
        } else {
            order.insert(K::reservedCash, reservation.toString());
        }
    } else if (quantity > draft_.quantity() - draft_.reservedQuantity()) {
        order.insert(K::status, W::rejected);
        order.insert(K::reason, W::insufficientPosition);
    } else {
        order.insert(K::reservedQuantity, quantity.toString());
    }
    order.append(K::submissionStatus, order.value(K::status));
    order.append(K::submissionCode, order.value(K::reason));
    draft_.appendOrder(order);
    return QuantCashOrderRecord::submission(order);
}

JsonObject QuantCashOrders::cancel(const JsonValue &orderId)
{
    draft_.validator().validate(u"Id", orderId);
    const std::optional<qsizetype> index = draft_.orderIndex(orderId.asString());
    if (!index)
        QuantBookFailure::raise("INVALID_ARGUMENT", "Unknown order");
    JsonObject order = draft_.order(*index);
    if (J::text(order, K::status) == W::accepted) {
        if (order.contains(K::protectionLeg)) {
            QuantCashProtection protection(draft_);
            protection.closeGroup(protection.group(J::text(order, K::groupId)), Status::cancelled, W::userCancel);
        } else {
            QuantCashOrderRecord::terminal(order, W::cancelled, W::userCancel);
            draft_.setOrder(*index, order);
        }
    }
    return QuantCashOrderRecord::publicOrder(draft_.order(*index));
}

void QuantCashOrders::finish(const JsonValue &reason)
{
    if (!(reason.isString() && W::isFinishReason(reason.asString())))
        QuantBookFailure::raise("INVALID_ARGUMENT", "Finish reason");
    if (draft_.closed())
        return;
    const QString &text = reason.asString();
    for (qsizetype k = 0, live = draft_.liveOrderCount(); k < live; ++k) {
        const qsizetype index = draft_.liveOrderAt(k).index;
        JsonObject order = draft_.order(index);
        if (J::text(order, K::status) != W::accepted)
            continue;
        QuantCashOrderRecord::terminal(order, W::ended, text);
        draft_.setOrder(index, order);
    }
    QuantCashProtection protection(draft_);
    for (qsizetype i = 0; i < draft_.groupCount(); ++i) {
        if (draft_.group(i).active())
            protection.closeGroup(i, Status::ended, text);
    }
    draft_.close(text);
}

void QuantCashOrders::reject(qsizetype index, JsonObject order, const QString &reason)
{
    QuantCashOrderRecord::terminal(order, W::rejected, reason);
    draft_.setOrder(index, std::move(order));
}

void QuantCashOrders::fill(qsizetype index, const QuantDecimal &price, bool limit, const QString &phase)
{
    const QuantCashConfig &config = draft_.config();
    JsonObject order = draft_.order(index);
    const bool buy = J::text(order, K::side) == W::buy;
    const QuantDecimal q = J::d(order, K::quantity);
    const QuantDecimal p = limit ? config.limitPrice(price, buy) : config.price(price, buy);
    const QuantDecimal gross = p * q;
    const QuantDecimal fee = config.fee(gross, buy);
    const QuantDecimal amount = config.amount(gross, fee, buy);

    if (p <= QuantDecimal::zero || gross < config.minimumNotional())
        return reject(index, std::move(order), W::invalidFillPrice);
    const QuantDecimal reserved = draft_.reservedCash();
    const QuantDecimal &cash = draft_.cash();
    if (buy ? amount > J::d(order, K::reservedCash) + (cash - reserved) : cash + amount < reserved)
        return reject(index, std::move(order), W::insufficientCash);

    std::optional<QuantCashProtection::Prices> prices;
    if (const JsonValue *protection = order.find(K::attachedProtection)) {
        try {
            prices = QuantCashProtection::protectionPrices(config, protection->toObject(), p);
        } catch (const FormatException &) {
            return reject(index, std::move(order), W::protectionInvalid);
        } catch (const QuantBookFailure &) {
            return reject(index, std::move(order), W::protectionInvalid);
        }
        if (prices->count() + draft_.orderCount() > kMaxOrders)
            return reject(index, std::move(order), W::resourceLimit);
    }

    const QuantDecimal &quantity = draft_.quantity();
    const QuantDecimal allocated =
        buy ? QuantDecimal::zero : (q == quantity ? draft_.cost() : draft_.cost() * q / quantity);
    if (buy) {
        draft_.setBalances(cash - amount, quantity + q, draft_.cost() + amount);
    } else {
        draft_.setBalances(cash + amount, quantity - q, draft_.cost() - allocated);
        draft_.addRealizedPnl(amount - allocated);
    }

    QuantCashOrderRecord::terminal(order, W::filled, W::filledReason);
    order.insert(K::filledQuantity, q.toString());
    order.insert(K::fillPrice, p.toString());
    order.insert(K::fee, fee.toString());
    draft_.setOrder(index, order);

    draft_.appendFill({.orderId = J::text(order, K::orderId),
                       .side = buy ? QuantCashFill::Side::buy : QuantCashFill::Side::sell,
                       .quantity = q,
                       .price = p,
                       .gross = gross,
                       .fee = fee,
                       .cashFlow = buy ? -amount : amount,
                       .allocatedCost = allocated,
                       .cashRounding = buy ? amount - (gross + fee) : amount - (gross - fee),
                       .barIndex = draft_.barIndex(),
                       .phase = config.marketOnly() ? std::nullopt : std::optional<QString>(phase)});

    if (prices && prices->count() > 0)
        QuantCashProtection(draft_).createProtection(index, *prices);
}

} // namespace tavrin
