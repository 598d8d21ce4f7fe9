#pragma once

#include "quant_engine/arithmetic/series.h"
#include "quant_engine/arithmetic/window_extremes.h"
#include "quant_engine/studies/bollinger_study.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/studies/running_average.h"
#include "quant_engine/studies/running_bars.h"
#include "quant_engine/studies/study_runner.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// One indicator kept running over a live session's stream: each call steps
// it over the values the stream gained since the last, so that a session's
// call costs its new values, not its history. The values equal the
// whole-series computation's over the same stream.
class IndicatorRunner {
public:
    // A moving average of one input series (which may have absent values).
    static IndicatorRunner average(RunningAverage::Type type, int period, const Series &input);
    // The highest or lowest of the `period` values of an input series that
    // end `offset` values back.
    static IndicatorRunner extreme(bool highest, int period, int offset, const Series &input);
    // A study stepped over one input series (which may have absent values).
    static IndicatorRunner stepped(SeriesStepper stepper, size_t ports, const Series &input, qsizetype lookback);
    // The columns a study reads, in bar table order (open, high, low,
    // close, volume); each must hold a value at every index of its stream,
    // as a stream's own columns do.
    using Columns = std::array<const Series *, 5>;
    // A study over a table of the stream's columns, which the runners of
    // the same columns share: each run first brings it up to the stream.
    // `lookback` is the longest window of its parameters.
    static IndicatorRunner study(std::unique_ptr<StudyRunner> runner, size_t ports, RunningBars &table,
                                 Columns columns, const FrozenBars &stream, qsizetype lookback);

    // Brings outputs up to the stream's size.
    void run(std::vector<Series> &outputs);
    // Lets what it keeps of the values before index go (its window, its
    // table): the runs after read none of them.
    void forget(qsizetype index);
    // How many of its input's newest values (and of its own) a run reads.
    qsizetype lookback() const noexcept { return lookback_; }

private:
    IndicatorRunner() = default;

    const FrozenBars *stream_ = nullptr;
    qsizetype done_ = 0;
    std::optional<RunningAverage> average_;
    std::optional<RunningExtreme> extreme_;
    int offset_ = 0;
    Series window_; // the extreme of the window ending at each value
    const Series *input_ = nullptr;
    SeriesStepper stepper_;
    std::unique_ptr<StudyRunner> runner_;
    size_t ports_ = 1;
    Columns columns_{};
    RunningBars *table_ = nullptr;
    qsizetype lookback_ = 1;
};

} // namespace tavrin
