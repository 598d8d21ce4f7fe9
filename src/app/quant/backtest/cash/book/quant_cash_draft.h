#pragma once

#include "app/quant/backtest/cash/book/quant_cash_fills.h"
#include "app/quant/backtest/cash/book/quant_cash_held_decimal.h"
#include "app/quant/backtest/cash/book/quant_cash_order.h"
#include "app/quant/backtest/cash/book/quant_cash_reserved.h"
#include "app/quant/backtest/cash/book/quant_cash_shared_records.h"
#include "app/quant/backtest/cash/book/quant_cash_views.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection_group.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/contracts/quant_bar_contract.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class QuantCashConfig;
class QuantSchemaValidator;
struct QuantCashHistoryAudit;
class QuantCashStateHead;
class QuantCashWrittenBar;

// The state of a staged cash book while one operation is applied to it.
// The lists and figures that operations change are taken out of the state
// map once and written back by commit(), so that each list is copied at
// most once per operation (when it first changes) and records that do not
// change stay shared with the book the stage came from. Balances go back
// as decimals: their texts are written only when read.
//
// Only orders that may still be accepted are visited: the book's last
// audit proved every other order finished, frozen and free of
// reservations, so sums over the live orders equal the sums over all.
// The live orders are also held as typed records, read once when they are
// made or changed, which is what a bar reads, and so are all groups; only
// the live groups are visited, every other group is proved inactive, so
// no leg of it is live.
// The balances start as the audit's replayed ones, which it proved equal
// to the state's texts, so they are not read from text again.
class QuantCashDraft {
public:
    // state passed the audit that gave history.
    QuantCashDraft(const QuantCashStateHead &state, const QuantCashHistoryAudit &history,
                   const QuantSchemaValidator &validator);

    // The head of the staged state: state's members with every changed
    // field written in, the last bar moved there (the draft has no last
    // bar after it), at revision.
    QuantCashStateHead committed(const QuantCashStateHead &state, qint64 revision) &&;

    const QuantCashConfig &config() const noexcept { return config_; }
    const QuantSchemaValidator &validator() const noexcept { return validator_; }

    // Orders by index (position - 1).
    qsizetype orderCount() const noexcept { return orders_.get().size(); }
    // An order's record, valid until the order is set again.
    const QuantCashOrderRecord &order(qsizetype index) const { return orders_.get().at(index); }
    const QuantCashOrderHandle &orderHandle(qsizetype index) const { return orders_.get().handle(index); }
    void setOrder(qsizetype index, QuantCashOrderHandle order);
    // Appends and returns the index.
    qsizetype appendOrder(QuantCashOrderHandle order);
    // The orders that may be accepted, in their order, as typed records:
    // an appended order comes last, and a record keeps its position
    // through the operation (a change reads it again in its place).
    qsizetype liveOrderCount() const noexcept { return qsizetype(liveOrders_.get().size()); }
    const QuantCashOrder &liveOrderAt(qsizetype position) const { return liveOrders_.get()[std::size_t(position)]; }
    // The typed record of the order at index while it is live, else
    // nullptr.
    const QuantCashOrder *liveOrder(qsizetype index) const;
    // The index of "order:<n>", if the book has it.
    std::optional<qsizetype> orderIndex(QStringView orderId) const;
    const QuantCashOrderList &orders() const noexcept { return orders_.get(); }

    const QuantCashFills &fills() const noexcept { return fills_.get(); }
    void appendFill(QuantCashFill fill);

    qsizetype groupCount() const noexcept { return groups_.get().size(); }
    // A group's record, valid until the group is set again.
    const QuantCashGroupRecord &group(qsizetype index) const { return groups_.get().at(index); }
    void setGroup(qsizetype index, QuantCashGroupHandle group);
    qsizetype appendGroup(QuantCashGroupHandle group);
    // The index of the group with that id, if any.
    std::optional<qsizetype> groupIndex(QStringView groupId) const;
    // The group of an order (by its groupId), or nullptr; valid until the
    // group is set again.
    const QuantCashGroupRecord *findGroup(const QuantCashOrder &order) const;
    const QuantCashGroups &groups() const noexcept { return groups_.get(); }

    const QuantDecimal &cash() const noexcept { return cash_; }
    const QuantDecimal &quantity() const noexcept { return quantity_; }
    const QuantDecimal &cost() const noexcept { return cost_; }
    void setBalances(const QuantDecimal &cash, const QuantDecimal &quantity, const QuantDecimal &cost);
    void addRealizedPnl(const QuantDecimal &amount);

    // The reservations of the live orders (and groups), as the history's
    // audit summed them until an operation changes a record.
    QuantDecimal reservedCash() const;
    QuantDecimal reservedQuantity() const;

    qint64 barIndex() const noexcept { return barIndex_; }
    // The last bar's map, or null (a typed last bar's is written here).
    const JsonValue &lastBar() const;
    bool hasLastBar() const noexcept { return typedLastBar_.get() || lastBar_.isObject(); }
    bool lastBarWarmup() const;
    // The last bar's close price (the draft has a last bar), read once.
    QuantDecimal lastClosePrice() const;
    // The last bar's close time as its contract check read it, if known.
    const QuantBarContract::KnownTime *lastCloseTime() const noexcept
    {
        return lastCloseTime_ ? &*lastCloseTime_ : nullptr;
    }
    // closeText: the bar's close member; close: its price, as read;
    // closeTime: its close time, as its contract check read it (if it did).
    void advanceBar(const JsonObject &bar, const JsonValue &closeText, const QuantDecimal &close,
                    std::optional<QuantBarContract::KnownTime> closeTime);
    // The same of a typed bar that passed its contract by its fields.
    void advanceBar(std::shared_ptr<const QuantCashWrittenBar> bar);
    bool closed() const noexcept { return closed_; }
    void close(const QString &reason);

    // The bar that passed the contract check during this operation.
    const JsonObject &validatedBar() const noexcept { return validatedBar_; }
    void setValidatedBar(const JsonObject &bar) { validatedBar_ = bar; }

    QuantCashFigures figures() const;

private:
    const QuantCashConfig &config_;
    const QuantSchemaValidator &validator_;
    // The state's lists and realized text, shared with the staged book's
    // until changed.
    QuantCashShared<QuantCashOrderList> orders_;
    QuantCashShared<QuantCashFills> fills_;
    QuantCashShared<QuantCashGroups> groups_;
    QuantCashSharedRecords<QuantCashOrder> liveOrders_; // by index
    // The indices of the groups that may be active, in their order.
    QuantCashSharedRecords<qsizetype> liveGroups_;
    // Of the live records; nothing after a change until it is summed again.
    mutable std::optional<QuantCashReserved> reserved_;
    QuantDecimal cash_;
    QuantDecimal quantity_;
    QuantDecimal cost_;
    QuantDecimal realizedPnl_;
    // The staged state's realized PnL text, the draft's until an
    // operation changes it (then held here).
    const JsonValue &stagedRealizedPnl_;
    QuantCashHeldDecimalHandle realizedPnlHeld_;
    qint64 barIndex_ = 0;
    JsonValue lastBar_; // null when the last bar is typed
    QuantCashShared<std::shared_ptr<const QuantCashWrittenBar>> typedLastBar_;
    std::optional<JsonValue> lastCloseText_; // of lastBar_, once found
    std::optional<QuantDecimal> lastClose_; // of lastBar_, once read
    std::optional<QuantBarContract::KnownTime> lastCloseTime_; // of lastBar_, when its check read it
    bool closed_ = false;
    QString finishReason_;
    JsonObject validatedBar_;
    void forgetReservations() noexcept;
    const QuantCashReserved &reserved() const;

    bool ordersChanged_ = false;
    bool fillsChanged_ = false;
    bool groupsChanged_ = false;
    bool balancesChanged_ = false;
    bool realizedChanged_ = false;
    bool barChanged_ = false;
};

} // namespace tavrin
