#pragma once

#include "quant_engine/arithmetic/trailing_values.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/strategy_model.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tavrin {

struct IndicatorStreams;

// The products a run's actions trade: the main stream's (instrument 0) and
// each other product that an entry, exit, cancelOrders or position node
// names, in the order of their streams. A node trades the product of its
// trimmed "symbol" setting, the main one when it names none or the
// context's; another product's prices are those of the first bound stream
// of that product.
struct TradedInstruments {
    std::vector<const FrozenBars *> bars; // null for the main stream
    QStringList streams;                  // "main", then "data.N"
    std::vector<int> ofNode;              // the instrument of each node
};

// What each "bars" node of a run request reads. A node that names nothing
// of its own (or the context's product, timeframe and dataset) reads the
// run's main stream; any other binding reads a stream of its own dataset,
// named "data.N" by the order in which its dataset first occurs among the
// bars nodes in node order. A node's product is its trimmed "symbol"
// setting or the context's, its timeframe its "timeframe" setting or the
// context's, and its dataset its "dataset" setting, or the context's when
// the node keeps the context's product and timeframe.
class DataBindings {
public:
    // Throws EngineFailure: "invalid_value" at a node's settings.dataset for
    // a binding of another product or timeframe without a dataset, or a
    // dataset bound to two products or timeframes (the main stream's
    // included); "invalid_value" at settings.alignment for an alignment
    // other than "latest_closed" and at settings.maxAgeSeconds for an age
    // that is not a whole number of seconds from 1 or that differs from
    // another node's of the same dataset; "missing_capability" at the
    // setting that differs when the request does not list the capability
    // (another product: "desk.multi-instrument/1", another timeframe:
    // "desk.multi-timeframe/1", either: "desk.asof-data/1" too). An action
    // or position node naming another product needs
    // "desk.multi-instrument/1" ("missing_capability" at settings.symbol)
    // and a bars node bound to that product ("invalid_value" there).
    static DataBindings read(const StrategyModel &model);

    bool empty() const noexcept { return streams_.empty(); }
    // The streams besides the main one, in their order.
    QStringList streamIds() const;
    // The stream a bars node reads: -1 for the main stream, else its index
    // in streamIds().
    int streamOf(int node) const;
    // The path of the setting that binds the first node reading another
    // stream ("request.strategy.nodes.N.settings.KEY"), for refusals of
    // runs that read the main stream only; empty without such a node.
    const QString &firstBindingPath() const noexcept { return firstPath_; }
    // Whether an action or position node trades another product, and the
    // path of the first one's "symbol" setting.
    bool tradesOtherProducts() const noexcept { return !tradedPath_.isEmpty(); }
    const QString &firstTradedPath() const noexcept { return tradedPath_; }

    // Whether a node of this kind trades a product (its "symbol").
    static bool trades(const QString &kind);
    // Whether another reading (a search's trial) binds the same streams,
    // by the same rules, to the same nodes.
    bool sameAs(const DataBindings &other) const;

private:
    void readTraded(const StrategyModel &model);

    struct Stream {
        QString dataset;
        QString product; // "symbol|timeframe"
        qint64 maxAgeNs = 0;
        bool operator==(const Stream &) const = default;
    };
    std::vector<Stream> streams_;
    std::vector<int> streamOfNode_;
    std::vector<int> tradedOfNode_; // the stream an action or position node trades, -1 the main one
    QString firstPath_;
    QString tradedPath_;

    friend class BoundStreams;
};

// The streams of a run's data bindings laid onto its main stream's bars:
// at every bar of the main stream (a decision), a bound stream shows its
// last bar that closed at or before that bar's close, as long as that bar
// closed no more than the binding's maxAgeSeconds before; before its first
// such bar, or once its last is older, it shows no value. A bar that
// closes later is never seen.
class BoundStreams {
public:
    // `streams` in the order of bindings.streamIds(). Throws EngineFailure
    // "missing_key" at "streams.ID" for a stream that was not sent.
    BoundStreams(const StrategyModel &model, const DataBindings &bindings, const FrozenBars &main,
                 std::vector<const FrozenBars *> streams);
    ~BoundStreams();
    BoundStreams(const BoundStreams &) = delete;
    BoundStreams &operator=(const BoundStreams &) = delete;

    // Each bars node's stream (null for the main one's) and each bound
    // stream's bar at every main bar.
    const IndicatorStreams &indicatorStreams() const { return *streams_; }
    // The products the actions trade, with their bars.
    const TradedInstruments &traded() const { return traded_; }
    // The streams as given.
    const std::vector<const FrozenBars *> &streams() const { return sent_; }

    // The index of `stream`'s bar shown at each main bar, -1 for none.
    static TrailingValues<qsizetype> asOf(const FrozenBars &main, const FrozenBars &stream, qint64 maxAgeNs);

private:
    std::vector<std::unique_ptr<TrailingValues<qsizetype>>> steps_;
    std::unique_ptr<IndicatorStreams> streams_;
    TradedInstruments traded_;
    std::vector<const FrozenBars *> sent_;
};

} // namespace tavrin
