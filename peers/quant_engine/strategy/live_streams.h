#pragma once

#include "app/utils/json/json_value.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/indicator_nodes.h"
#include "quant_engine/strategy/live_model.h"

#include <QString>

#include <vector>

namespace tavrin {

// One market sample of a step: the stream it belongs to, its values and
// the path its refusals name ("events.3" or "bars.0").
struct LiveSample {
    int stream = -1;
    const JsonObject *values = nullptr;
    QString path;
    QString valuesPath;
};

// The market history of a live session: every stream's values as they
// came, and the session's steps. A step is one instant at which at least
// one of the model's streams moved; the strategy is evaluated once a step,
// each stream holding its newest value at and after it.
class LiveStreams {
public:
    // Of the steps held: a session whose indicators all step holds only the
    // newest few, so its run goes on for as long as its data comes.
    static constexpr qsizetype maxSteps = 200000;

    explicit LiveStreams(const std::vector<LiveStreamSource> &sources);

    // Appends one step at `timeNs` with its samples (at most one per
    // stream; a second quote of a stream at the same instant replaces the
    // first). A bar must close after the stream's last bar ("invalid_value"
    // at its path's "time_ns" or "sample_ns" key, `timeKey`), a quote must
    // not be older than the last; values must be decimals ("missing_key",
    // "invalid_value" at the value's path).
    void step(qint64 timeNs, const std::vector<LiveSample> &samples, const QString &timePath);
    // Drops the steps from `steps` on, and the values they brought (a
    // batch refused half way leaves nothing behind).
    void truncate(qsizetype steps);
    // Refuses "request_quota" at path when `more` steps would pass the
    // limit of the steps held.
    void reserve(qsizetype more, const QString &path) const;
    // Lets go all but the newest `keep` values of each stream and the
    // newest `keep` steps; indices keep their meaning.
    void forget(qsizetype keep);

    qsizetype steps() const noexcept { return stepNs_.size(); }
    qsizetype heldSteps() const noexcept { return stepNs_.size() - stepNs_.first(); }
    qint64 stepNs(qsizetype step) const { return stepNs_[size_t(step)]; }
    const std::vector<LiveStreamSource> &sources() const noexcept { return sources_; }
    // What the indicators read: each source node's stream and, unless every
    // step brought exactly the one stream's next value, the alignment.
    IndicatorStreams view(const LiveModel &model) const;

private:
    void appendBar(int stream, qint64 timeNs, const LiveSample &sample, const QString &timePath);
    void appendQuote(int stream, qint64 timeNs, const LiveSample &sample, bool replace, const QString &timePath);

    std::vector<LiveStreamSource> sources_;
    std::vector<FrozenBars> values_;
    std::vector<TrailingValues<qsizetype>> atStep_; // per stream: its newest index at each step
    TrailingValues<qint64> stepNs_;
};

} // namespace tavrin
