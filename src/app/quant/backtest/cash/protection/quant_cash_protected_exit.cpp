/*
 * Sells part or all of a protection group's quantity at the caller's request and keeps the group
 * and its legs in step with it. exitProtected shrinks the group in the draft, submits a market
 * sell through QuantCashOrders, ties the new order to the group, and then closes the group or
 * resizes the legs that are still accepted.
 */
#include "app/quant/backtest/cash/protection/quant_cash_protected_exit.h"

#include "app/quant/backtest/cash/book/quant_book_failure.h"
#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_draft.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_orders.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection.h"
#include "app/quant/contracts/schema_validator.h"

namespace tavrin {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;

JsonObject QuantCashProtectedExit::exitProtected(const JsonValue &groupId, const JsonValue &quantityValue)
{
    const QuantCashConfig &config = draft_.config();
    if (!config.protection())
        QuantBookFailure::raise("UNSUPPORTED_CAPABILITY", "Selected model has no protection");
    draft_.validator().validate(u"Id", groupId);
    draft_.validator().validate(u"NonNegativeDecimal", quantityValue);
    QuantCashProtection protection(draft_);
    const qsizetype index = protection.group(groupId.asString());

    // Held by value because setGroup puts another record in the draft, while group, a reference
    // into this one, is read until the result is built.
    const QuantCashGroupHandle before = draft_.groups().handle(index);
    const QuantCashProtectionGroup &group = before->group();
    const QuantDecimal quantity = J::d(quantityValue);
    const QuantDecimal held = before->quantity();
    // With 10 held and a quantity step of 0.5, exits of 0, 3.3 and 10.2 are refused, and 3.5 and
    // 10 go on.
    if (!before->active() || quantity <= QuantDecimal::zero || quantity > held
        || !quantity.multipleOf(config.quantityStep))
        QuantBookFailure::raise("PROTECTION_INVALID", "Inactive group or invalid exit quantity");
    const QuantDecimal remaining = held - quantity;
    // With 10 held and a minimum of 2, an exit of 9 would leave 1 and is refused. An exit of 10
    // leaves zero, which is allowed because the group then closes.
    if (remaining > QuantDecimal::zero && remaining < config.minimumQuantity)
        QuantBookFailure::raise("PROTECTION_INVALID", "Residual protection below minimum quantity");
    // Shrinking comes before the submission, so the sell is submitted to a draft whose group no
    // longer holds the quantity being sold.
    draft_.setGroup(index, std::make_shared<const QuantCashGroupRecord>(*before, remaining));

    const qsizetype n = draft_.orderCount() + 1;
    JsonObject request;
    request.append(K::clientOrderId, QStringLiteral("host:exit:") + QString::number(n));
    request.append(K::side, W::sell);
    request.append(K::kind, W::market);
    request.append(K::quantity, quantityValue);
    QuantCashOrders(draft_).submit(request, true);
    using Values = QuantCashOrderValues;
    using C = QuantCashOrderRecord::Change;
    // A submission may return without raising and still not be accepted, so both the count and the
    // status are tested. The steps below rely on the new order being at n - 1.
    if (draft_.orderCount() != n || draft_.order(n - 1).values().status != Values::Status::accepted)
        QuantBookFailure::raise("PROTECTION_INVALID", "Protected exit not accepted");

    const QuantCashOrderHandle submitted = draft_.orderHandle(n - 1);
    Values exit = submitted->values();
    exit.groupId = group.groupId;
    exit.protectedExit = true;
    const QString exitId = QuantCashOrderValues::text(exit.orderId);
    // Records are const, so the order is replaced by a changed copy, and the flags name the two
    // members that differ.
    draft_.setOrder(n - 1, std::make_shared<const QuantCashOrderRecord>(submitted, std::move(exit),
                                                                        C::groupId | C::protectedExit));

    if (remaining == QuantDecimal::zero) {
        protection.closeGroup(index, QuantCashProtectionGroup::Status::closed, W::explicitExit);
    } else {
        for (const std::optional<QString> *id : {&group.takeOrderId, &group.stopOrderId}) {
            const std::optional<qsizetype> leg = draft_.orderIndex(id->value_or(QString()));
            if (!leg)
                continue;
            const QuantCashOrderHandle order = draft_.orderHandle(*leg);
            // Legs that already ended keep their quantity. An accepted one must follow the group,
            // as QuantCashGroupAudit requires the two to be equal.
            if (order->values().status != Values::Status::accepted)
                continue;
            Values resized = order->values();
            resized.quantity = remaining;
            draft_.setOrder(*leg, std::make_shared<const QuantCashOrderRecord>(order, std::move(resized), C::quantity));
        }
    }

    JsonObject result;
    result.append(K::orderId, exitId);
    result.append(K::groupId, group.groupId);
    result.append(K::remainingQuantity, remaining.toString());
    return result;
}

} // namespace tavrin
