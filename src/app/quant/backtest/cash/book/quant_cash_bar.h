#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// A bar as typed values, for callers that make bars themselves (a
// strategy's own bars, a generated market): the cash book checks it by its
// fields and never reads a text of it. Its wire form (toJson) is the
// contract's bar map with these values written as the book stores them:
// each price as its canonical decimal text, each time as its UTC date and
// time to the second with "Z".
struct QuantCashBar {
    QString instrumentId;
    QString timeframe;
    // Microseconds since 1970-01-01T00:00:00Z.
    qint64 openTime = 0;
    qint64 closeTime = 0;
    QuantDecimal open;
    QuantDecimal high;
    QuantDecimal low;
    QuantDecimal close;
    bool warmup = false;

    // The bar map: instrument_id, timeframe, open_time, close_time, open,
    // high, low, close and is_warmup, in that order. A time outside the
    // years 1 to 9999 is written as an empty text (which no contract
    // passes).
    JsonObject toJson() const;

    // Whether the bar, written as toJson writes it, passes the shipped bar
    // contract for certain, given that its instrument and timeframe are
    // texts of the contract's id (the book's configured ones are): whole
    // seconds in the calendar's years 1 to 9999, a bar that closes after
    // it opens, each price positive, below 10^12 with at most 20 digits
    // after the point (so its text is short) and within [low, high].
    // False does not mean the contract fails: such a bar is left to the
    // contract's own check of its map.
    bool passesContract() const;
};

} // namespace tavrin
