#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

struct DemoInstrument;

// A candle period of the demo venue with its bars in UTC: intraday bars
// counted from the epoch, days from midnight, weeks from Monday, months and
// years from their first day.
class DemoBarPeriod {
public:
    // The period of a wire interval ("1m", "1h", "1d", ... and "rt" for one
    // minute), or nothing for an unknown one.
    static std::optional<DemoBarPeriod> of(const QString &interval);

    // The open time of the bar that holds time.
    qint64 startOf(qint64 time) const;
    // The open time of the bar before the one that opens at start.
    qint64 previous(qint64 start) const;

private:
    enum class Unit { fixed, month, year };
    DemoBarPeriod(Unit unit, qint64 lengthMs, qint64 originMs) : unit_(unit), lengthMs_(lengthMs), originMs_(originMs) {}

    Unit unit_;
    qint64 lengthMs_; // fixed bars only
    qint64 originMs_; // where fixed bars are counted from
};

// Candles of a demo instrument, made up deterministically: a candle's
// prices depend only on the instrument and its open time, so paging back
// and fetching a candle again give the same candle. The candle of the
// current period closes at the instrument's bid, so it moves with the walk.
class DemoCandles {
public:
    // The newest `limit` candles (KlineResponseDTO) that open at or before
    // untilMs and nowMs, oldest first.
    static JsonArray candles(const DemoInstrument &instrument, const DemoBarPeriod &period, qint64 untilMs,
                             qint64 nowMs, qint64 limit);
};

} // namespace tavrin
