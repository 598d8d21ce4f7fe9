/*
 * Takes orders through their life on one staged draft: a request is checked, sized against free
 * cash or position and appended, and later filled, cancelled, rejected or ended. Order records are
 * immutable, so each change builds a new record and puts it at the same index. Reservations made
 * at submission are what later checks subtract from free cash and position, so each way out of the
 * accepted state must zero them. Protection groups are handed to QuantCashProtection, which works
 * on the same draft.
 */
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
using Values = QuantCashOrderValues;

} // namespace

JsonObject QuantCashOrders::submit(const JsonValue &requestValue, bool internal)
{
    const QuantCashConfig &config = draft_.config();
    // Read from the bar's members (a typed bar's map is not written).
    if (!draft_.hasLastBar() || draft_.lastBarWarmup())
        QuantBookFailure::raise("PERMISSION_DENIED", "Orders require a normal close callback");
    draft_.validator().validate(u"Order", requestValue);
    const JsonObject request = requestValue.asObject();

    const QString &kind = J::text(request, K::kind);
    const bool limit = kind == W::limit;
    const JsonValue *protection = request.find(K::protection);
    if ((config.marketOnly() && kind != W::market) || (protection && !config.protection()))
        QuantBookFailure::raise("UNSUPPORTED_CAPABILITY", "Selected cash model does not support this order/protection");
    // Both results are dropped: the calls matter only if reading a percentage fails, which then
    // happens before an order is appended.
    if (protection) {
        J::d(protection->toObject(), K::stopLossPercent);
        J::d(protection->toObject(), K::takeProfitPercent);
    }

    const QString digest = quantDigest(request);
    const QString &clientOrderId = J::text(request, K::clientOrderId);
    if (!internal) {
        // A repeated request returns its first submission result, even if the order has since been
        // filled or cancelled. The look-up comes before the order limit, so a repeat is still
        // answered when the book is full. Protection legs and protected exits are passed over, so
        // their ids never conflict with a caller's.
        for (const QuantCashOrderHandle &order : draft_.orders().handles()) {
            const Values &values = order->values();
            if (values.leg != Values::Leg::none || values.protectedExit
                || Values::text(values.clientOrderId) != clientOrderId)
                continue;
            if (Values::text(values.requestSha256) == digest)
                return order->submission();
            QuantBookFailure::raise("INVALID_ARGUMENT", "Client order key conflict");
        }
    }
    if (draft_.orderCount() >= kMaxOrders)
        QuantBookFailure::raise("RESOURCE_LIMIT", "Market foundation 1000 orders");

    const bool buy = J::text(request, K::side) == W::buy;
    QuantDecimal reference;
    if (limit) {
        reference = J::d(request, K::limitPrice);
        if (!reference.multipleOf(config.priceStep))
            QuantBookFailure::raise("INVALID_ARGUMENT", "Limit price step");
    } else {
        // A market order has no price of its own, so the last close stands in to size the
        // reservation; the fill computes its price afresh.
        reference = config.price(draft_.lastClosePrice(), buy);
    }

    const QuantDecimal quantity = J::d(request, K::quantity);
    // The id and submitSeq both hold the position from 1, so this must be the count just before
    // the append: with 4 orders held, the new one is "order:5" at index 4.
    const qsizetype n = draft_.orderCount() + 1;
    Values order;
    order.orderId = QuantCashOrderRecord::orderId(n);
    order.clientOrderId = clientOrderId;
    order.side = Values::sideOf(J::text(request, K::side));
    order.kind = Values::kindOf(kind);
    if (protection)
        order.attachedProtection = *protection;
    if (limit)
        order.limitPrice = reference;
    order.quantity = quantity;
    order.status = Values::Status::accepted;
    order.reason = QString();
    order.runId = config.runId;
    order.requestSha256 = digest;
    order.submitSeq = qint64(n);

    const QuantDecimal notional = reference * quantity;
    // Failing here leaves no order behind, unlike the shortages below, which append a rejected
    // order that uses up a place.
    if (quantity <= QuantDecimal::zero || quantity < config.minimumQuantity
        || !quantity.multipleOf(config.quantityStep) || notional < config.minimumNotional)
        QuantBookFailure::raise("INVALID_ARGUMENT", "Quantity/step/minimum notional");

    if (buy) {
        // Rounded up so the reservation never falls below the estimated cost: with a money step of
        // 0.01, 100.001 reserves 100.01.
        const QuantDecimal reservation =
            (notional + config.fee(notional, true)).align(config.moneyStep, QuantRounding::ceiling);
        // Only cash not held for other orders counts. With 1000 cash and 400 reserved, a
        // reservation of 600 passes and 600.01 is rejected.
        if (reservation > draft_.cash() - draft_.reservedCash()) {
            order.status = Values::Status::rejected;
            order.reason = W::insufficientCash;
        } else {
            order.reservedCash = reservation;
        }
    } else if (quantity > draft_.quantity() - draft_.reservedQuantity()) {
        order.status = Values::Status::rejected;
        order.reason = W::insufficientPosition;
    } else {
        order.reservedQuantity = quantity;
    }
    // Copied once, after the outcome is settled; later changes of status leave these two alone, so
    // a repeated request can be answered from them.
    order.submissionStatus = order.status;
    order.submissionCode = order.reason;
    const auto record =
        std::make_shared<const QuantCashOrderRecord>(std::move(order), QuantCashOrderRecord::Layout::submitted);
    draft_.appendOrder(record);
    return record->submission();
}

// An order that is no longer accepted is returned as it stands, without an error, so cancelling
// twice changes nothing more.
JsonObject QuantCashOrders::cancel(const JsonValue &orderId)
{
    draft_.validator().validate(u"Id", orderId);
    const std::optional<qsizetype> index = draft_.orderIndex(orderId.asString());
    if (!index)
        QuantBookFailure::raise("INVALID_ARGUMENT", "Unknown order");
    const QuantCashOrderHandle order = draft_.orderHandle(*index);
    const Values &values = order->values();
    if (values.status == Values::Status::accepted) {
        if (values.leg != Values::Leg::none) {
            QuantCashProtection protection(draft_);
            protection.closeGroup(protection.group(Values::text(values.groupId)), Status::cancelled,
                                  W::userCancel);
        } else {
            draft_.setOrder(*index, QuantCashOrderRecord::terminal(order, Values::Status::cancelled, W::userCancel));
        }
    }
    // Read again from the draft, because the handle taken above still points to the record from
    // before the change.
    return draft_.order(*index).publicOrder();
}

void QuantCashOrders::finish(const JsonValue &reason)
{
    // The reason is checked before the closed test, so a bad reason fails even on a closed book.
    if (!(reason.isString() && W::isFinishReason(reason.asString())))
        QuantBookFailure::raise("INVALID_ARGUMENT", "Finish reason");
    if (draft_.closed())
        return;
    const QString &text = reason.asString();
    for (qsizetype k = 0, live = draft_.liveOrderCount(); k < live; ++k) {
        const qsizetype index = draft_.liveOrderAt(k).index;
        const QuantCashOrderHandle &order = draft_.orderHandle(index);
        if (order->values().status != Values::Status::accepted)
            continue;
        draft_.setOrder(index, QuantCashOrderRecord::terminal(order, Values::Status::ended, text));
    }
    // Accepted legs were already ended by the loop above, like other orders; their groups are
    // closed separately here.
    QuantCashProtection protection(draft_);
    for (qsizetype i = 0; i < draft_.groupCount(); ++i) {
        if (draft_.group(i).active())
            protection.closeGroup(i, Status::ended, text);
    }
    draft_.close(text);
}

void QuantCashOrders::reject(qsizetype index, const QuantCashOrderHandle &order, const QString &reason)
{
    // The terminal record has zero reservations, so a rejection at fill time frees what the order
    // held.
    draft_.setOrder(index, QuantCashOrderRecord::terminal(order, Values::Status::rejected, reason));
}

// All checks that can reject come before the first balance change, so a rejected fill touches
// nothing but the order's own record.
void QuantCashOrders::fill(qsizetype index, const QuantDecimal &price, bool limit, const QString &phase)
{
    using Amount = QuantCashOrderRecord::Amount;
    const QuantCashConfig &config = draft_.config();
    const QuantCashOrderHandle order = draft_.orderHandle(index);
    const bool buy = order->values().side == Values::Side::buy;
    // Read through amount() and not from values(), so a restored order whose quantity does not
    // parse fails here.
    const QuantDecimal q = order->amount(Amount::quantity);
    const QuantDecimal p = limit ? config.limitPrice(price, buy) : config.price(price, buy);
    const QuantDecimal gross = p * q;
    const QuantDecimal fee = config.fee(gross, buy);
    const QuantDecimal amount = config.amount(gross, fee, buy);

    if (p <= QuantDecimal::zero || gross < config.minimumNotional)
        return reject(index, order, W::invalidFillPrice);
    const QuantDecimal reserved = draft_.reservedCash();
    const QuantDecimal &cash = draft_.cash();
    // A buy may spend its own reservation plus the free cash: with 1000 cash and 700 reserved, 300
    // of it by this order, up to 600. A sale must leave enough cash to cover the reservations.
    if (buy ? amount > order->amount(Amount::reservedCash) + (cash - reserved) : cash + amount < reserved)
        return reject(index, order, W::insufficientCash);

    std::optional<QuantCashProtection::Prices> prices;
    if (order->values().attachedProtection) {
        // Protection prices derive from the actual fill price, so they can fail only now; either
        // failure becomes a rejection instead of escaping to the caller.
        try {
            prices = QuantCashProtection::protectionPrices(config, *order, p);
        } catch (const FormatException &) {
            return reject(index, order, W::protectionInvalid);
        } catch (const QuantBookFailure &) {
            return reject(index, order, W::protectionInvalid);
        }
        // The legs take places in the order list too: with 999 orders, one leg fits and two reject
        // the entry.
        if (prices->count() + draft_.orderCount() > kMaxOrders)
            return reject(index, order, W::resourceLimit);
    }

    const QuantDecimal &quantity = draft_.quantity();
    // Selling the whole position takes the exact cost, so no division remainder stays behind. A
    // partial sale takes its share: 1 of 3 units costing 300 takes 100.
    const QuantDecimal allocated =
        buy ? QuantDecimal::zero : (q == quantity ? draft_.cost() : draft_.cost() * q / quantity);
    if (buy) {
        draft_.setBalances(cash - amount, quantity + q, draft_.cost() + amount);
    } else {
        draft_.setBalances(cash + amount, quantity - q, draft_.cost() - allocated);
        // Buy fees are already in the cost and sale fees in the amount: a cost of 101 sold for a
        // net 119 realizes 18.
        draft_.addRealizedPnl(amount - allocated);
    }

    Values filled = order->values();
    filled.status = Values::Status::filled;
    filled.reason = W::filledReason;
    filled.reservedCash = QuantDecimal::zero;
    filled.reservedQuantity = QuantDecimal::zero;
    filled.filledQuantity = q;
    filled.fillPrice = p;
    filled.fee = fee;
    using C = QuantCashOrderRecord::Change;
    // The flags must name each member set above, since the new record's map takes only the flagged
    // ones from these values.
    draft_.setOrder(index, std::make_shared<const QuantCashOrderRecord>(
                               order, std::move(filled),
                               C::status | C::reason | C::reservedCash | C::reservedQuantity | C::filledQuantity
                                   | C::fillPrice | C::fee));

    draft_.appendFill({.orderId = Values::text(order->values().orderId),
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

    // Done last, when the entry is already stored as filled; nothing is opened when the protection
    // yields no price.
    if (prices && prices->count() > 0)
        QuantCashProtection(draft_).createProtection(index, *prices);
}

} // namespace tavrin
