#pragma once

#include "app/utils/json/json_value.h"
#include "quant_engine/strategy/strategy_model.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tavrin {

// One market stream of a live model: the dataset id the terminal gave its
// source nodes ("live.N") and whether it carries quotes or closed bars.
struct LiveStreamSource {
    QString id;
    bool quotes = false;
};

// The model a live rule session runs. "signals.open" takes either the
// terminal's live model (the composition's semantic JSON, format
// "desk.strategy-composition": its context with "symbol" and
// "indicatorProfile", its functions each with its compiled tree "ast",
// its source nodes each naming its stream in settings "dataset") or, as
// the tests and older clients send it, a run request. Both are read with
// the checks of a run request.
struct LiveModel {
    static constexpr const char *kCompositionFormat = "desk.strategy-composition";

    static LiveModel read(const JsonObject &model, const QString &path);

    StrategyModel strategy;
    // "tavrin.indicators/2", "/3" or "/4": the context's, which the engine
    // computes alike (every study is exact at every profile).
    QString profile;
    // The product the session trades: the context's "symbol".
    QString symbol;
    // The streams in the order their first source node names them.
    std::vector<LiveStreamSource> streams;
    // For every node, the index of its stream in `streams` (source nodes
    // only; -1 for the others).
    std::vector<int> streamOfNode;
};

} // namespace tavrin
