#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/contracts/quant_bar_contract.h"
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
    // passes). known: a time read before (mostly the last bar's close,
    // which this bar opens at), whose text a time of its instant takes
    // when it is the very text this would write; the map is the same.
    JsonObject toJson(const QuantBarContract::KnownTime *known = nullptr) const;

    // Whether written, this bar's toJson(), passes the shipped bar contract
    // for certain, given that its instrument and timeframe are texts of the
    // contract's id (the book's configured ones are): whole seconds in the
    // calendar's years, a bar that closes after it opens, positive prices
    // of at most 34 characters, each within [low, high]. False does not
    // mean the contract fails: such a bar is left to the contract's own
    // check of its map.
    bool passesContract(const JsonObject &written) const;
};

} // namespace tavrin
