#include "quant_engine/strategy/session_studies.h"

#include "quant_engine/protocol/calculate_method.h"
#include "quant_engine/strategy/node_value.h"

namespace tavrin {

namespace {

// A study's longest window is 10,000 bars (lengths and periods are at most
// that); the two more cover a window over changes of the bar before it.
constexpr qsizetype kSessionStudyLookback = 10002;

} // namespace

SessionStudies::SessionStudies(const JsonArray &studies)
{
    const std::vector<CalculateMethod::Study> prepared = CalculateMethod::studies(studies);
    columns_ = CalculateMethod::columns(prepared);
    for (const CalculateMethod::Study &study : prepared) {
        Study running;
        running.runner = study.definition->prepareRunner ? study.definition->prepareRunner(study.parameters)
                                                         : recomputingRunner(study.computation);
        running.outputs.resize(size_t(study.definition->ports.size()));
        studies_.push_back(std::move(running));
    }
}

void SessionStudies::append(const std::array<mpz_class, 5> &values, qint64 closeNs)
{
    const qint64 openMs = closeNs / 1000000 - 1;
    bars_.set(bars_.size(), values, openMs, QString::number(openMs));
}

void SessionStudies::step()
{
    if (stepped_ == size())
        return;
    for (Study &study : studies_) {
        for (Series &output : study.outputs)
            output.resize(size());
        study.runner->run(bars_, stepped_, study.outputs);
    }
    stepped_ = size();
    // What no later bar reads is let go: a session runs for as long as its
    // bars come in the memory of its longest window.
    if (size() > kSessionStudyLookback) {
        const qsizetype before = size() - kSessionStudyLookback;
        bars_.forget(before);
        for (Study &study : studies_) {
            for (Series &output : study.outputs)
                output.forget(before);
        }
    }
}

JsonArray SessionStudies::newest() const
{
    JsonArray values;
    mpz_class value;
    for (const Study &study : studies_) {
        for (const Series &output : study.outputs) {
            if (size() == 0 || !output.has(size() - 1)) {
                values.append(JsonValue());
                continue;
            }
            output.get(size() - 1, value);
            values.append(Scaled::text(value));
        }
    }
    return values;
}

} // namespace tavrin
