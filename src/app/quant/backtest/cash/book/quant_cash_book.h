#pragma once

#include "app/quant/backtest/cash/audit/quant_cash_history_audit.h"
#include "app/quant/backtest/cash/book/quant_cash_stage_record.h"
#include "app/quant/backtest/cash/book/quant_cash_state_digest.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class QuantCashStateHead;
class QuantCashStateImage;
class QuantCashDraft;
class QuantSchemaValidator;
struct QuantCashBar;
struct QuantCashFigures;
struct QuantCashStage;

// The deterministic, long-only cash account and order book of local
// backtests, in three models told apart by the state's format: market
// orders only ("tavrin.quant.cash-market/1"), market and limit orders
// ("tavrin.quant.cash-limit/1"), and those with stop-loss and take-profit
// protection groups ("tavrin.quant.cash-protection/1").
//
// The state is the JSON map of decimal texts that the journal stores,
// advanced one operation at a time; inside, its members are held as
// values (QuantCashStateImage) and the map is written only when read. A
// book never changes: stage() applies an operation to a copy, audits the
// copy and hands it back with the staged record; the caller adopts it or
// drops it. The book never holds a state it has
// not proved: create(), restore() and every stage end with the state
// audit. Audited history (configuration, fills, finished orders) is shared
// by storage between a book and its copies and compared by identity.
//
// Refusals are QuantBookFailure (with a code), contract breaches
// QuantContractViolation, broken invariants StateError, bad decimal text
// FormatException. A book is a plain single-threaded value.
class QuantCashBook {
public:
    // A new book for a configuration (run_id, instrument, timeframe,
    // initial_cash, buy_fee_rate, sell_fee_rate, minimum_fee,
    // slippage_bps, optional model_version).
    static QuantCashBook create(const JsonObject &config, const QuantSchemaValidator &validator);
    // A book over a stored state, checked and fully audited.
    static QuantCashBook restore(const JsonObject &state, const QuantSchemaValidator &validator);

    // Applies an operation ({action: "bar" | "submit" | "cancel" |
    // "finish" | "exit_protected", ...}) to a copy of this book; returns
    // the audited copy and the staged record {operation, result, steps,
    // state}. This book does not change. A bar operation {action, bar}
    // whose bar reads as a typed bar (QuantCashBar::ofGivenMap) is staged
    // as that typed bar with its map kept, with the same book, record and
    // refusals.
    QuantCashStage stage(const JsonObject &operation) const;
    // The same of the operation {action: "bar", bar: bar.toJson()}, with
    // the same book, record and refusals; a bar of the book's instrument
    // and timeframe that passes its contract by its fields
    // (QuantCashBar::passesContract) has no text of it read again.
    QuantCashStage stage(const QuantCashBar &bar) const;

    const JsonObject &state() const;
    // The state's members as values (for writers that take them without
    // the map).
    const QuantCashStateHead &stateHead() const noexcept;
    // A copy of the state that the caller may change.
    JsonObject snapshot() const;
    // SHA-256 of the canonical JSON of the whole state.
    QString stateDigest() const;
    // That canonical JSON in pieces, for a digest taken later or elsewhere
    // (stateText().digest() == stateDigest()).
    QuantCashStateText stateText() const;

    // {cash, reserved_cash, available_cash, position_quantity,
    // position_cost, realized_pnl}
    JsonObject account() const;
    // {instrument_id, quantity, available_quantity, reserved_quantity, cost}
    JsonObject position() const;
    // {account, position, mark_price, market_value, equity, unrealized_pnl}
    JsonObject valuation() const;

    QuantDecimal cash() const;
    QuantDecimal quantity() const;
    QuantDecimal cost() const;
    QuantDecimal reservedCash() const;
    QuantDecimal reservedQuantity() const;

    // A JSON text read as a decimal (anything but a text fails).
    static QuantDecimal d(const JsonValue &value);
    static constexpr QuantDecimal z{};

    // What the last audit of this book proved.
    const std::shared_ptr<const QuantCashHistoryAudit> &historyAudit() const noexcept { return history_; }

private:
    struct Lineage;
    QuantCashBook(const JsonObject &state, std::shared_ptr<Lineage> lineage);

    void check();
    // The audit of the state in full (over its head), for a state that
    // moved more than a bar's members (or has no audited history yet).
    void auditInFull();
    // The stage of operation (as its record holds it), applied to the
    // draft by apply(draft, steps, operation).
    template <typename Operation, typename Apply>
    QuantCashStage staged(Operation operation, Apply &&apply) const;
    QuantCashStage stagedMap(const JsonObject &operation) const;
    // The stage of the operation {action: "bar", bar: bar.toJson()}, for a
    // bar the book does not take by its fields.
    QuantCashStage stagedAsMap(const QuantCashBar &bar) const;
    // QuantCashBar::ofGivenMap(bar), told this book's last close time.
    std::optional<QuantCashBar> readGivenBar(const JsonObject &bar) const;
    // Whether a typed bar passes its contract by its fields for this book.
    bool takesByFields(const QuantCashBar &bar) const;
    // given: the map the bar was read from, kept as its stored map.
    QuantCashStage stagedByFields(const QuantCashBar &bar, const JsonObject *given = nullptr) const;
    QuantCashFigures figures() const;
    static std::shared_ptr<Lineage> startLineage(const QuantSchemaValidator &validator);

    // Shared with the books copied from this one and the records of the
    // stages that made them.
    std::shared_ptr<const QuantCashStateImage> state_;
    std::shared_ptr<const QuantCashHistoryAudit> history_;
    // Shared with the books staged from this one (one handle for all of
    // it, as each stage copies the book): the validator, the audit's memo
    // and the digest's kept text.
    std::shared_ptr<Lineage> lineage_;
};

// A staged operation: the audited copy of the book and the record
// {operation, result, steps, state} that the caller journals.
struct QuantCashStage {
    QuantCashBook book;
    QuantCashStageRecord record;
};

} // namespace tavrin
