/*
 * Applies one operation to a working copy of a cash book and hands the result back as a new state
 * head. The constructor takes the lists from the head and the figures from the audit; setters and
 * appenders then alter the draft's own data and raise a flag for the fields they touch. Changes to
 * live orders or live groups also drop the summed reservations, which reserved() rebuilds at the
 * next read. committed() comes last, because it moves the lists and the last bar out.
 */
#include "app/quant/backtest/cash/book/quant_cash_draft.h"

#include "app/quant/backtest/cash/audit/quant_cash_history_audit.h"
#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/quant/backtest/cash/book/quant_cash_state_head.h"
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"

#include <algorithm>

namespace tavrin {

using K = QuantCashKeys;
using F = QuantCashStateFields;

namespace {

// The state's typed list (none when the state has no such list), in place.
template <typename List>
const List &typedList(const List *list)
{
    // Static because the caller gets a reference, which has to stay valid after the return.
    static const List none;
    return list ? *list : none;
}

} // namespace

// config_, validator_ and stagedRealizedPnl_ are references, so what they refer to must outlive
// the draft. The last bar is held either typed or as a JSON value, never both.
QuantCashDraft::QuantCashDraft(const QuantCashStateHead &f, const QuantCashHistoryAudit &history,
                               const QuantSchemaValidator &validator)
    : config_(*history.rules),
      validator_(validator),
      orders_(typedList(f.orders())),
      fills_(typedList(f.fills())),
      groups_(typedList(f.groups())),
      liveOrders_(history.acceptedOrderRecords),
      liveGroups_(history.activeGroups),
      reserved_(history.reserved),
      cash_(history.replayedCash),
      quantity_(history.replayedQuantity),
      cost_(history.replayedCost),
      realizedPnl_(history.replayedRealizedPnl),
      stagedRealizedPnl_(f.value(F::realizedPnl)),
      barIndex_(f.count(F::barIndex).value_or(0)),
      lastBar_(f.typedLastBar() ? JsonValue() : f.value(F::lastBar)),
      typedLastBar_(f.typedLastBar()),
      lastCloseTime_(f.lastClose()),
      closed_(f.status().isClosed())
{
    // A bar held as a map leaves lastClose_ empty here; lastClosePrice() then reads the price from
    // the map when asked.
    if (const std::shared_ptr<const QuantCashWrittenBar> &typed = typedLastBar_.get())
        lastClose_ = typed->bar().close;
}

// Callable on an rvalue only, since the changed members are moved out of the draft. A field whose
// flag is down keeps what the staged copy of last gives it.
QuantCashStateHead QuantCashDraft::committed(const QuantCashStateHead &last, qint64 revision) &&
{
    // The members this writes anew are not copied first.
    QuantCashStateHead state = last.stagedCopy(barChanged_);
    state.setCount(F::revision, revision);
    if (ordersChanged_)
        state.setOrders(orders_.take());
    if (fillsChanged_)
        state.setFills(fills_.take());
    if (groupsChanged_)
        state.setGroups(groups_.take());
    // One flag covers the three balances because setBalances() replaces them together.
    if (balancesChanged_) {
        state.setBalance(F::cash, std::make_shared<const QuantCashHeldDecimal>(cash_));
        state.setBalance(F::quantity, std::make_shared<const QuantCashHeldDecimal>(quantity_));
        state.setBalance(F::cost, std::make_shared<const QuantCashHeldDecimal>(cost_));
    }
    // The handle is set whenever this flag is, as addRealizedPnl() does both.
    if (realizedChanged_)
        state.setBalance(F::realizedPnl, std::move(realizedPnlHeld_));
    if (barChanged_) {
        state.setCount(F::barIndex, barIndex_);
        if (typedLastBar_.get())
            state.setLastBar(typedLastBar_.take(), std::move(lastCloseTime_));
        else
            state.setLastBar(std::move(lastBar_), std::move(lastCloseTime_));
    }
    // A state that was already closed keeps the finish reason it has.
    if (closed_ && !state.status().isClosed()) {
        state.set(F::closed, true);
        state.set(F::finishReason, finishReason_);
    }
    return state;
}

namespace {

// The record of the live entry at index in records (ordered by index),
// or nullptr.
template <typename Records>
auto liveRecord(Records &records, qsizetype index) -> decltype(records.data())
{
    // The binary search needs records sorted by index. Appending keeps that order, since a new
    // order's index is the list's old size. With indices 2, 5 and 9, a search for 6 stops at 9,
    // which does not match, and gives nullptr.
    const auto found = std::lower_bound(records.begin(), records.end(), index,
                                        [](const auto &record, qsizetype i) { return record.index < i; });
    return found != records.end() && found->index == index ? &*found : nullptr;
}

} // namespace

void QuantCashDraft::setOrder(qsizetype index, QuantCashOrderHandle order)
{
    // Looks through get() first, so replacing an order that is not live leaves the live records
    // shared. The lookup is repeated on change(), because the record to write has to be the
    // draft's own.
    if (liveRecord(liveOrders_.get(), index)) {
        QuantCashOrder *live = liveRecord(liveOrders_.change(), index);
        QuantCashOrder changed = QuantCashOrder::of(index, order);
        // A reread order in the same group keeps its known group position, which spares
        // findGroup() the search by id.
        if (changed.groupId == live->groupId)
            changed.groupIndex = live->groupIndex;
        *live = std::move(changed);
        forgetReservations();
    }
    // The handle is moved only here, after the typed record above has been read from it.
    orders_.change().replace(index, std::move(order));
    ordersChanged_ = true;
}

qsizetype QuantCashDraft::appendOrder(QuantCashOrderHandle order)
{
    // The size before the append is the new order's index: with 4 orders in the list, the new one
    // gets 4.
    const qsizetype index = orders_.get().size();
    liveOrders_.change().push_back(QuantCashOrder::of(index, order));
    forgetReservations();
    orders_.set(orders_.get().appended(std::move(order)));
    ordersChanged_ = true;
    return index;
}

const QuantCashOrder *QuantCashDraft::liveOrder(qsizetype index) const
{
    return liveRecord(liveOrders_.get(), index);
}

std::optional<qsizetype> QuantCashDraft::orderIndex(QStringView orderId) const
{
    // The id only suggests a position. The bound is checked before the list is accessed, and the
    // order found there must carry exactly this id, otherwise the result is empty.
    const std::optional<qsizetype> index = QuantCashOrderRecord::indexOf(orderId);
    const QuantCashOrderList &orders = orders_.get();
    if (!index || *index >= orders.size() || QuantCashOrderValues::text(orders.at(*index).values().orderId) != orderId)
        return std::nullopt;
    return index;
}

void QuantCashDraft::appendFill(QuantCashFill fill)
{
    // Reservations stay as they are, since their sum is taken from orders, groups and the
    // protection rules, not from fills.
    fills_.set(fills_.get().appended(std::make_shared<const QuantCashFillRecord>(std::move(fill))));
    fillsChanged_ = true;
}

void QuantCashDraft::setGroup(qsizetype index, QuantCashGroupHandle group)
{
    // liveGroups_ is ascending, because appendGroup() adds the largest index so far, so a binary
    // search works. Replacing a group that is not live cannot alter the sums, so they are kept.
    if (std::binary_search(liveGroups_.get().begin(), liveGroups_.get().end(), index))
        forgetReservations();
    groups_.change().replace(index, std::move(group));
    groupsChanged_ = true;
}

qsizetype QuantCashDraft::appendGroup(QuantCashGroupHandle group)
{
    const qsizetype index = groups_.get().size();
    liveGroups_.change().push_back(index);
    forgetReservations();
    // The legs of a new group are appended before it.
    const QString &groupId = group->group().groupId;
    // A negative groupIndex marks a leg whose group has not been placed yet. Filling it in here
    // lets findGroup() go straight to the group.
    for (QuantCashOrder &order : liveOrders_.change()) {
        if (order.leg != QuantCashOrder::Leg::none && order.groupIndex < 0 && order.groupId == groupId)
            order.groupIndex = index;
    }
    groups_.set(groups_.get().appended(std::move(group)));
    groupsChanged_ = true;
    return index;
}

const QuantCashGroupRecord *QuantCashDraft::findGroup(const QuantCashOrder &order) const
{
    // Group ids are unique (the audit proves it), so the group found once
    // is the one groupIndex() finds.
    const qsizetype index = order.groupIndex >= 0 ? order.groupIndex : groupIndex(order.groupId).value_or(-1);
    // The known position is used first, and -1 stands for no match, which becomes nullptr.
    return index < 0 ? nullptr : &groups_.get().at(index);
}

std::optional<qsizetype> QuantCashDraft::groupIndex(QStringView groupId) const
{
    // Group ids are unique (the audit proves it); live groups are the
    // recent ones, so the search runs from the end.
    const QuantCashGroups &groups = groups_.get();
    for (qsizetype i = groups.size() - 1; i >= 0; --i) {
        if (groups.at(i).group().groupId == groupId)
            return i;
    }
    return std::nullopt;
}

void QuantCashDraft::setBalances(const QuantDecimal &cash, const QuantDecimal &quantity, const QuantDecimal &cost)
{
    cash_ = cash;
    quantity_ = quantity;
    cost_ = cost;
    balancesChanged_ = true;
}

void QuantCashDraft::addRealizedPnl(const QuantDecimal &amount)
{
    // The decimal carries the running total and the handle holds its latest value for figures()
    // and committed(). Starting from 10, adding 2.5 and then -1 leaves 11.5 in both.
    realizedPnl_ = realizedPnl_ + amount;
    realizedPnlHeld_ = std::make_shared<const QuantCashHeldDecimal>(realizedPnl_);
    realizedChanged_ = true;
}

void QuantCashDraft::forgetReservations() noexcept
{
    reserved_.reset();
}

const QuantCashReserved &QuantCashDraft::reserved() const
{
    // Summed at most once between two changes, however many getters ask. The returned reference
    // points into this cache, so it must not be kept across a call that changes an order or group.
    if (!reserved_)
        reserved_ = QuantCashReserved::of(liveOrders_.get(), groups_.get(), liveGroups_.get(), config_.protection());
    return *reserved_;
}

QuantDecimal QuantCashDraft::reservedCash() const
{
    return reserved().cash;
}

QuantDecimal QuantCashDraft::reservedQuantity() const
{
    return reserved().quantity;
}

void QuantCashDraft::advanceBar(const JsonObject &bar, const JsonValue &closeText, const QuantDecimal &close,
                                std::optional<QuantBarContract::KnownTime> closeTime)
{
    lastCloseTime_ = std::move(closeTime);
    ++barIndex_;
    lastBar_ = bar;
    // Clearing the typed bar matters, because lastBar(), lastBarWarmup() and committed() look at
    // it before the map.
    typedLastBar_.set(nullptr);
    lastCloseText_ = closeText;
    lastClose_ = close;
    barChanged_ = true;
}

void QuantCashDraft::advanceBar(std::shared_ptr<const QuantCashWrittenBar> bar)
{
    // Its close time as its fields give it: no text of it is kept for the
    // next bar's check to match.
    lastCloseTime_ = QuantBarContract::KnownTime{QString(), bar->bar().closeTime};
    ++barIndex_;
    lastBar_ = JsonValue();
    // No close text is kept for a typed bar; figures() passes the bar itself along instead.
    lastCloseText_.reset();
    lastClose_ = bar->bar().close;
    // Moved last, since the lines above still read from bar.
    typedLastBar_.set(std::move(bar));
    barChanged_ = true;
}

const JsonValue &QuantCashDraft::lastBar() const
{
    return typedLastBar_.get() ? typedLastBar_.get()->json() : lastBar_;
}

QuantDecimal QuantCashDraft::lastClosePrice() const
{
    // lastClose_ is empty only while the last bar is the map the draft started with, as both forms
    // of advanceBar() set it. Without a last bar there is no object to read, hence the
    // precondition.
    return lastClose_ ? *lastClose_ : QuantCashJson::d(lastBar_.asObject(), K::close);
}

bool QuantCashDraft::lastBarWarmup() const
{
    if (const std::shared_ptr<const QuantCashWrittenBar> &typed = typedLastBar_.get())
        return typed->bar().warmup;
    // Reached only when the bar is not typed; with no last bar at all the answer is false.
    return lastBar_.isObject() && lastBar_.asObject().value(K::isWarmup).toBool();
}

void QuantCashDraft::close(const QString &reason)
{
    // Nothing reaches the state until committed(). A second call in the same operation replaces
    // the reason.
    closed_ = true;
    finishReason_ = reason;
}

// Realized PnL is the staged value until addRealizedPnl() has run. The last close is the text
// given to advanceBar(), else the close member of the starting map, else null, as it is for a
// typed bar.
QuantCashFigures QuantCashDraft::figures() const
{
    const QuantCashReserved &reservations = reserved();
    // Each member made in place: no value is made empty and then assigned.
    return {.cash = cash_,
            .quantity = quantity_,
            .cost = cost_,
            .reservedCash = reservations.cash,
            .reservedQuantity = reservations.quantity,
            .realizedPnl = realizedPnlHeld_ ? realizedPnlHeld_->json() : stagedRealizedPnl_,
            .instrumentId = config_.instrumentId,
            .lastClose = lastCloseText_       ? *lastCloseText_
                         : lastBar_.isObject() ? lastBar_.asObject().value(K::close)
                                               : JsonValue(),
            .lastCloseValue = lastClose_,
            .typedLastBar = typedLastBar_.get()};
}

} // namespace tavrin
