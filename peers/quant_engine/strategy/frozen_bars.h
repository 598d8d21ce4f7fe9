#pragma once

#include "quant_engine/arithmetic/series.h"
#include "quant_engine/arithmetic/trailing_values.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

namespace tavrin {

// The bars of a run's frozen main stream, read from its CSV text (the ten
// columns "instrument_id", "timeframe", "open_time", "close_time", "open",
// "high", "low", "close", "volume", "is_closed", every field optionally in
// double quotes, lines ending in LF). Values are exact decimals; times are
// ISO-8601 UTC texts ("2024-01-01T00:00:00Z", milliseconds optional).
class FrozenBars {
public:
    // Throws EngineFailure "invalid_bars" at path + ".N" (N the 1-based CSV
    // record) for a malformed record, or at path for a wrong header.
    static FrozenBars read(QStringView csv, const QString &path);

    qsizetype size() const noexcept { return closeNs.size(); }

    QString instrument;
    std::array<Series, 5> values; // open, high, low, close, volume
    TrailingValues<qint64> openMs;
    TrailingValues<qint64> closeNs;
};

// Milliseconds since the epoch of an ISO-8601 UTC text, or false.
bool parseUtcMs(QStringView text, qint64 &out);

} // namespace tavrin
