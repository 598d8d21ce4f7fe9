#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// The contract check of a bar, compiled for the bar's own fields. A
// backtest checks one bar a step, and the general checker spends most of
// that step walking nodes and looking keys up. When the schema document
// defines "Bar" (and the "Id", "Timestamp" and "Decimal" it refers to)
// exactly as the shipped contract does, this handle reads a bar with the
// usual nine members in their usual order directly: both ids by their
// pattern, both times as calendar timestamps, the four prices as decimal
// texts in the decimal128 domain, the warm-up flag as a boolean, then the
// price order and the interval of the bar's rule.
//
// passes() is true only for a bar the general checker accepts. It is false
// for any other document, any bar of another shape and any bar that breaks
// a rule: the caller then runs the general check, which gives the answer
// and the message. Immutable; may be used from any thread.
class QuantBarContract {
public:
    explicit QuantBarContract(const JsonObject &schema);

    // Whether the document's bar contract is the one this handle reads.
    bool compiled() const noexcept { return compiled_; }
    bool passes(const JsonValue &bar) const;

private:
    bool compiled_ = false;
};

} // namespace tavrin
