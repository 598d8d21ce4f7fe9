#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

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
    // What the check read of a bar that passed, so that its reader need
    // not read the texts again: both instants (as QuantTimestamp::instant
    // gives them) and the four prices as their digits and the count of those
    // after the point ("100.50" is 10050 and 2).
    struct Reading {
        struct Price {
            unsigned __int128 digits = 0;
            int fraction = 0;
        };
        qint64 openTime = 0;
        qint64 closeTime = 0;
        Price open;
        Price high;
        Price low;
        Price close;
    };

    // A calendar timestamp that a passed check read before (mostly the last
    // bar's close time, which the next bar opens at): a bar's time of the
    // very same text storage is that instant, without reading it again
    // (reading is a pure function of the text).
    struct KnownTime {
        QString text;
        qint64 instant = 0;
    };

    explicit QuantBarContract(const JsonObject &schema);

    // Whether the document's bar contract is the one this handle reads.
    bool compiled() const noexcept { return compiled_; }
    bool passes(const JsonValue &bar) const { return read(bar).has_value(); }
    // The reading of a bar that passes; nothing otherwise. known: a time
    // read before, or nullptr.
    std::optional<Reading> read(const JsonValue &bar, const KnownTime *known = nullptr) const;

private:
    bool compiled_ = false;
};

} // namespace tavrin
