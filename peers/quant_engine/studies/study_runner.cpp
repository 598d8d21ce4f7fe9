/*
 * Adapts a whole-series computation to the runner interface by running it over all bars at each
 * call.
 */
#include "quant_engine/studies/study_runner.h"

namespace tavrin {

namespace {

class RecomputingRunner final : public StudyRunner {
public:
    explicit RecomputingRunner(std::function<std::vector<Series>(BarTable &bars)> computation)
        : computation_(std::move(computation))
    {
    }

    void run(RunningBars &bars, qsizetype, std::vector<Series> &outputs) override
    {
        // A named table is needed because the computation takes a non-const reference.
        BarTable table = bars.table();
        // Replaces all outputs, so the first changed bar is of no interest.
        outputs = computation_(table);
    }

private:
    std::function<std::vector<Series>(BarTable &bars)> computation_;
};

} // namespace

std::unique_ptr<StudyRunner> recomputingRunner(std::function<std::vector<Series>(BarTable &bars)> computation)
{
    return std::make_unique<RecomputingRunner>(std::move(computation));
}

} // namespace tavrin
