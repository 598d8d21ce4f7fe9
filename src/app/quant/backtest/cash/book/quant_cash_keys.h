/*
 * Names the JSON keys and value words that the cash book's readers and writers share, so that both
 * sides take the spelling from one place. QuantCashKeys holds member names and QuantCashWords the
 * texts stored as values; a text such as "closed" or "bar" stands in both, once in each role. Code
 * also relies on the addresses of these strings: tables point at them and an order's member lookup
 * compares pointers, so the constant itself must be passed there, not an equal copy. Changing a
 * text changes what stored maps are read and written under.
 */
#pragma once

#include <QString>

namespace tavrin {

// The keys of the cash book's JSON maps (state, configuration, bars,
// orders, fills, groups, operations and views). Static texts: copying one
// touches no reference count.
struct QuantCashKeys {
    // Inline statics are one object across all translation units, which is what makes comparing
    // keys by address work.
    static inline const QString format = QStringLiteral("format");
    static inline const QString config = QStringLiteral("config");
    static inline const QString revision = QStringLiteral("revision");
    static inline const QString cash = QStringLiteral("cash");
    static inline const QString quantity = QStringLiteral("quantity");
    // Shared by several maps: it is an order's quantity and also an argument of the exit_protected
    // operation.
    static inline const QString cost = QStringLiteral("cost");
    static inline const QString realizedPnl = QStringLiteral("realized_pnl");
    static inline const QString groups = QStringLiteral("groups");
    static inline const QString orders = QStringLiteral("orders");
    static inline const QString fills = QStringLiteral("fills");
    static inline const QString barIndex = QStringLiteral("bar_index");
    static inline const QString lastBar = QStringLiteral("last_bar");
    static inline const QString closed = QStringLiteral("closed");
    static inline const QString finishReason = QStringLiteral("finish_reason");
    static inline const QString runId = QStringLiteral("run_id");
    static inline const QString instrument = QStringLiteral("instrument");
    static inline const QString timeframe = QStringLiteral("timeframe");
    static inline const QString initialCash = QStringLiteral("initial_cash");
    static inline const QString buyFeeRate = QStringLiteral("buy_fee_rate");
    static inline const QString sellFeeRate = QStringLiteral("sell_fee_rate");
    static inline const QString minimumFee = QStringLiteral("minimum_fee");
    static inline const QString slippageBps = QStringLiteral("slippage_bps");
    static inline const QString modelVersion = QStringLiteral("model_version");
    static inline const QString instrumentId = QStringLiteral("instrument_id");
    static inline const QString priceStep = QStringLiteral("price_step");
    static inline const QString quantityStep = QStringLiteral("quantity_step");
    static inline const QString moneyStep = QStringLiteral("money_step");
    static inline const QString minimumQuantity = QStringLiteral("minimum_quantity");
    static inline const QString minimumNotional = QStringLiteral("minimum_notional");
    static inline const QString openTime = QStringLiteral("open_time");
    static inline const QString closeTime = QStringLiteral("close_time");
    static inline const QString open = QStringLiteral("open");
    static inline const QString high = QStringLiteral("high");
    static inline const QString low = QStringLiteral("low");
    static inline const QString close = QStringLiteral("close");
    static inline const QString isWarmup = QStringLiteral("is_warmup");
    // An order's value here is "order:" and a number counted from 1, so "order:3" is index 2 of
    // the order list. The cancel operation names its order under the same key.
    static inline const QString orderId = QStringLiteral("order_id");
    static inline const QString clientOrderId = QStringLiteral("client_order_id");
    static inline const QString side = QStringLiteral("side");
    // Decides whether a newly made order carries limit_price: a limit order does, a market order
    // does not.
    static inline const QString kind = QStringLiteral("kind");
    // Holds a map of its own with the two protection percentages. It is left out of the public
    // form of an order.
    static inline const QString attachedProtection = QStringLiteral("attached_protection");
    static inline const QString limitPrice = QStringLiteral("limit_price");
    // The current status, which changes when an order ends; submission_status keeps the answer the
    // submission got.
    static inline const QString status = QStringLiteral("status");
    // Used twice: as the argument of the finish operation, and on an order as the cause stored
    // along with its status.
    static inline const QString reason = QStringLiteral("reason");
    static inline const QString filledQuantity = QStringLiteral("filled_quantity");
    static inline const QString fee = QStringLiteral("fee");
    // Goes to zero together with reserved_quantity when an order is given its terminal status, so
    // that it holds nothing back any more.
    static inline const QString reservedCash = QStringLiteral("reserved_cash");
    static inline const QString reservedQuantity = QStringLiteral("reserved_quantity");
    // Missing from an order as first made; the change that sets the price adds the member.
    static inline const QString fillPrice = QStringLiteral("fill_price");
    // A protection leg is made with this member, while another order can gain it by a later
    // change. It also names the group in an exit_protected operation.
    static inline const QString groupId = QStringLiteral("group_id");
    // An unknown text reads as Leg::other, so only a missing key means that the order is no leg.
    static inline const QString protectionLeg = QStringLiteral("protection_leg");
    // Read by presence alone: any value under this key, even false, counts as set. The book writes
    // true.
    static inline const QString protectedExit = QStringLiteral("protected_exit");
    static inline const QString requestSha256 = QStringLiteral("request_sha256");
    static inline const QString submitSeq = QStringLiteral("submit_seq");
    // Fixed when the order is submitted; later changes of status leave it alone.
    static inline const QString submissionStatus = QStringLiteral("submission_status");
    // Goes out under the key code in the answer to a submission, and only when that submission was
    // rejected.
    static inline const QString submissionCode = QStringLiteral("submission_code");
    static inline const QString protection = QStringLiteral("protection");
    // Looked up inside the attached_protection map, not among the order's own members, as is
    // take_profit_percent.
    static inline const QString stopLossPercent = QStringLiteral("stop_loss_percent");
    static inline const QString takeProfitPercent = QStringLiteral("take_profit_percent");
    static inline const QString price = QStringLiteral("price");
    static inline const QString gross = QStringLiteral("gross");
    static inline const QString cashFlow = QStringLiteral("cash_flow");
    static inline const QString allocatedCost = QStringLiteral("allocated_cost");
    static inline const QString cashRounding = QStringLiteral("cash_rounding");
    static inline const QString phase = QStringLiteral("phase");
    static inline const QString entryOrderId = QStringLiteral("entry_order_id");
    static inline const QString originalQuantity = QStringLiteral("original_quantity");
    static inline const QString activeFromBar = QStringLiteral("active_from_bar");
    static inline const QString stopPrice = QStringLiteral("stop_price");
    static inline const QString takePrice = QStringLiteral("take_price");
    static inline const QString takeOrderId = QStringLiteral("take_order_id");
    static inline const QString stopOrderId = QStringLiteral("stop_order_id");
    // Counts as a member when an operation's keys are checked, so exit_protected with its two
    // arguments must have exactly three members.
    static inline const QString action = QStringLiteral("action");
    // The argument of the operation whose action word is also "bar", giving {action: "bar", bar:
    // {...}}.
    static inline const QString bar = QStringLiteral("bar");
    static inline const QString order = QStringLiteral("order");
    static inline const QString code = QStringLiteral("code");
    static inline const QString remainingQuantity = QStringLiteral("remaining_quantity");
    static inline const QString leg = QStringLiteral("leg");
    static inline const QString account = QStringLiteral("account");
    static inline const QString position = QStringLiteral("position");
    static inline const QString markPrice = QStringLiteral("mark_price");
    static inline const QString marketValue = QStringLiteral("market_value");
    static inline const QString equity = QStringLiteral("equity");
    static inline const QString unrealizedPnl = QStringLiteral("unrealized_pnl");
    static inline const QString availableCash = QStringLiteral("available_cash");
    static inline const QString positionQuantity = QStringLiteral("position_quantity");
    static inline const QString positionCost = QStringLiteral("position_cost");
    static inline const QString availableQuantity = QStringLiteral("available_quantity");
    static inline const QString operation = QStringLiteral("operation");
    static inline const QString result = QStringLiteral("result");
    static inline const QString steps = QStringLiteral("steps");
    static inline const QString state = QStringLiteral("state");
    // The compact state format's, shared by its writer and its reader.
    static inline const QString checkpoint = QStringLiteral("checkpoint");
    static inline const QString delta = QStringLiteral("delta");
    static inline const QString baseRevision = QStringLiteral("base_revision");
    static inline const QString set = QStringLiteral("set");
    static inline const QString remove = QStringLiteral("remove");
    static inline const QString histories = QStringLiteral("histories");
    static inline const QString length = QStringLiteral("length");
    static inline const QString changes = QStringLiteral("changes");
};

// The words the cash book writes as values: sides, kinds, statuses, leg
// names, phases, reason codes, state formats and operation actions.
struct QuantCashWords {
    // Words are compared exactly, including case: "BUY" reads as Side::other, not as a buy.
    static inline const QString buy = QStringLiteral("buy");
    static inline const QString sell = QStringLiteral("sell");
    static inline const QString market = QStringLiteral("market");
    static inline const QString limit = QStringLiteral("limit");
    // The one status that sets the accepted flag of a QuantCashOrder.
    static inline const QString accepted = QStringLiteral("accepted");
    static inline const QString rejected = QStringLiteral("rejected");
    static inline const QString filled = QStringLiteral("filled");
    static inline const QString cancelled = QStringLiteral("cancelled");
    static inline const QString ended = QStringLiteral("ended");
    static inline const QString closed = QStringLiteral("closed");
    static inline const QString active = QStringLiteral("active");
    static inline const QString failed = QStringLiteral("failed");
    // A new leg is written with this word only if it is the take leg, and with stop otherwise.
    static inline const QString take = QStringLiteral("take");
    static inline const QString stop = QStringLiteral("stop");
    // The same text as the key open, named apart because it is a value.
    static inline const QString openPhase = QStringLiteral("open");
    static inline const QString intrabarPhase = QStringLiteral("intrabar");
    static inline const QString insufficientCash = QStringLiteral("INSUFFICIENT_CASH");
    static inline const QString insufficientPosition = QStringLiteral("INSUFFICIENT_POSITION");
    static inline const QString invalidFillPrice = QStringLiteral("INVALID_FILL_PRICE");
    static inline const QString resourceLimit = QStringLiteral("RESOURCE_LIMIT");
    static inline const QString protectionInvalid = QStringLiteral("PROTECTION_INVALID");
    // Differs from the status word filled only in case; the two are not interchangeable, since
    // comparisons are case-sensitive.
    static inline const QString filledReason = QStringLiteral("FILLED");
    static inline const QString userCancel = QStringLiteral("USER_CANCEL");
    static inline const QString ocoFilled = QStringLiteral("OCO_FILLED");
    static inline const QString explicitExit = QStringLiteral("EXPLICIT_EXIT");
    static inline const QString endOfData = QStringLiteral("END_OF_DATA");
    static inline const QString userStop = QStringLiteral("USER_STOP");
    static inline const QString failedReason = QStringLiteral("FAILED");
    static inline const QString marketFormat = QStringLiteral("tavrin.quant.cash-market/1");
    static inline const QString limitFormat = QStringLiteral("tavrin.quant.cash-limit/1");
    static inline const QString protectionFormat = QStringLiteral("tavrin.quant.cash-protection/1");
    static inline const QString deltaFormat = QStringLiteral("tavrin.quant.cash-state-delta/1");
    // An action word picks the entry of kShapes whose keys the operation must carry exactly, so a
    // new action needs an entry there as well as a word here.
    static inline const QString submitAction = QStringLiteral("submit");
    static inline const QString cancelAction = QStringLiteral("cancel");
    static inline const QString finishAction = QStringLiteral("finish");
    static inline const QString exitProtectedAction = QStringLiteral("exit_protected");
    static inline const QString barAction = QStringLiteral("bar");

    // The reasons a run may finish with.
    static bool isFinishReason(const QString &reason)
    {
        // Other reason codes, such as FILLED or USER_CANCEL, belong to orders and give false. So
        // does the status word "failed", because only the upper-case "FAILED" matches.
        return reason == endOfData || reason == userStop || reason == failedReason;
    }
};

} // namespace tavrin
