#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

struct DemoInstrument;

// Candles of a demo instrument, made up deterministically: a candle's
// prices depend only on the instrument and its open time, so paging back
// and fetching a candle again give the same candle. The candle of the
// current period closes at the instrument's bid.
class DemoCandles {
public:
    // The length of a period ("1m", "1h", "1d", ... and "rt" for one
    // minute) in milliseconds, or nothing for an unknown period.
    static std::optional<qint64> periodMs(const QString &interval);

    // The newest `limit` candles (KlineResponseDTO) that open at or before
    // untilMs, oldest first.
    static JsonArray candles(const DemoInstrument &instrument, qint64 periodMs, qint64 untilMs,
                             qint64 nowMs, qint64 limit);
};

} // namespace tavrin
