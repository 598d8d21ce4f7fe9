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
    studies_.emplace(prepared);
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
    studies_->run(bars_, stepped_);
    stepped_ = size();
    // What no later bar reads is let go: a session runs for as long as its
    // bars come in the memory of its longest window.
    if (size() > kSessionStudyLookback) {
        const qsizetype before = size() - kSessionStudyLookback;
        bars_.forget(before);
        studies_->forget(before);
    }
}

JsonArray SessionStudies::newest() const
{
    JsonArray values;
    mpz_class value;
    studies_->forEachOutput([&](const Series &output) {
        if (size() == 0 || !output.has(size() - 1)) {
            values.append(JsonValue());
            return;
        }
        output.get(size() - 1, value);
        values.append(Scaled::text(value));
    });
    return values;
}

} // namespace tavrin
