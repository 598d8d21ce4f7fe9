#pragma once

#include "quant_engine/protocol/calculate_method.h"
#include "quant_engine/studies/study_runner.h"

#include <memory>
#include <vector>

namespace tavrin {

// The studies of one "chart.calculate" list kept running over one bar
// table: each study with its runner and one output series a port, in the
// order of the answer's columns.
class RunningStudies {
public:
    explicit RunningStudies(const std::vector<CalculateMethod::Study> &studies);

    // Brings every output to the table's size, computing from bar `from` on.
    void run(RunningBars &bars, qsizetype from);
    // Lets go of every output's values before bar `before`.
    void forget(qsizetype before);

    // Calls visit(series) for each output, in column order.
    template <typename Visit>
    void forEachOutput(Visit &&visit) const
    {
        for (const Study &study : studies_) {
            for (const Series &output : study.outputs)
                visit(output);
        }
    }

private:
    struct Study {
        std::unique_ptr<StudyRunner> runner;
        std::vector<Series> outputs; // one per port
    };

    std::vector<Study> studies_;
};

} // namespace tavrin
