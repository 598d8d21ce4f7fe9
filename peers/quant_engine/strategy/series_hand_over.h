#pragma once

#include "quant_engine/arithmetic/series.h"

#include <QByteArray>
#include <QtGlobal>

#include <atomic>

namespace tavrin {

// The rows of a series handed from the thread that records them to a thread
// that writes them as report text meanwhile (a long run's equity column, the
// largest of its report, is then written by the time the bars end). The
// recorder hands over every `kStep` rows and everything at its end; the
// writer writes each step as it comes and sleeps in between.
//
// The recorder sets rows in order from 0 and must not resize the series
// once it has handed rows over. A value wider than 128 bits stops the hand-
// over (the series keeps such values where a reader may not look while it
// grows): the writer then gives up, and the column is written whole after
// the run.
class SeriesHandOver {
public:
    static constexpr qint64 kStep = 4096;

    explicit SeriesHandOver(const Series &series) : series_(series) {}

    // The recording thread: `row` (the next one) is set.
    void recorded(qint64 row);
    // The recording thread: no more rows. Calls after the first do nothing.
    void end();

    // The writer's text: the values of rows 0 to rows - 1, comma-separated;
    // rows -1 when the hand-over stopped.
    struct Text {
        QByteArray values;
        qint64 rows = -1;
    };
    // The writer thread: writes the rows as they are handed over, until the
    // recorder ends.
    Text write() const;

private:
    static constexpr qint64 kEnded = qint64(1) << 62;
    static constexpr qint64 kStopped = -1;

    void handOver(qint64 value);

    const Series &series_;
    // The recording thread's own.
    qint64 recorded_ = 0;
    bool over_ = false;
    // Rows handed over, with kEnded once the recorder has ended; kStopped.
    mutable std::atomic<qint64> handed_{0};
};

} // namespace tavrin
