/*
 * Passes a growing series from its recording thread to a writing thread through one atomic count.
 * The release store in handOver pairs with the acquire reads in write, so the writer sees every
 * row below the count it loads.
 */
#include "quant_engine/strategy/series_hand_over.h"

#include "quant_engine/strategy/report_columns.h"

namespace tavrin {

void SeriesHandOver::handOver(qint64 value)
{
    handed_.store(value, std::memory_order_release);
    handed_.notify_all();
}

void SeriesHandOver::recorded(qint64 row)
{
    if (over_)
        return;
    Int128 value = 0;
    if (row != recorded_ || !series_.small(row, value)) {
        over_ = true;
        handOver(kStopped);
        return;
    }
    recorded_ = row + 1;
    if (recorded_ % kStep == 0)
        handOver(recorded_);
}

void SeriesHandOver::end()
{
    if (over_)
        return;
    over_ = true;
    // The flag sits above the row count in one value, so the last rows and the end arrive
    // together: 5000 rows hand over 4096, then 5000 with the flag.
    handOver(recorded_ | kEnded);
}

SeriesHandOver::Text SeriesHandOver::write() const
{
    Text out;
    qint64 written = 0;
    for (;;) {
        const qint64 seen = handed_.load(std::memory_order_acquire);
        if (seen == kStopped)
            return {};
        const qint64 rows = seen & ~kEnded;
        if (rows > written) {
            appendSeriesValues(out.values, series_, written, rows - written);
            written = rows;
        } else if ((seen & kEnded) != 0) {
            out.rows = written;
            return out;
        } else {
            handed_.wait(seen, std::memory_order_acquire);
        }
    }
}

} // namespace tavrin
