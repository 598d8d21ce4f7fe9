#pragma once

#include "quant_engine/chart/running_studies.h"

#include "app/utils/json/json_value.h"

#include <array>
#include <optional>

namespace tavrin {

// The chart studies a live session of one bar stream runs for a reader of
// its own (a Python model's indicators): the studies of "chart.calculate",
// each stepped over the session's bars as they come, so that a bar costs
// the session one step of each study and every value equals what
// "chart.calculate" gives over all the bars the session took. A bar's time
// is the millisecond before its close, as the session's own indicators
// take it. Only the newest bars any study can still read are kept.
class SessionStudies {
public:
    // Checks the studies as "chart.calculate" does (refusals at
    // "studies.N..."). Throws EngineFailure.
    explicit SessionStudies(const JsonArray &studies);

    const JsonArray &columns() const noexcept { return columns_; }
    qsizetype size() const noexcept { return bars_.size(); }

    // Adds one closed bar (open, high, low, close, volume) closing at
    // closeNs; step() then brings every study up to date.
    void append(const std::array<mpz_class, 5> &values, qint64 closeNs);
    void step();
    // One value per column at the newest bar: a decimal text or null
    // (every null before the first bar).
    JsonArray newest() const;

private:

    RunningBars bars_;
    std::optional<RunningStudies> studies_;
    JsonArray columns_;
    qsizetype stepped_ = 0;
};

} // namespace tavrin
