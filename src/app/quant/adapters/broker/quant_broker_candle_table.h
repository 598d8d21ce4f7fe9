#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <map>

namespace tavrin {

// The closed bars of one download, keyed by open time, and their CSV text.
// A bar is kept as its CSV line, so that a repeat from an overlapping page
// is compared exactly as it would be written. One text a bar, not one a
// field: a download's two million small blocks, freed on the worker that
// writes the file, left the UI thread's allocator tens of milliseconds of
// merging at its next large allocation.
class QuantBrokerCandleTable {
public:
    static constexpr qsizetype kMaxBars = 200000;

    QuantBrokerCandleTable(QString instrumentId, QString timeframe, qint64 periodMs);

    // Stores the bar that opens at openMs. An identical repeat is allowed;
    // a different bar at the same open time, or one bar too many, throws
    // FormatException.
    void add(qint64 openMs, const Decimal &open, const Decimal &high, const Decimal &low, const Decimal &close,
             const Decimal &volume);

    bool isEmpty() const { return bars_.empty(); }
    // The open time of the earliest bar; the table must not be empty.
    QString firstOpenText() const;

    struct Written {
        QString csv;       // header and bar lines, each ended by LF
        JsonArray sessions; // the maximal runs of back-to-back bars {open, close}
    };
    Written write() const;

private:
    QString instrumentId_;
    QString timeframe_;
    qint64 periodMs_;
    std::map<qint64, QString> bars_;
};

} // namespace tavrin
