/*
 * Works out which nodes use bars other than the main series, and ties those choices to the bars
 * supplied for a run. Reading the bindings first gathers the distinct extra streams from the
 * "bars" nodes, then matches the trading nodes to those streams, so the second pass depends on the
 * first. The bound side takes the supplied bars in the order of the stream ids and lines them up
 * with the main bars by closing time. Stream indexes link the two halves, with -1 standing for the
 * main series; traded instruments are numbered separately, with 0 for the main product.
 */
#include "quant_engine/strategy/data_bindings.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/strategy/indicator_nodes.h"

#include <algorithm>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

[[noreturn]] void refuseBinding(const char *code, const StrategyNode &node, const QString &key)
{
    throw EngineFailure(QString::fromLatin1(code), node.path + u".settings."_s + key);
}

bool listsCapability(const StrategyModel &model, const QString &token)
{
    const JsonArray required = model.request().value(u"requiredCapabilities").toArray();
    return std::find(required.begin(), required.end(), JsonValue(token)) != required.end();
}

// Whole seconds from 1 to about 31 years, as nanoseconds.
qint64 maxAgeOf(const StrategyNode &node)
{
    const QString &text = node.setting(u"maxAgeSeconds"_s);
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    // The upper limit also keeps the product below within 64 bits: 999999999 seconds is just under
    // 10^18 ns, and a qint64 holds about 9.2 * 10^18. Comparing the text refuses spellings such as
    // "060".
    if (!ok || seconds < 1 || seconds > 999999999 || QString::number(seconds) != text)
        refuseBinding("invalid_value", node, u"maxAgeSeconds"_s);
    return seconds * 1000000000;
}

} // namespace

DataBindings DataBindings::read(const StrategyModel &model)
{
    DataBindings bindings;
    const QString &mainProduct = model.context(u"symbol"_s);
    const QString &mainTimeframe = model.context(u"timeframe"_s);
    // A search's stream is its training dataset where no backtest one is
    // named (the compiler's optimisation bindings).
    const bool search = model.request().value(u"format") == JsonValue(u"desk.strategy-optimization-request"_s);
    const auto datasetOf = [search](const QString &dataset, const QString &training) {
        return dataset.isEmpty() && search ? training : dataset;
    };
    const QString mainDataset = datasetOf(model.context(u"dataset"_s), model.context(u"trainingDataset"_s));
    // Sized to the node list so that node indexes work directly; -1 stays on nodes that read the
    // main series and on those that are not "bars".
    bindings.streamOfNode_.assign(model.nodes().size(), -1);
    for (size_t index = 0; index < model.nodes().size(); ++index) {
        const StrategyNode &node = model.nodes()[index];
        if (node.kind != u"bars")
            continue;
        const QString ownProduct = node.setting(u"symbol"_s).trimmed();
        const QString &ownTimeframe = node.setting(u"timeframe"_s);
        const QString product = ownProduct.isEmpty() ? mainProduct.trimmed() : ownProduct;
        const QString &timeframe = ownTimeframe.isEmpty() ? mainTimeframe : ownTimeframe;
        const bool otherProduct = product != mainProduct.trimmed();
        const bool otherTimeframe = timeframe != mainTimeframe;
        QString dataset = datasetOf(node.setting(u"dataset"_s), node.setting(u"trainingDataset"_s));
        // The main dataset is inherited only when product and timeframe both match the main ones;
        // otherwise the empty name is kept and refused below.
        if (dataset.isEmpty() && !otherProduct && !otherTimeframe)
            dataset = mainDataset;
        const QString key = product + u'|' + timeframe;
        if (!otherProduct && !otherTimeframe && dataset == mainDataset)
            continue;
        // A match with the main dataset here means that the product or timeframe differs, and one
        // dataset cannot serve both series.
        if (dataset.isEmpty() || dataset == mainDataset)
            refuseBinding("invalid_value", node, u"dataset"_s);
        if (node.setting(u"alignment"_s) != u"latest_closed")
            refuseBinding("invalid_value", node, u"alignment"_s);
        // Names the setting to blame when several differ: symbol before timeframe before dataset.
        const QString differing = otherProduct ? u"symbol"_s : otherTimeframe ? u"timeframe"_s : u"dataset"_s;
        if (otherProduct && !listsCapability(model, u"desk.multi-instrument/1"_s))
            refuseBinding("missing_capability", node, u"symbol"_s);
        if (otherTimeframe && !listsCapability(model, u"desk.multi-timeframe/1"_s))
            refuseBinding("missing_capability", node, u"timeframe"_s);
        if ((otherProduct || otherTimeframe) && !listsCapability(model, u"desk.asof-data/1"_s))
            refuseBinding("missing_capability", node, differing);
        const qint64 maxAge = maxAgeOf(node);
        // Nodes naming the same dataset share one stream, so they must agree on product, timeframe
        // and age limit. With limits of 60 and 120 seconds on one dataset, the second node is
        // refused.
        auto stream = std::find_if(bindings.streams_.begin(), bindings.streams_.end(),
                                   [&](const Stream &entry) { return entry.dataset == dataset; });
        if (stream == bindings.streams_.end()) {
            bindings.streams_.push_back({dataset, key, maxAge});
            // Taken afresh because push_back may invalidate iterators.
            stream = bindings.streams_.end() - 1;
        } else if (stream->product != key) {
            refuseBinding("invalid_value", node, u"dataset"_s);
        } else if (stream->maxAgeNs != maxAge) {
            refuseBinding("invalid_value", node, u"maxAgeSeconds"_s);
        }
        if (bindings.firstPath_.isEmpty())
            bindings.firstPath_ = node.path + u".settings."_s + differing;
        bindings.streamOfNode_[index] = int(stream - bindings.streams_.begin());
    }
    // Must follow the loop, since it searches the finished stream list.
    bindings.readTraded(model);
    return bindings;
}

bool DataBindings::trades(const QString &kind)
{
    // Nodes of other kinds are skipped by readTraded, so they keep -1 and end up on instrument 0.
    return kind == u"entry" || kind == u"exit" || kind == u"cancelOrders" || kind == u"position";
}

void DataBindings::readTraded(const StrategyModel &model)
{
    const QString mainProduct = model.context(u"symbol"_s).trimmed();
    tradedOfNode_.assign(model.nodes().size(), -1);
    for (size_t index = 0; index < model.nodes().size(); ++index) {
        const StrategyNode &node = model.nodes()[index];
        if (!trades(node.kind))
            continue;
        const QString product = node.setting(u"symbol"_s).trimmed();
        if (product.isEmpty() || product == mainProduct)
            continue;
        if (!listsCapability(model, u"desk.multi-instrument/1"_s))
            refuseBinding("missing_capability", node, u"symbol"_s);
        // The product's prices: the first stream bound to it.
        const auto stream = std::find_if(streams_.begin(), streams_.end(), [&](const Stream &entry) {
            // The stream's key is product, '|', timeframe, so the first section is the product:
            // "ABC|1h" gives "ABC".
            return entry.product.section(u'|', 0, 0) == product;
        });
        // Trading another product needs a "bars" node bound to it; without one there is no stream
        // to take prices from.
        if (stream == streams_.end())
            refuseBinding("invalid_value", node, u"symbol"_s);
        tradedOfNode_[index] = int(stream - streams_.begin());
        if (tradedPath_.isEmpty())
            tradedPath_ = node.path + u".settings.symbol"_s;
    }
}

bool DataBindings::sameAs(const DataBindings &other) const
{
    // Stream order counts, because the node tables hold indexes into it. The two stored setting
    // paths are not compared.
    return streams_ == other.streams_ && streamOfNode_ == other.streamOfNode_ && tradedOfNode_ == other.tradedOfNode_;
}

QStringList DataBindings::streamIds() const
{
    QStringList ids;
    // Ids count from 1, so stream 0 is "data.1".
    for (size_t i = 0; i < streams_.size(); ++i)
        ids.append(u"data."_s + QString::number(i + 1));
    return ids;
}

int DataBindings::streamOf(int node) const
{
    // An index outside the table gives -1, the same answer as a node on the main series.
    return node >= 0 && size_t(node) < streamOfNode_.size() ? streamOfNode_[size_t(node)] : -1;
}

// Finds, for each main bar, the latest stream bar closed by then, or -1 if there is none or it is
// too old. Both series must be in ascending closing time, as next never moves back. With stream
// closes at 10 and 20, main closes at 15, 20 and 45 and a limit of 20, the result is 0, 1, -1: the
// last is 25 old.
TrailingValues<qsizetype> BoundStreams::asOf(const FrozenBars &main, const FrozenBars &stream, qint64 maxAgeNs)
{
    TrailingValues<qsizetype> shown(size_t(main.size()), -1);
    qsizetype next = 0; // the stream's first bar not closed yet
    for (qsizetype bar = 0; bar < main.size(); ++bar) {
        const qint64 close = main.closeNs[size_t(bar)];
        while (next < stream.size() && stream.closeNs[size_t(next)] <= close)
            ++next;
        if (next > 0 && close - stream.closeNs[size_t(next - 1)] <= maxAgeNs)
            shown[size_t(bar)] = next - 1;
    }
    return shown;
}

// The bars are held by pointer and not owned here, so they must outlive this object. Their order
// must be that of streamIds().
BoundStreams::BoundStreams(const StrategyModel &model, const DataBindings &bindings, const FrozenBars &main,
                           std::vector<const FrozenBars *> streams)
    : streams_(std::make_unique<IndicatorStreams>())
    , sent_(streams)
{
    const QStringList ids = bindings.streamIds();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (size_t(i) >= streams.size() || !streams[size_t(i)])
            throw EngineFailure(u"missing_key"_s, u"streams."_s + ids.at(i));
        // Each series has its own allocation, so the pointer handed out below stays valid as
        // steps_ grows.
        steps_.push_back(std::make_unique<TrailingValues<qsizetype>>(
            asOf(main, *streams[size_t(i)], bindings.streams_[size_t(i)].maxAgeNs)));
        streams_->steps.emplace_back(streams[size_t(i)], steps_.back().get());
    }
    // A null entry marks a node without a bound stream.
    streams_->ofNode.assign(model.nodes().size(), nullptr);
    for (size_t node = 0; node < model.nodes().size(); ++node) {
        const int stream = bindings.streamOf(int(node));
        if (stream >= 0)
            streams_->ofNode[node] = streams[size_t(stream)];
    }
    // The main product first, then the traded streams in their order.
    traded_.bars.push_back(nullptr);
    traded_.streams.append(u"main"_s);
    // Translates stream indexes to instrument numbers, which skip untraded streams: if streams 0
    // and 2 of three are traded, they become instruments 1 and 2.
    std::vector<int> instrumentOfStream(streams.size(), 0);
    for (size_t stream = 0; stream < bindings.streams_.size(); ++stream) {
        if (std::find(bindings.tradedOfNode_.begin(), bindings.tradedOfNode_.end(), int(stream))
            == bindings.tradedOfNode_.end())
            continue;
        instrumentOfStream[stream] = int(traded_.bars.size());
        traded_.bars.push_back(streams[stream]);
        traded_.streams.append(ids.at(qsizetype(stream)));
    }
    // Nodes without a traded stream stay on 0, the main product.
    traded_.ofNode.assign(model.nodes().size(), 0);
    for (size_t node = 0; node < bindings.tradedOfNode_.size(); ++node) {
        if (bindings.tradedOfNode_[node] >= 0)
            traded_.ofNode[node] = instrumentOfStream[size_t(bindings.tradedOfNode_[node])];
    }
}

BoundStreams::~BoundStreams() = default;

} // namespace tavrin
