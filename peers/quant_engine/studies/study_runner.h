#pragma once

#include "quant_engine/studies/running_bars.h"

#include <functional>
#include <memory>
#include <vector>

namespace tavrin {

// A study kept running over the bars of a chart session: each call brings
// its outputs (one series per port, as long as the bars) up to date after
// the newest bar changed or bars were added. The values equal those of the
// study's whole-series computation over the same bars.
class StudyRunner {
public:
    virtual ~StudyRunner() = default;
    // from is the first bar that changed or is new: at least the bars of
    // the previous call less one (only the newest bar may change).
    virtual void run(RunningBars &bars, qsizetype from, std::vector<Series> &outputs) = 0;
};

// A study whose state at a bar follows from its state at the bar before:
// Step(State &, RunningBars &, bar, outputs) writes the outputs at that bar.
// The state before the newest bar is kept, so that the newest bar can be
// computed again when it changes.
template <typename State, typename Step>
class SteppedRunner final : public StudyRunner {
public:
    SteppedRunner(State initial, Step step)
        : current_(std::move(initial))
        , previous_(current_)
        , step_(std::move(step))
    {
    }

    void run(RunningBars &bars, qsizetype from, std::vector<Series> &outputs) override
    {
        Q_ASSERT(from + 1 >= computed_);
        if (from < computed_) {
            current_ = previous_;
            computed_ = from;
        }
        const qsizetype size = bars.size();
        for (qsizetype i = computed_; i < size; ++i) {
            if (i == size - 1)
                previous_ = current_;
            step_(current_, bars, i, outputs);
        }
        computed_ = size;
    }

private:
    State current_;
    State previous_;
    Step step_;
    qsizetype computed_ = 0;
};

template <typename State, typename Step>
std::unique_ptr<StudyRunner> steppedRunner(State initial, Step step)
{
    return std::make_unique<SteppedRunner<State, Step>>(std::move(initial), std::move(step));
}

// The runner of a computation without a running form: every call computes
// the whole series again over the session's columns.
std::unique_ptr<StudyRunner> recomputingRunner(std::function<std::vector<Series>(BarTable &bars)> computation);

} // namespace tavrin
