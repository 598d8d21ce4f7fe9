#pragma once

#include "app/quant/backtest/cash/audit/quant_cash_history_audit.h"
#include "app/utils/json/json_value.h"

#include <memory>

namespace tavrin {

class QuantCashStateHead;
class QuantCashStateImage;
class QuantSchemaValidator;

// The state audit of a cash book: proves that a state is one the book's
// own operations could have produced (metadata, bar binding, balances and
// reservations, every fill's arithmetic replayed, every order's ownership
// and reservation, the protection groups, the account and position
// contracts). A broken invariant throws StateError with its message, a
// contract check QuantContractViolation.
//
// With the history of the book's last audit, fills and finished orders
// already audited are compared by storage identity and only what was added
// is replayed and checked.
class QuantCashAudit {
public:
    // Audits state; returns the history to keep (history itself when
    // nothing was added). memo takes the values whose contract checks
    // passed.
    static std::shared_ptr<const QuantCashHistoryAudit>
    check(const JsonObject &state, const QuantSchemaValidator &validator,
          const std::shared_ptr<const QuantCashHistoryAudit> &history, QuantCashAuditMemo &memo);
    // The full audit of a state the book holds (every step, whatever moved),
    // read from its head: its map is not written (the history holds the
    // image, whose map is written when someone reads it).
    static std::shared_ptr<const QuantCashHistoryAudit>
    check(const std::shared_ptr<const QuantCashStateImage> &state, const QuantSchemaValidator &validator,
          const std::shared_ptr<const QuantCashHistoryAudit> &history, QuantCashAuditMemo &memo);

    // Whether state passes as the audited state of history moved by bars
    // only (as check() finds, without writing the state's map): every
    // member but the revision, the bar index and the last bar the same as
    // the audited ones, and those three as a bar step writes them. When it
    // does not, check() decides.
    static bool checkBarMove(const QuantCashStateHead &state, const QuantCashHistoryAudit &history,
                             const QuantSchemaValidator &validator, QuantCashAuditMemo &memo);
};

} // namespace tavrin
