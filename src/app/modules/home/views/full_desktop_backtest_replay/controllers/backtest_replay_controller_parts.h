#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_chart_index_preparation.h"
#include "app/quant/presentation/replay/replay_bucket_index.h"
#include "app/quant/presentation/replay/replay_candle_figures.h"

#include <QFuture>

#include <exception>

namespace tavrin {

// The chart in a longer period: the whole candle list folded into buckets
// once per list and period, so the chart of the first n candles is a prefix
// of the buckets and one partial bucket folded anew.
struct BacktestReplayController::ChartCache {
    KLineListPtr source;
    qint64 period = -1;
    // Taken from the indexes made after the load when they are done, else
    // folded here from the candles' market figures (read for it and let
    // go: the growing bucket folds from the candles themselves).
    std::shared_ptr<const ReplayBucketIndex> index;
    // The chart candles of the index's whole buckets.
    KLineListPtr buckets = std::make_shared<KLineList>();

    // The last answer and its key.
    int count = -1;
    int revision = -1;
    KLineList result;
};

// The fills in time order, kept with the fill map (equal times in map
// order), and whether their bars never fall along it, so that the visible
// ones are a prefix found by bisection.
struct BacktestReplayController::FillOrder {
    std::vector<int> byTime;
    bool barsInOrder = true;
};

// The period's whole list as last prepared, and the chart at the cursor
// prepared after it. Preparing reads every candle, so the whole list is
// prepared once per list, settings and engine and then shared: the chart
// of a longer period at any cursor is its whole buckets before the
// cursor's (the very candles listed) and one bucket, so a seek or a tick
// prepares that bucket alone.
struct BacktestReplayController::IndicatorCache {
    KLineListPtr whole;
    FinancialIndicatorParameters::Ptr parameters;
    QList<int> maPeriods;
    quint64 installation = 0;
    KLineListPtr wholePrepared;
    // At a longer period: the chart prepared, and the cursor and revision
    // it was prepared at.
    KLineListPtr prepared;
    int count = -1;
    int revision = -1;
};

// A Python marker row, read once: a stamp that is no instant fails every
// read, a price that is no number fails once the row is shown.
struct ReplayPythonMarkerRow {
    qint64 ms = 0;
    ChartTradeMarker marker;
    std::exception_ptr stampFailure;
    std::exception_ptr priceFailure;
};

// What a fill's marker is made from beside the fill, held by value so that
// a worker makes markers while the controller moves on.
struct ReplayFillMarkerSource {
    // The run's candles, never changed once loaded; the bar of a fill
    // gives its marker's time.
    KLineListPtr candles;
    // The chart period when it folds the run's bars, else none.
    std::optional<qint64> aggregatedPeriod;
    bool dark = false;
    QString currency;
};
ChartTradeMarker replayFillMarker(const ReplayOrderFill &fill, const ReplayFillMarkerSource &source);

// Every fill's marker, made and worded under one wording key on workers
// from copies, a chunk of the fill map at a time: a seek takes the chunks
// done instead of making their markers itself.
struct ReplayMarkersAhead {
    struct Chunk {
        std::vector<ChartTradeMarker> made;
        std::vector<ChartTradeMarker> worded;
    };
    static constexpr std::size_t kChunk = 2048;
    std::optional<QString> key;
    // Each taken by the UI thread alone, once its worker is done.
    QFuture<std::shared_ptr<Chunk>> chunks;
    std::vector<bool> taken;
};

// The chart's markers, each made once for what it depends on (the candle
// list, the fills and the trace, the chart period, the scheme and the quote
// currency), so that a seek or a tick only picks the ones shown.
struct BacktestReplayController::MarkerCache {
    struct Key {
        const void *candles = nullptr;
        quint64 fills = 0;
        const void *trace = nullptr;
        qint64 period = 0;
        qint64 sourcePeriod = 0;
        bool dark = false;
        QString currency;
        bool operator==(const Key &) const = default;
    };
    std::optional<Key> key;
    // Held so that an address seen again is the same list or trace.
    KLineListPtr candles;
    std::shared_ptr<const ZivChartTrace> trace;
    std::vector<ReplayPythonMarkerRow> python;
    // Per fill (in the fill map's order), made when first shown.
    std::vector<std::optional<ChartTradeMarker>> fills;
    // The same worded under wordingKey, made when first shown worded.
    QString wordingKey;
    std::vector<std::optional<ChartTradeMarker>> wordedFills;

    ReplayMarkersAhead ahead;
    // Every fill's worded marker in time order, once all are made.
    std::shared_ptr<const std::vector<ChartTradeMarker>> timeOrdered;
};


// A bar record's decimal text read as a drawing value: FormatException
// "Invalid double: " and the text for one that is no finite number.
double replayDouble(const QString &text);

} // namespace tavrin
