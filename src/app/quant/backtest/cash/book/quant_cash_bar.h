#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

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

    // The bar whose map (toJson) is exactly map: the same nine members in
    // the same order, each text as toJson writes it (a price in its
    // canonical decimal text of at most 18 digits, not negative; a time
    // as YYYY-MM-DDTHH:MM:SSZ). Nothing for any other map, such as one
    // whose prices carry trailing zeros ("100.50"): staged typed, its own
    // texts would not be the stored last bar.
    static std::optional<QuantCashBar> ofMap(const JsonObject &map);
    // The bar of a map that ofMap reads, or of one whose prices also end
    // in zeros after the point ("100.50"). Its map is then not toJson's: a
    // book stages it with the map kept as given (QuantCashWrittenBar), so
    // that the stored last bar and mark price are the given texts.
    static std::optional<QuantCashBar> ofGivenMap(const JsonObject &map);

    // A time text that a bar map held, and the instant it was read as.
    struct KnownTime {
        QString text;
        qint64 instant = 0;
    };
    // The same, where an open time whose text is lastClose's (a feed's bar
    // opens where the last one closed) is its instant, not read again.
    static std::optional<QuantCashBar> ofGivenMap(const JsonObject &map, const KnownTime &lastClose);

    // A map ofGivenMap read before (a feed's last bar), with what it read
    // of its close time and close price.
    struct LastMap {
        const JsonObject &map;
        qint64 closeTime = 0;
        const QuantDecimal &close;
    };
    // The same as ofGivenMap(map), where what map repeats of last is not
    // read again: keys of the same storage as last's, an open time and an
    // open price of last's close texts, a close time on last's close day.
    static std::optional<QuantCashBar> ofGivenMap(const JsonObject &map, const LastMap &last);
};

} // namespace tavrin
