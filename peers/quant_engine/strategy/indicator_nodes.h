#pragma once

#include "quant_engine/arithmetic/series.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/indicator_runner.h"
#include "quant_engine/strategy/shared_indicator_series.h"
#include "quant_engine/strategy/strategy_model.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// Where the source nodes of a live session read their values: each source
// node's stream (bars, or quotes as close, ask, bid, mid and a zero
// volume) and, for a session of several streams, each stream's newest
// value at every step of the session (-1 before its first).
struct IndicatorStreams {
    std::vector<const FrozenBars *> ofNode; // null for nodes that are not sources
    std::vector<std::pair<const FrozenBars *, const TrailingValues<qsizetype> *>> steps; // empty: one value a step
};

// The value series of the nodes that depend on bars alone: "bars" nodes
// and the indicators, computed once over the whole run before the first
// decision. The chart's studies compute them (the same code answers
// "chart.calculate"), so a strategy's EMA is the chart's EMA to the digit.
// An indicator's price input must come from such a node; anything else
// is refused with "unsupported_input" at the input's path.
class IndicatorNodes {
public:
    static bool isIndicator(const QString &kind);

    // With `shared` (over the same bars), each indicator's series is the
    // one the runs sharing it computed, or computed here and left there.
    // With `bound`, a bars node it names reads its own stream, and so does
    // every indicator over it (inputs of two streams are refused
    // "unsupported_input"); their series are then laid onto `bars` by the
    // steps of `bound`, and are never shared.
    IndicatorNodes(const StrategyModel &model, const FrozenBars &bars, SharedIndicatorSeries *shared = nullptr,
                   const IndicatorStreams *bound = nullptr);
    // Computes into `shared` the model's indicator series that no run has
    // computed and no thread is computing now, without waiting: a series
    // another thread is computing is passed over, and so is every series
    // that reads it. Runs of the model later find them there. Throws as the
    // computation does.
    // Nodes that `sources` gives a stream of their own (only its "ofNode"
    // is read) are passed over, with what reads them.
    static void prepare(const StrategyModel &model, SharedIndicatorSeries &shared,
                        const IndicatorStreams *sources = nullptr);
    // Over several streams: each indicator runs on the stream its inputs
    // come from (inputs of two streams are refused "unsupported_input"),
    // then every series is laid onto the session's steps, a stream's value
    // holding until its next one.
    IndicatorNodes(const StrategyModel &model, const IndicatorStreams &streams);

    // Brings the series of a live session up to its streams, which only
    // grew since (their earlier values unchanged): each indicator steps
    // over the values its stream gained, and the new steps are laid on.
    void extend();

    // How many of the newest values of a stream (and of the session's
    // steps) the next calls read: the longest window of any indicator.
    qsizetype lookback() const noexcept { return lookback_; }
    // Lets the values before the newest `lookback()` of each stream and of
    // `steps` go, in what the indicators keep.
    void forget(qsizetype steps);

    // The series of a node's output port, or nullptr for a node that is
    // evaluated bar by bar.
    const Series *series(int node, int port) const;

private:
    enum class Sharing { Wait, Prepare };
    IndicatorNodes(const StrategyModel &model, const FrozenBars &bars, SharedIndicatorSeries *shared, Sharing sharing,
                   const IndicatorStreams *bound = nullptr);

    void computeAll();
    void alignTo(const IndicatorStreams &streams);
    void layNewSteps();
    std::vector<Series> compute(const StrategyNode &node, int index, const FrozenBars &bars);
    // The outputs of an indicator of a whole run, shared when they can be,
    // added to its ports. While preparing, only shared ones, and none
    // (false) for a series passed over.
    bool computeInto(std::vector<const Series *> &ports, const StrategyNode &node, int index, const FrozenBars &bars);
    // Its name among the shared series; none when an input reads a series
    // that is not shared (this run's own).
    std::optional<SharedIndicatorSeries::Key> sharedKey(const StrategyNode &node, int index) const;
    IndicatorRunner runner(const StrategyNode &node, int index, const FrozenBars &bars);
    const Series &inputSeries(int node, const QString &input);
    const FrozenBars *inputStream(int node);

    const StrategyModel &model_;
    SharedIndicatorSeries *shared_ = nullptr;
    Sharing sharing_ = Sharing::Wait;
    std::vector<bool> sharedNode_; // the node's series are the bars' own or shared ones
    std::vector<const FrozenBars *> streamOf_; // the bars each node's series run over
    // The series each node's ports read (the bars' own, or owned here);
    // the deque keeps the owned series where they are.
    std::deque<std::vector<Series>> owned_;
    std::vector<std::vector<const Series *>> outputs_;

    // A live session's indicators: each with its running form and the
    // series it writes.
    struct Running {
        int node = -1;
        IndicatorRunner runner;
        std::vector<Series> *outputs = nullptr;
    };
    bool live_ = false;
    std::vector<Running> running_;
    qsizetype lookback_ = 2;
    // The ports before the steps were laid on (what the indicators read),
    // and each laid series with the steps it follows.
    std::vector<std::vector<const Series *>> unaligned_;
    struct Laid {
        const Series *from = nullptr;
        Series *to = nullptr;
        const TrailingValues<qsizetype> *steps = nullptr;
    };
    std::vector<Laid> laid_;
    // The tables the running studies read, one for each set of columns.
    std::map<IndicatorRunner::Columns, std::unique_ptr<RunningBars>> tables_;
    IndicatorRunner studyOver(const QString &kind, const JsonObject &given, const QString &path,
                              IndicatorRunner::Columns columns, const FrozenBars &bars);
};

} // namespace tavrin
