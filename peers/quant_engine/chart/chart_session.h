#pragma once

#include "quant_engine/chart/running_studies.h"

#include "app/utils/json/json_value.h"

#include <QByteArray>

#include <optional>

namespace tavrin {

// One chart's studies kept running in the engine: the bars arrive once as
// columns, each study keeps its running state, and a change of the newest
// bar (or new bars after it) computes only what changed. Every value
// equals what "chart.calculate" gives for the same bars and studies.
class ChartSession {
public:
    // Checks the studies (as "chart.calculate" does) and the bars
    // ({"time": [texts], "open": [...], "high", "low", "close", "volume"},
    // columns of one length, at least one bar) and computes every bar.
    // Throws EngineFailure.
    ChartSession(const JsonArray &studies, const JsonObject &bars);

    qsizetype size() const noexcept { return bars_.size(); }
    const JsonArray &columns() const noexcept { return columns_; }

    // Replaces the bars from `from` on with the given columns: from is the
    // bar count (bars added) or one less (the newest bar changed, more may
    // follow). A refused change leaves the session as it was.
    void update(qsizetype from, const JsonObject &bars);

    // Appends "from":since,"times":[...],"values":[[...],...] for the bars
    // from since on, one list per column (decimal texts or null).
    void writeRows(QByteArray &out, qsizetype since) const;

private:
    void run(qsizetype from);

    RunningBars bars_;
    std::optional<RunningStudies> studies_;
    JsonArray columns_;
};

} // namespace tavrin
