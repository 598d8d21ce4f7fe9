#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"

namespace tavrin {

// The chart in a longer period: the whole candle list folded into buckets
// once per list and period, so the chart of the first n candles is a prefix
// of the buckets and one partial bucket folded anew.
struct BacktestReplayController::ChartCache {
    KLineListPtr source;
    qint64 period = -1;
    KLineList buckets;
    std::vector<int> bucketOf; // per candle
    std::vector<int> firstOf;  // per bucket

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

// The last list handed to the indicator preparation and what it was
// prepared with: preparing reads every candle, so the whole list is
// prepared once per list, settings and engine and then sliced.
struct BacktestReplayController::IndicatorCache {
    const void *source = nullptr;
    int count = -1;
    int revision = -1;
    FinancialIndicatorParameters::Ptr parameters;
    QList<int> maPeriods;
    quint64 installation = 0;
    KLineListPtr prepared;
};

// A bar record's decimal text read as a drawing value: FormatException
// "Invalid double: " and the text for one that is no finite number.
double replayDouble(const QString &text);

} // namespace tavrin
