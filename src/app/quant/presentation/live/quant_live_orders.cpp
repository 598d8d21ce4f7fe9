/*
 * Turns a model's signals into broker orders for one live run and keeps the run's funds and owned
 * positions in step with the account. refreshSnapshot loads cash, equity and orders; execute
 * splits the run's positions by side and hands over to exitPositions or openPosition. Both record
 * the intent through recovery, send the order, mark the answer, reload the orders until the result
 * shows, and only then change ownedOrders and entryNodes. The generation is tested again after
 * waits, because the session may have changed while the coroutine was suspended.
 */
#include "app/quant/presentation/live/quant_live_orders.h"

#include "app/quant/presentation/live/quant_live_account_reads.h"
#include "app/quant/presentation/live/quant_live_protection.h"
#include "app/quant/presentation/live/quant_live_protection_record.h"
#include "app/quant/presentation/live/quant_live_python.h"
#include "app/quant/presentation/live/quant_live_run.h"
#include "app/quant/presentation/live/quant_live_server_protection.h"
#include "app/quant/presentation/live/quant_live_settings.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <chrono>

namespace tavrin {

namespace {

using QuantLiveAccountReads::accountLeft;
using QuantLiveAccountReads::ordersSettled;

const QString kStopped = QStringLiteral("策略会话已停止或账户、产品发生变化");

qint64 nowMs() { return Clock::current().nowMs(); }

QCoro::Task<void> confirmationPause()
{
    co_await Clock::current().delay(std::chrono::milliseconds(QuantLiveOrders::confirmationDelayMs));
}

// False for a position without a side, whichever side is asked for.
bool sideIs(const OrderItemDTO &position, qint64 side)
{
    return position.orderSide && position.orderSide->wire() == side;
}

OrderId idOf(const OrderItemDTO &position) { return position.orderId.value_or(OrderId()); }

// A missing quantity counts as zero: it adds nothing to an exit's total, and exitPositions passes
// over the position.
Decimal quantityOf(const OrderItemDTO &position)
{
    return position.qty ? position.qty->decimal() : Decimal();
}

std::optional<OrderItemDTO> heldPosition(const QuantLiveRun &run, const OrderId &orderId)
{
    for (const OrderItemDTO &position : run.positionsMonitor.positions()) {
        if (idOf(position) == orderId)
            return position;
    }
    return std::nullopt;
}

QString boundText(const std::optional<Decimal> &bound) { return bound ? bound->toString() : QStringLiteral("null"); }

bool runHasNode(const QuantLiveRun &run, const QString &id)
{
    for (const JsonValue &node : run.model.value(u"nodes").toArray()) {
        if (node.toObject().value(u"id").toString() == id)
            return true;
    }
    return false;
}

// The broker's own protection closes these positions: the exit came from a
// protective rule of their entries, and their levels are confirmed.
bool serverManaged(const QuantLiveRun &run, const QString &node, const QList<OrderItemDTO> &positions)
{
    // An exit whose node stands in the model is an ordinary signal and has to be sent.
    if (runHasNode(run, node))
        return false;
    for (const OrderItemDTO &position : positions) {
        const OrderId id = idOf(position);
        const QString entry = run.entryNodes.value(id);
        // One position without confirmed levels is enough to send the exit for all of them. For an
        // entry node "e1" the protective names are "protect.e1", "e1.stopLoss" and
        // "e1.takeProfit".
        if (!run.protectedOrders.contains(id))
            return false;
        if (node != QStringLiteral("protect.") + entry && node != entry + QStringLiteral(".stopLoss")
            && node != entry + QStringLiteral(".takeProfit"))
            return false;
    }
    return true;
}

// The intent's "quantity": its input before its setting.
Decimal intentQuantity(const QuantLiveIntent &intent)
{
    const QString key = QStringLiteral("quantity");
    const JsonValue input = intent.inputs.value(key);
    return input.isNull() ? QuantLiveSettings::decimal(intent.settings, key)
                          : QuantLiveSettings::decimal(intent.inputs, key);
}

// Takes references, so callers await it in the same expression, while both objects are still
// alive.
QCoro::Task<void> archive(const QuantLiveRun &run, const QuantLiveRecovery &recovery)
{
    auto flushing = recovery.flushEvents(run.positionsMonitor);
    co_await std::move(flushing);
}

// Spreads one exit signal over the run's positions of that side, in list order, and finishes each
// close (recorded, sent, confirmed, recorded as closed) before it starts the next. An error
// therefore leaves the later positions untouched. The parameters are values because the coroutine
// can outlive the caller's arguments.
QCoro::Task<void> exitPositions(std::shared_ptr<QuantLiveRun> run, QuantLiveIntent intent, qint64 side,
                                QList<OrderItemDTO> sameSide, qint64 generation)
{
    if (sameSide.isEmpty()) {
        run->log(QStringLiteral("跳过平仓"), QStringLiteral("本策略没有该方向的持仓"), true);
        co_return;
    }
    if (serverManaged(*run, intent.node, sameSide)) {
        run->log(QStringLiteral("服务端保护托管中"),
                 run->ticker + QStringLiteral(" · ") + intent.node + QStringLiteral(" · 不重复提交保护性平仓"), true);
        co_return;
    }
    Decimal total;
    for (const OrderItemDTO &position : sameSide)
        total = total + quantityOf(position);
    const QString mode = QuantLiveSettings::text(intent.settings, QStringLiteral("closeMode"));
    // A closeMode other than "quantity" or "percent" closes everything. With 7 contracts held,
    // "percent" at 50 wants 3.5, which rounds down to 3.
    Decimal wanted = total;
    if (mode == u"quantity")
        wanted = intentQuantity(intent);
    else if (mode == u"percent")
        wanted = QuantLiveSettings::quotient(
            total * QuantLiveSettings::decimal(intent.settings, QStringLiteral("closePercent")),
            Decimal::fromInt64(100));
    Decimal remainder = QuantLiveSettings::wholeContracts(wanted);
    if (remainder.sign() <= 0) {
        run->log(QStringLiteral("跳过平仓"), QStringLiteral("按整张合约向下取整后不足 1 张"), true);
        co_return;
    }
    // A local copy keeps its hold through the waits below, whatever happens to the run's own
    // member meanwhile. The member must be set, as it is dereferenced here.
    const QuantLiveRecovery recovery = *run->recovery;
    for (const OrderItemDTO &position : sameSide) {
        if (remainder.isZero())
            break;
        run->require(generation);
        // A wanted 5 over positions of 3 and 4 closes 3, then 2. A position below one whole
        // contract gives a zero piece and is skipped without using up the remainder.
        const Decimal piece = QuantLiveSettings::wholeContracts(std::min(remainder, quantityOf(position)));
        if (piece.isZero())
            continue;
        const OrderId orderId = idOf(position);
        // The intent is recorded before the close is sent, so an interruption in between still
        // leaves a trace for recovery.
        auto beginning = recovery.begin(QuantLiveIntentKind::exit, intent.node, WireEnum<OrderSideEnum>(side),
                                        Quantity(piece), nowMs(),
                                        run->heldOrderIds(), position.orderId.value_or(OrderId()));
        const QuantLivePendingIntent pending = co_await std::move(beginning);
        // The session may have changed while the record was written. Nothing has been sent yet, so
        // the intent can be settled as rejected.
        if (!run->current(generation)) {
            auto rejecting = recovery.rejected(pending);
            co_await std::move(rejecting);
            throw StateError(kStopped);
        }
        // C++ does not allow co_await inside a catch handler, so the exception is kept here and
        // the journal work it calls for is done after the block.
        std::exception_ptr failure;
        try {
            auto closing = run->positionsMonitor.closePosition(position, piece);
            co_await std::move(closing);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // A close the monitor still waits to see may have happened.
            if (run->positionsMonitor.closing(position.orderId.value_or(OrderId()))) {
                auto marking = recovery.mark(pending, QuantLiveIntentState::unknown);
                co_await std::move(marking);
            } else {
                auto rejecting = recovery.rejected(pending);
                co_await std::move(rejecting);
            }
            std::rethrow_exception(failure);
        }
        // Accepted only says that closePosition returned without an error; the account still has
        // to show the smaller or vanished position.
        auto accepting = recovery.mark(pending, QuantLiveIntentState::accepted);
        co_await std::move(accepting);
        auto confirming = QuantLiveOrders::confirmClose(run, position, piece);
        const bool confirmed = co_await std::move(confirming);
        run->require(generation);
        // The intent keeps its accepted state here, since the close may yet take effect. The error
        // ends the loop before another position is touched.
        if (!confirmed)
            throw StateError(QStringLiteral("平仓结果尚未确认，停止后续交易"));
        const std::optional<OrderItemDTO> remaining = heldPosition(*run, orderId);
        auto recording = recovery.closed(pending, position, remaining);
        co_await std::move(recording);
        // After a partial close the position stays owned and keeps its entry node, so later exits
        // and protection checks still find it.
        if (!remaining) {
            run->ownedOrders.remove(orderId);
            run->entryNodes.remove(orderId);
        }
        ++run->confirmedCount;
        run->lastOrder = QStringLiteral("平仓已确认 · ") + orderId.text() + QStringLiteral(" · ") + piece.toString();
        co_await archive(*run, recovery);
        run->log(QStringLiteral("策略平仓已确认"),
                 run->ticker + QStringLiteral(" · ") + orderId.text() + QStringLiteral(" · ") + piece.toString(), true);
        remainder = remainder - piece;
    }
}

struct EntrySize {
    Decimal budget;
    Decimal quantity;
    Decimal cost;
};

// Sizes an entry: a budget from the model, then cuts for cash, maximum amount and maximum
// quantity, then whole contracts. The budget is returned beside the final quantity so that the
// caller can tell whether it was reduced.
EntrySize entrySize(const QuantLiveRun &run, const QuantLiveIntent &intent, const TickerDetailDTO &detail,
                    const Decimal &unitCost, bool linearMargin)
{
    const JsonObject context = run.model.value(u"context").toObject();
    Decimal budget;
    // A Python strategy names the quantity of each order itself.
    if (linearMargin && intent.node != QuantLivePython::entryNode) {
        if (!run.equity)
            throw StateError(QStringLiteral("账户快照未核验，停止交易"));
        // Equity 10,000 with entryPercent 10 gives a share of 1,000; at a unit cost of 50 the
        // budget is 20 contracts.
        const Decimal share = QuantLiveSettings::quotient(
            *run.equity * QuantLiveSettings::decimal(context, QStringLiteral("entryPercent")), Decimal::fromInt64(100));
        budget = QuantLiveSettings::quotient(share, unitCost);
    } else {
        budget = intentQuantity(intent);
        const std::optional<Decimal> cap = QuantLiveSettings::optionalDecimal(intent.settings, QStringLiteral("cashCap"));
        // The cap limits the cost, not the count: 20 contracts at 50 under a cashCap of 600 become
        // 12.
        if (cap && budget * unitCost > *cap)
            budget = QuantLiveSettings::quotient(*cap, unitCost);
    }
    Decimal quantity = budget;
    // An absent bound does not limit. With 620 in cash, 20 contracts at 50 shrink to 12.4.
    for (const std::optional<Decimal> &bound : {run.cash, detail.maxAmount}) {
        if (bound && quantity * unitCost > *bound)
            quantity = QuantLiveSettings::quotient(*bound, unitCost);
    }
    if (detail.maxQty && quantity > *detail.maxQty)
        quantity = *detail.maxQty;
    // Rounding comes last, because the divisions above leave fractions. Rounding down (12.4 to 12,
    // cost 600) cannot push the cost back over a bound.
    quantity = QuantLiveSettings::wholeContracts(quantity);
    return {budget, quantity, quantity * unitCost};
}

// Checks the rounded size once more. The quantity is only ever reduced in entrySize, so a size
// that has fallen to zero or below the minimum amount is caught here: a cost of 600 against a
// minimum of 700 is refused, not raised.
void requireEntryLimits(const QuantLiveRun &run, const TickerDetailDTO &detail, const EntrySize &size)
{
    const bool refused = size.quantity.sign() <= 0 || (run.cash && size.cost > *run.cash)
                         || (detail.maxQty && size.quantity > *detail.maxQty)
                         || (detail.minAmount && size.cost < *detail.minAmount)
                         || (detail.maxAmount && size.cost > *detail.maxAmount);
    if (refused)
        throw StateError(QStringLiteral("下单约束不满足：数量 ") + size.quantity.toString()
                         + QStringLiteral("，保证金及费用 ") + size.cost.toString() + QStringLiteral("，可用 ")
                         + boundText(run.cash) + QStringLiteral("，最小金额 ") + boundText(detail.minAmount)
                         + QStringLiteral("，最大金额 ") + boundText(detail.maxAmount));
}

// The one new position that the opening made, once the account shows it.
QCoro::Task<std::optional<OrderItemDTO>> awaitOpening(std::shared_ptr<QuantLiveRun> run, QList<OrderId> before,
                                                      qint64 side, Decimal quantity, qint64 sentAt)
{
    for (int attempt = 0; attempt < QuantLiveOrders::confirmationAttempts; ++attempt) {
        auto reloading = run->accountMonitor.refreshOrders();
        co_await std::move(reloading);
        // Once the run's account is gone, the positions shown can no longer answer for this order,
        // so waiting on is pointless.
        if (accountLeft(*run))
            co_return std::nullopt;
        // Positions are compared only when the reload has settled; an unsettled one uses up an
        // attempt.
        if (ordersSettled(*run)) {
            QList<OrderItemDTO> candidates;
            for (const OrderItemDTO &position : run->positionsMonitor.positions()) {
                // Allows two seconds of difference between the local clock and the opening time:
                // for a request sent at 100,000, an opening at 98,000 still counts and 97,999 does
                // not. A position without an opening time never matches.
                const bool fresh = position.gmtOpen && *position.gmtOpen >= sentAt - 2000;
                if (!before.contains(idOf(position)) && position.coinType && position.coinType->wire() == run->coin
                    && position.marketType && position.marketType->wire() == run->market
                    && position.ticker == run->ticker && sideIs(position, side) && quantityOf(position) == quantity
                    && fresh)
                    candidates.append(position);
            }
            // Two matches cannot be told apart, and guessing could make the run own a position it
            // did not open. More attempts are not made.
            if (candidates.size() > 1)
                co_return std::nullopt;
            if (candidates.size() == 1)
                co_return candidates.first();
        }
        co_await confirmationPause();
    }
    co_return std::nullopt;
}

// Opens one position for an entry signal. Everything up to the intent record only reads and
// checks, so an error there leaves nothing to settle; from the record on, each outcome of the
// request has to be marked.
QCoro::Task<void> openPosition(std::shared_ptr<QuantLiveRun> run, QuantLiveIntent intent, qint64 side,
                               bool otherSideOwned, bool sameSideOwned, qint64 generation)
{
    const JsonObject context = run->model.value(u"context").toObject();
    // A holding of the same side always blocks the entry, so a repeated signal does not add to a
    // position. One of the opposite side blocks it only in "net" mode.
    if (sameSideOwned || (QuantLiveSettings::text(context, QStringLiteral("positionMode")) == u"net" && otherSideOwned)) {
        run->log(QStringLiteral("跳过开仓"), QStringLiteral("本策略已有持仓"), true);
        co_return;
    }
    auto reading = QuantLiveAccountReads::tickerDetail(run->api(), run->ticker, run->market);
    const ApiBaseResponseModel<TickerDetailDTO> answer = co_await std::move(reading);
    run->require(generation);
    QuantLiveAccountReads::requireDetail(*run, answer, false, QStringLiteral("产品交易信息未核验"));
    const TickerDetailDTO &detail = answer.data;
    const bool longSide = side == 1;
    // A long opens at the ask and a short at the bid; a position closes at the other one, which
    // the stop check below uses.
    const std::optional<Decimal> quote = longSide ? detail.ask : detail.bid;
    if (!quote || quote->sign() <= 0 || !detail.quantityPrecision || !detail.openFee)
        throw StateError(QStringLiteral("报价、数量精度或费用缺失，未下单"));
    const QuantLiveLevels levels = quantLiveBrokerLevels(intent.settings, intent.inputs, *quote, side, detail);
    if (levels.stop) {
        const std::optional<Decimal> closing = longSide ? detail.bid : detail.ask;
        // A stop at or beyond the closing quote would trigger at once. For a long with bid 99 and
        // ask 100, a stop of 99 is refused and 98.5 passes; for a short the comparison is reversed
        // against the ask.
        if (!closing || closing->sign() <= 0 || (longSide ? *levels.stop >= *closing : *levels.stop <= *closing))
            throw StateError(QStringLiteral("止损价格位于当前可平仓报价的错误方向，未提交开仓"));
    }
    const bool linearMargin = QuantLiveSettings::text(context, QStringLiteral("capitalModel")) == u"linear_margin";
    // Without linear margin the full price is paid, which is a leverage of 1. This also keeps the
    // division below away from zero.
    const qint64 leverage = linearMargin ? QuantLiveSettings::integer(context, QStringLiteral("leverage")) : 1;
    if (leverage < 1)
        throw StateError(QStringLiteral("杠杆无效"));
    // Cost of one contract: margin plus opening fee, the fee being a percentage of the full price.
    // A quote of 100 at leverage 10 with a fee of 0.5 costs 10 + 0.5 = 10.5.
    const Decimal unitCost = QuantLiveSettings::quotient(*quote, Decimal::fromInt64(leverage))
                             + QuantLiveSettings::quotient(*quote * *detail.openFee, Decimal::fromInt64(100));
    const EntrySize size = entrySize(*run, intent, detail, unitCost, linearMargin);
    requireEntryLimits(*run, detail, size);
    const QString quantityText = size.quantity.toString();
    if (size.quantity < size.budget)
        run->log(QStringLiteral("按整张合约及产品上限调整数量"),
                 run->ticker + QStringLiteral(" · 模型预算数量 ") + size.budget.toString()
                     + QStringLiteral(" · 实际提交 ") + quantityText,
                 true);

    // Both are taken before the request goes out. awaitOpening recognises the new position by its
    // absence from this list and by its opening time; a list read later could already contain it.
    const QList<OrderId> before = run->heldOrderIds();
    const qint64 sentAt = nowMs();
    run->require(generation);
    run->log(QStringLiteral("策略提交开仓"),
             run->ticker + QStringLiteral(" · ") + quantLiveSideText(side) + QStringLiteral(" · ") + quantityText
                 + QStringLiteral(" · 杠杆 ") + QString::number(leverage),
             true);
    const QuantLiveRecovery recovery = *run->recovery;
    // The levels are recorded as quoted only: at this point they are what the order will ask for,
    // not what the broker has confirmed.
    const std::optional<QuantLiveProtectionRecord> quoted =
        levels.any() ? std::optional(QuantLiveProtectionRecord(levels, QuantLiveProtectionState::quoted)) : std::nullopt;
    auto beginning = recovery.begin(QuantLiveIntentKind::entry, intent.node, WireEnum<OrderSideEnum>(side),
                                    Quantity(size.quantity), sentAt, before, std::nullopt, quoted,
                                    QuantLiveProtectionRules::ofSettings(intent.settings));
    const QuantLivePendingIntent pending = co_await std::move(beginning);
    // As with exits, the order has not gone out yet, so a changed session can settle the intent as
    // rejected.
    if (!run->current(generation)) {
        auto rejecting = recovery.rejected(pending);
        co_await std::move(rejecting);
        throw StateError(kStopped);
    }

    CreateOrderDTOO order;
    order.ticker = run->ticker;
    order.orderType = OrderTypeEnum::marketing;
    order.orderSide = WireEnum<OrderSideEnum>(side);
    order.qty = size.quantity;
    order.coinType = WireEnum<CoinTypeEnum>(run->coin);
    order.walletType = WalletTypeEnum::spot;
    order.price = *quote;
    order.marginRate = leverage;
    order.stopLoss = levels.stop;
    order.takeProfit = levels.take;
    order.marketType = WireEnum<MarketTypeEnum>(run->market);
    // The API and the order are captured by value, so the request does not depend on this frame's
    // variables.
    auto sending = QuantLiveAccountReads::send([api = run->api(), order]() { return api->orderCreateOrder(order, true); });
    const QuantLiveAccountReads::Outcome outcome = co_await std::move(sending);
    if (outcome.failure && !outcome.refusal) {
        // Sent or not, nobody knows: the next start's recovery settles it.
        auto marking = recovery.mark(pending, QuantLiveIntentState::unknown);
        co_await std::move(marking);
        std::rethrow_exception(outcome.failure);
    }
    // Here the broker has answered, so the intent is closed for good. Only this path raises
    // rejectedCount; an entry dropped before sending does not.
    if (!outcome.accepted()) {
        auto rejecting = recovery.rejected(pending);
        co_await std::move(rejecting);
        ++run->rejectedCount;
        throw StateError(QStringLiteral("开仓被拒绝：") + (outcome.refusal ? outcome.refusal->msg() : outcome.answer.msg));
    }
    auto accepting = recovery.mark(pending, QuantLiveIntentState::accepted);
    co_await std::move(accepting);
    run->log(QStringLiteral("开仓请求已接受"), run->ticker + QStringLiteral(" · 等待账户持仓确认"), true);

    auto awaiting = awaitOpening(run, before, side, size.quantity, sentAt);
    const std::optional<OrderItemDTO> opened = co_await std::move(awaiting);
    // The intent stays accepted and the position is not adopted. Sending again could open a second
    // position if the first merely shows up late.
    if (!opened)
        throw StateError(QStringLiteral("开仓结果未能唯一核验，禁止自动重试，请核对账户订单"));
    // The record is written before the run's own sets change, so ownership in memory does not run
    // ahead of what recovery knows.
    auto recording = recovery.opened(pending, *opened);
    co_await std::move(recording);
    const OrderId orderId = idOf(*opened);
    run->ownedOrders.insert(orderId);
    run->entryNodes.insert(orderId, intent.node);
    ++run->confirmedCount;
    run->lastOrder = QStringLiteral("开仓已确认 · ") + orderId.text() + QStringLiteral(" · ") + quantityText;
    co_await archive(*run, recovery);
    run->log(QStringLiteral("策略开仓已确认"),
             run->ticker + QStringLiteral(" · ") + orderId.text() + QStringLiteral(" · ") + quantityText, true);
    // Runs after the position is owned, and reuses the ticker detail read above instead of leaving
    // it empty as refreshSnapshot does.
    auto verifying = QuantLiveServerProtection::verify(run, *opened, run->runGeneration, detail);
    co_await std::move(verifying);
    auto walletReload = run->accountMonitor.refreshWallet();
    co_await std::move(walletReload);
}

} // namespace

namespace QuantLiveOrders {

// Brings the run up to date with the account in a fixed order: wallet, orders, ownership,
// protection. A failure at any step throws and leaves lastSnapshotAt at its former value.
QCoro::Task<void> refreshSnapshot(std::shared_ptr<QuantLiveRun> run)
{
    std::shared_ptr<ApiProvider> api = run->api();
    auto read = [api]() -> QCoro::Task<ApiBaseResponseModel<WalletDetailVO>> {
        auto call = api->fundGetSpotWallet();
        co_return co_await std::move(call);
    };
    auto silent = HttpUtil::runWithSilentErrors(std::move(read));
    const ApiBaseResponseModel<WalletDetailVO> answer = co_await std::move(silent);
    if (answer.code != 0)
        throw StateError(answer.msg);
    const WalletDetailVO &wallet = answer.data;
    // Compared before the amounts are used, so that another account's funds never size this run's
    // orders. A missing number counts as empty text.
    if (wallet.walletNumber.value_or(QString()) != run->walletNumber)
        throw StateError(QStringLiteral("交易账户身份发生变化"));
    const WalletAccount account = wallet.account(run->coin == 0 ? CoinType::usd : CoinType::usdt);
    const std::optional<Decimal> amount = amountOf(account.amount);
    const std::optional<Decimal> floating = amountOf(account.floatingPnl);
    const std::optional<Decimal> available = amountOf(account.availableBalance);
    // All three amounts are required before either field is written, so cash and equity change
    // together or not at all.
    if (!amount || !floating || !available)
        throw StateError(QStringLiteral("账户资金字段不完整，未下单"));
    run->cash = available;
    // Equity includes open profit and loss: an amount of 1,000 with -50 floating gives 950.
    // Entries in linear margin take their share from it.
    run->equity = *amount + *floating;

    auto reloading = run->accountMonitor.refreshOrders();
    co_await std::move(reloading);
    if (!ordersSettled(*run))
        throw StateError(run->accountMonitor.ordersError().value_or(QStringLiteral("账户订单仍在更新，未下单")));
    // Ownership is rebuilt before the protection checks below, which go through the run's owned
    // positions.
    if (run->recovery) {
        auto restoring = restoreOwned(run);
        co_await std::move(restoring);
    }
    for (const OrderItemDTO &position : run->ownedPositions()) {
        auto verifying = QuantLiveServerProtection::verify(run, position, run->runGeneration, std::nullopt);
        co_await std::move(verifying);
    }
    run->lastSnapshotAt = nowMs();
    // Not awaited: the funds needed for trading were read above, so this reload does not hold up
    // the snapshot.
    startDetached(run->accountMonitor.refreshWallet(), QStringLiteral("live wallet reload"));
}

// Replaces the run's ownership with what recovery finds for the positions now held; anything only
// known in memory is dropped. It needs recovery to be set, which refreshSnapshot tests first.
QCoro::Task<void> restoreOwned(std::shared_ptr<QuantLiveRun> run)
{
    const QuantLiveRecovery recovery = *run->recovery;
    auto restoring = recovery.restore(run->positionsMonitor);
    const QMap<OrderId, QString> owned = co_await std::move(restoring);
    run->ownedOrders.clear();
    run->entryNodes.clear();
    for (auto entry = owned.cbegin(); entry != owned.cend(); ++entry) {
        run->ownedOrders.insert(entry.key());
        run->entryNodes.insert(entry.key(), entry.value());
    }
    // Forgets the confirmed protection of orders no longer owned. It adds none, so a newly
    // restored order counts as unprotected until it is verified.
    run->protectedOrders.intersect(run->ownedOrders);
    syncConfirmedRecords(*run);
}

// Sets the count and the last-order text from the recorded executions. This overwrites the
// increments made after each confirmed order, so the count follows the list's size, and an empty
// list resets it to 0.
void syncConfirmedRecords(QuantLiveRun &run)
{
    const QList<QuantLiveExecutionRecord> executions = run.positionsMonitor.recentExecutions();
    run.confirmedCount = executions.size();
    if (executions.isEmpty()) {
        run.lastOrder = QStringLiteral("—");
        return;
    }
    const QuantLiveExecutionRecord &newest = executions.first();
    const bool closed = newest.state == u"closed";
    // A close shows the closed quantity if there is one; otherwise the order's own quantity is
    // shown, or an empty text.
    const std::optional<Quantity> quantity = closed && newest.item.closeQty ? newest.item.closeQty : newest.item.qty;
    run.lastOrder = (closed ? QStringLiteral("平仓已确认") : QStringLiteral("开仓已确认")) + QStringLiteral(" · ")
                    + idOf(newest.item).text() + QStringLiteral(" · ")
                    + (quantity ? quantity->decimal().toString() : QString());
}

// Entry point for one signal. The symbol is tested before anything is logged or sent, and the side
// counts come from the run's own positions, so other holdings in the account neither block an
// entry nor get closed.
QCoro::Task<void> execute(std::shared_ptr<QuantLiveRun> run, QuantLiveIntent intent, qint64 generation)
{
    if (QuantLiveSettings::text(intent.settings, QStringLiteral("symbol")) != run->ticker)
        throw StateError(QStringLiteral("模型动作包含其他产品，停止交易"));
    const qint64 side = quantLiveSideValue(QuantLiveSettings::text(intent.settings, QStringLiteral("side")));
    run->lastSignal = intent.kind + QStringLiteral(" · ") + quantLiveSideText(side) + QStringLiteral(" · ") + intent.node;
    run->log(QStringLiteral("模型信号"),
             run->name + QStringLiteral(" · ") + run->ticker + QStringLiteral(" · ") + run->lastSignal, true);
    QList<OrderItemDTO> sameSide;
    bool otherSide = false;
    for (const OrderItemDTO &position : run->ownedPositions()) {
        if (sideIs(position, side))
            sameSide.append(position);
        else
            otherSide = true;
    }
    // Any kind other than "exit" is treated as an entry, so callers have to pass nothing else.
    if (intent.kind == u"exit") {
        auto exiting = exitPositions(run, intent, side, sameSide, generation);
        co_await std::move(exiting);
    } else {
        auto opening = openPosition(run, intent, side, otherSide, !sameSide.isEmpty(), generation);
        co_await std::move(opening);
    }
}

// Waits until the account shows the close. The expected rest comes from the position as it was
// before: closing 4 of 10 is confirmed once 6 or fewer remain, or once the order is gone.
QCoro::Task<bool> confirmClose(std::shared_ptr<QuantLiveRun> run, OrderItemDTO position, Decimal piece)
{
    const OrderId orderId = idOf(position);
    const Decimal left = quantityOf(position) - piece;
    for (int attempt = 0; attempt < confirmationAttempts; ++attempt) {
        auto reloading = run->accountMonitor.refreshOrders();
        co_await std::move(reloading);
        if (accountLeft(*run))
            co_return false;
        if (ordersSettled(*run)) {
            const std::optional<OrderItemDTO> held = heldPosition(*run, orderId);
            if (!held || quantityOf(*held) <= left)
                co_return true;
        }
        co_await confirmationPause();
    }
    // False means not seen in time, not that the close failed; exitPositions therefore stops
    // instead of sending it again.
    co_return false;
}

} // namespace QuantLiveOrders

} // namespace tavrin
