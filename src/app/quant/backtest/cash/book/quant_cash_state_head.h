#pragma once

#include "app/quant/backtest/cash/book/quant_cash_config_record.h"
#include "app/quant/backtest/cash/book/quant_cash_fills.h"
#include "app/quant/backtest/cash/book/quant_cash_held_count.h"
#include "app/quant/backtest/cash/book/quant_cash_held_decimal.h"
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/quant/backtest/cash/book/quant_cash_state_status.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection_group.h"
#include "app/quant/contracts/quant_bar_contract.h"
#include "app/utils/json/json_value.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace tavrin {

class QuantCashWrittenBar;

// The top-level members of a cash book's state held as values, each as the
// state holds it (its lists and maps share their storage with the state's).
// A stage changes a few of them and hands the rest on untouched; the map
// itself is written only when someone reads it (see QuantCashStateImage).
//
// Most stages are bars that fill nothing and move only the revision, the
// bar index and the last bar: those three are held apart, and the other
// members are one block shared by every head that did not change them
// (sharesSettledMembers() tells such heads apart without a look at them).
// A stage sets the revision and the bar index as integers (count()); their
// JSON numbers are written only when a writer of the stored form reads
// them (value()).
class QuantCashStateHead {
public:
    using Field = QuantCashStateFields::Field;

    QuantCashStateHead() = default;
    // The members of state, found in one pass. Its fills are read as
    // records, those that are the very storage of known's at their place
    // taken as known's (and so its groups and orders); a balance whose
    // text is the very one known's held balance wrote is held as known's,
    // and a configuration that is the very map of known's record has that
    // record.
    explicit QuantCashStateHead(const JsonObject &state, const QuantCashStateHead *known = nullptr);

    // The member's value, or nullptr when the state lacks it.
    const JsonValue *find(Field field) const { return has(field) ? &value(field) : nullptr; }
    // The member's value, or null when the state lacks it (a typed last
    // bar's map is written at its first read).
    const JsonValue &value(Field field) const
    {
        if (field == Field::lastBar && typedLastBar_)
            return writtenLastBar();
        if (heldAsCount(field))
            return counts_[std::size_t(movedSlot(field))].json();
        if (movedByBar(field))
            return moved_[std::size_t(movedSlot(field))];
        if (!settled_)
            return null();
        if ((settled_->typed >> field) & 1u)
            return typedValue(field);
        return settled_->values[std::size_t(field)];
    }
    // A balance (cash, quantity, cost, realized PnL) as the decimal a
    // stage set, else nullptr (the state's member is its stored text).
    const QuantDecimal *balance(Field field) const noexcept
    {
        const QuantCashHeldDecimal *held = heldBalance(field);
        return held ? &held->value() : nullptr;
    }
    // Sets a balance as held.
    void setBalance(Field field, QuantCashHeldDecimalHandle value);
    // The fills as records, when the state's member is a list (else
    // nullptr); value(Field::fills) is their stored list.
    const QuantCashFills *fills() const noexcept
    {
        return settled_ && ((settled_->typed >> Field::fills) & 1u) ? &settled_->fills : nullptr;
    }
    void setFills(QuantCashFills fills);
    // The same of the protection groups.
    const QuantCashGroups *groups() const noexcept
    {
        return settled_ && ((settled_->typed >> Field::groups) & 1u) ? &settled_->groups : nullptr;
    }
    void setGroups(QuantCashGroups groups);
    // The same of the orders.
    const QuantCashOrderList *orders() const noexcept
    {
        return settled_ && ((settled_->typed >> Field::orders) & 1u) ? &settled_->orders : nullptr;
    }
    void setOrders(QuantCashOrderList orders);
    // The record of the configuration, when the head has one (a head read
    // from a map has it only from known; the audit gives the one it read).
    const QuantCashConfigHandle &config() const noexcept
    {
        static const QuantCashConfigHandle none;
        return settled_ ? settled_->config : none;
    }
    // Holds record as the reading of the configuration member (which is
    // not changed: no change is noted).
    void holdConfig(QuantCashConfigHandle record);
    // The format, closed flag and finish reason as read when they were
    // set.
    const QuantCashStateStatus &status() const noexcept
    {
        static const QuantCashStateStatus none;
        return settled_ ? settled_->status : none;
    }
    // How many members of the map the head was read from are no field of
    // the state, or a field's second occurrence (0 for a head the book's
    // stages made: they set fields only).
    qsizetype strayMembers() const noexcept { return settled_ ? settled_->strays : 0; }
    // Whether the last bar is null (also when the state lacks it).
    bool lastBarIsNull() const noexcept
    {
        return !typedLastBar_ && (!has(Field::lastBar) || moved_[std::size_t(movedSlot(Field::lastBar))].isNull());
    }
    bool has(Field field) const noexcept
    {
        if (movedByBar(field))
            return (movedPresent_ >> movedSlot(field)) & 1u;
        return settled_ && ((settled_->present >> field) & 1u);
    }
    void set(Field field, JsonValue value);
    // The same of the revision or the bar index (the integers every bar
    // moves), held as the integer.
    void setCount(Field field, qint64 count);
    // The revision or the bar index as an integer: the one a stage set, or
    // the state's member when it is a JSON integer that fits 64 bits; else
    // nothing (also when the state lacks it).
    std::optional<qint64> count(Field field) const;
    // The revision or the bar index when a stage set it as an integer
    // (its JSON value is then that integer's digits), else nothing.
    std::optional<qint64> heldCount(Field field) const noexcept
    {
        if (!heldAsCount(field))
            return std::nullopt;
        return counts_[std::size_t(movedSlot(field))].count();
    }

    // Whether field is one of the three a bar moves.
    static bool movedByBar(Field field) noexcept
    {
        return field == Field::revision || field == Field::barIndex || field == Field::lastBar;
    }
    // Whether every member but those three is the very value of other's
    // (both heads hold one block of them).
    bool sharesSettledMembers(const QuantCashStateHead &other) const noexcept
    {
        return settled_ && settled_ == other.settled_;
    }

    // The last bar's close time as its contract check read it, when this
    // head's last bar is one a stage checked (not kept in the state's map).
    const std::optional<QuantBarContract::KnownTime> &lastClose() const noexcept { return lastClose_; }
    // Sets the last bar with the close time its check read.
    void setLastBar(JsonValue bar, std::optional<QuantBarContract::KnownTime> close);
    // The same of a typed bar that passed its contract by its fields.
    void setLastBar(std::shared_ptr<const QuantCashWrittenBar> bar, std::optional<QuantBarContract::KnownTime> close);
    // The last bar when it is such a typed bar, else nullptr.
    const std::shared_ptr<const QuantCashWrittenBar> &typedLastBar() const noexcept { return typedLastBar_; }

    // The start of the head a stage makes of this one: every member shared
    // with this head but the revision, which the stage sets, and, when
    // barMoves, the bar index and the last bar, which it sets too; no
    // change noted yet.
    QuantCashStateHead stagedCopy(bool barMoves) const;

    // layout with every member of this head written in: in its place when
    // layout has the key, else appended (as JsonObject::insert would).
    JsonObject writtenInto(const JsonObject &layout) const;
    // The same of the members set since the last forgetChanges(), into a
    // layout that holds every other member of this head.
    JsonObject changesWrittenInto(JsonObject layout) const;
    void forgetChanges() noexcept { changed_ = 0; }

private:
    struct Members {
        std::array<JsonValue, QuantCashStateFields::count> values{};
        std::uint32_t present = 0;
        // The fills when the state's member is a list (values[fills] is
        // then not read).
        QuantCashFills fills;
        QuantCashGroups groups; // the same of the groups
        QuantCashOrderList orders; // and of the orders
        // The reading of values[config], when known (it is not typed: the
        // member is its stored map).
        QuantCashConfigHandle config;
        // The reading of values[format], values[closed] and
        // values[finishReason].
        QuantCashStateStatus status;
        qsizetype strays = 0;
        // The balances a stage set, by balanceSlot (values[field] is then
        // not read).
        std::array<QuantCashHeldDecimalHandle, 4> balances{};
        std::uint32_t typed = 0; // by field: the typed lists, the held balances
    };
    // The stored form of a member held typed.
    const JsonValue &typedValue(Field field) const
    {
        if (field == Field::fills)
            return settled_->fills.json();
        if (field == Field::groups)
            return settled_->groups.json();
        if (field == Field::orders)
            return settled_->orders.json();
        return settled_->balances[std::size_t(balanceSlot(field))]->json();
    }
    static int balanceSlot(Field field) noexcept
    {
        return field == Field::cash ? 0 : field == Field::quantity ? 1 : field == Field::cost ? 2
               : field == Field::realizedPnl                        ? 3
                                                                    : -1;
    }
    const QuantCashHeldDecimal *heldBalance(Field field) const noexcept
    {
        const int slot = balanceSlot(field);
        return slot >= 0 && settled_ ? settled_->balances[std::size_t(slot)].get() : nullptr;
    }
    Members &changedMembers();
    // The members to change, field noted as changed and held typed (the
    // caller sets the typed value).
    Members &typedMembers(Field field);
    static const JsonValue &null() noexcept;
    const JsonValue &writtenLastBar() const;
    static int movedSlot(Field field) noexcept { return field == Field::revision ? 0 : field == Field::barIndex ? 1 : 2; }
    bool heldAsCount(Field field) const noexcept
    {
        return (field == Field::revision || field == Field::barIndex) && ((heldCounts_ >> movedSlot(field)) & 1u);
    }

    std::shared_ptr<Members> settled_; // never changed while shared
    std::array<JsonValue, 3> moved_{};
    std::uint32_t movedPresent_ = 0;
    // The revision and the bar index when a stage set them (by slot, as
    // the bits of heldCounts_ tell); moved_'s slot is then not read.
    std::array<QuantCashHeldCount, 2> counts_{};
    std::uint32_t heldCounts_ = 0;
    std::optional<QuantBarContract::KnownTime> lastClose_;
    std::shared_ptr<const QuantCashWrittenBar> typedLastBar_;
    std::uint32_t changed_ = 0; // by field, since forgetChanges()
};

} // namespace tavrin
