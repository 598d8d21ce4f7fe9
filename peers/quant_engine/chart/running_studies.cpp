/*
 * Drives a list of studies over one shared bar table, each through its own runner and in list
 * order, with output series that are kept between runs.
 */
#include "quant_engine/chart/running_studies.h"

namespace tavrin {

RunningStudies::RunningStudies(const std::vector<CalculateMethod::Study> &studies)
{
    for (const CalculateMethod::Study &study : studies) {
        Study running;
        // A definition without a prepareRunner of its own gets a runner wrapped around its
        // one-shot computation.
        running.runner = study.definition->prepareRunner ? study.definition->prepareRunner(study.parameters)
                                                         : recomputingRunner(study.computation);
        running.outputs.resize(size_t(study.definition->ports.size()));
        studies_.push_back(std::move(running));
    }
}

void RunningStudies::run(RunningBars &bars, qsizetype from)
{
    for (Study &study : studies_) {
        // Outputs grow before the runner starts, so it finds a slot for each bar it computes.
        for (Series &output : study.outputs)
            output.resize(bars.size());
        study.runner->run(bars, from, study.outputs);
    }
}

void RunningStudies::forget(qsizetype before)
{
    for (Study &study : studies_) {
        for (Series &output : study.outputs)
            output.forget(before);
    }
}

} // namespace tavrin
