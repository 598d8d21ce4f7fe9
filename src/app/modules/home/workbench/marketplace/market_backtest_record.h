#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// One finished engine backtest as stored: the engine's report (its per-bar
// tables expanded), the request it ran (with the composition's semantic
// strategy under "strategy"), its frozen input, the run's id and time.
struct MarketBacktestRun {
    JsonObject report;
    JsonObject request;
    JsonObject input;
    QString runId;
    QString createdAt;
};

// The backtest record a release carries, built from a run for the
// project text it is published with: the frozen datasets, the report's
// metrics as decimal texts (with the largest fall of equity, which the
// report leaves out), the cost and sizing configuration, the parameters,
// the equity sampled evenly to at most 512 points with both ends kept
// ("equityTotal"), the first 200 fills ("fillTotal"), the ids and the
// project's digest. Nothing in it is trusted: parts of the wrong kind read
// as empty.
class MarketBacktestRecord {
public:
    static constexpr qsizetype maxEquity = 512;
    static constexpr qsizetype maxFills = 200;

    static JsonObject build(const MarketBacktestRun &run, const QString &contents);
    // The evenly spaced indices of `kept` out of `total`, first and last
    // included (all of them when total <= kept).
    static QList<qsizetype> sampled(qsizetype total, qsizetype kept);
    // The largest fall from a running peak of the equity texts, as a
    // decimal text ("0" without a fall or a readable value).
    static QString maxDrawdown(const JsonArray &equity);
    // The digest of the strategy a project text runs, as a stored run names
    // it; empty when the text does not decode or its composition does not
    // compile.
    static QString semanticIdOf(const QString &contents);

    MarketBacktestRecord() = delete;
};

} // namespace tavrin
