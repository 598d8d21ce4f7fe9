/*
 * Computes the series of a strategy's indicator nodes from bars and hands them out by node and
 * port. computeAll follows the model's order and fills outputs_ with pointers to series in the
 * bars, in the shared store or in owned_. A run over fixed bars computes whole series through
 * compute, while a live one keeps runners that extend carries forward and forget trims. Where
 * streams come with steps, alignTo then replaces the pointers with series laid onto those steps,
 * and unaligned_ keeps the earlier ones.
 */
#include "quant_engine/strategy/indicator_nodes.h"

#include "quant_engine/arithmetic/bar_table.h"
#include "quant_engine/arithmetic/moving_averages.h"
#include "quant_engine/arithmetic/window_extremes.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/studies/bollinger_study.h"
#include "quant_engine/studies/study_catalogue.h"
#include "quant_engine/studies/study_parameters.h"

#include <QSet>

#include <algorithm>

#include <unordered_map>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// The chart's studies that a node of the same kind runs on the run's bars.
const QSet<QString> kBarStudies = {u"MA"_s, u"BOLL"_s, u"ATR"_s, u"ADX"_s, u"VWAP"_s,
                                   u"macd"_s, u"kdj"_s, u"WILLR"_s, u"cci"_s};
// Indicators of one input series.
const QSet<QString> kSeriesStudies = {u"ema"_s, u"sma"_s, u"rsi"_s, u"boll"_s, u"highest"_s, u"lowest"_s, u"atr"_s};

// Hands over just the keys that the study's defaults list, so a node's other settings do not reach
// the study's parameters.
JsonObject settingsOf(const StrategyNode &node, const ParameterDefaults &defaults)
{
    JsonObject given;
    for (const auto &[key, value] : defaults)
        given.insert(key, node.setting(key));
    return given;
}

// A bar table whose close (and, for the range studies, high and low) are
// the given series: the studies read their prices from there.
BarTable tableOf(const FrozenBars &bars, const Series *high, const Series *low, const Series &close)
{
    // The columns are open, high, low, close and volume. The given close also stands in for the
    // open, and for high and low where these are null, so a one-series study sees flat bars; the
    // volume remains that of the bars.
    return BarTable(std::array<const Series *, 5>{&close, high ? high : &close, low ? low : &close, &close,
                                                  &bars.values[4]},
                    bars.openMs.all());
}

BarTable barTable(const FrozenBars &bars)
{
    return BarTable(std::array<const Series *, 5>{&bars.values[0], &bars.values[1], &bars.values[2],
                                                  &bars.values[3], &bars.values[4]},
                    bars.openMs.all());
}

std::vector<Series> runStudy(const QString &kind, const JsonObject &given, const QString &path, BarTable &table)
{
    // The kind has to be in the catalogue, as the definition is used at once. Callers pass a kind
    // from kBarStudies or one that seriesStudy returns.
    const StudyDefinition *definition = StudyCatalogue::find(kind);
    const StudyParameters parameters(definition->defaults, given, path);
    return definition->prepare(parameters)(table);
}

// The chart study that a node of a one-series kind ("atr", "rsi",
// "boll") runs, with its parameters.
std::pair<QString, JsonObject> seriesStudy(const StrategyNode &node)
{
    if (node.kind == u"atr")
        return {u"ATR"_s, JsonObject{{u"length"_s, node.setting(u"period"_s)}, {u"smoothing"_s, u"rma"_s}}};
    if (node.kind == u"rsi")
        return {u"rsi"_s, JsonObject{{u"period"_s, node.setting(u"period"_s)}}};
    // What is neither atr nor rsi is taken for boll here, so callers must deal with ema, sma,
    // highest and lowest before they call.
    return {u"BOLL"_s, JsonObject{{u"length"_s, node.setting(u"period"_s)},
                                  {u"source"_s, u"close"_s},
                                  {u"ma_type"_s, u"sma"_s},
                                  {u"stddev_multiplier"_s, node.setting(u"deviation"_s)}}};
}

int integerSetting(const StrategyNode &node, const QString &key, int min)
{
    bool ok = false;
    const int value = node.setting(key).toInt(&ok);
    // Comparing the number's own text with the setting admits a single spelling per value: 20
    // passes, while 020 and +20 are refused although toInt reads them.
    if (!ok || value < min || value > 10000 || QString::number(value) != node.setting(key))
        throw EngineFailure(u"invalid_value"_s, node.path + u".settings."_s + key);
    return value;
}

// The window extreme of the `period` bars that end `offset` bars back.
Series shifted(const Series &window, int offset)
{
    Series out(window.size());
    mpz_class value;
    // With offset 2, bar 5 takes the window value of bar 3. The first offset bars have nothing to
    // take and stay absent, as do bars whose source is absent.
    for (qsizetype i = offset; i < window.size(); ++i) {
        if (window.has(i - offset)) {
            window.get(i - offset, value);
            out.set(i, value);
        }
    }
    return out;
}

// No window of a study is longer than the largest whole number among its
// parameters (lengths and periods go up to 10,000), and one more value is
// read where a window's oldest leaves it.
qsizetype lookbackOf(const StudyParameters &parameters)
{
    qsizetype lookback = 1;
    // A length of 20 gives 21. A whole number that is no length, such as a multiplier of 2, counts
    // as 3, which can lengthen the lookback but not shorten it.
    for (const JsonMember &parameter : parameters.used()) {
        bool whole = false;
        const qsizetype value = parameter.value.asString().toLongLong(&whole);
        if (whole)
            lookback = std::max(lookback, std::min<qsizetype>(value, 10000) + 1);
    }
    return lookback;
}

} // namespace

bool IndicatorNodes::isIndicator(const QString &kind)
{
    return kBarStudies.contains(kind) || kSeriesStudies.contains(kind);
}

IndicatorNodes::IndicatorNodes(const StrategyModel &model, const FrozenBars &bars, SharedIndicatorSeries *shared,
                               const IndicatorStreams *bound)
    : IndicatorNodes(model, bars, shared, Sharing::Wait, bound)
{
}

// Builds an IndicatorNodes and drops it for what it leaves in the shared store. The sources are
// passed on without their steps, so nothing is laid onto the main stream's bars; their ofNode is
// still needed to tell which nodes read a stream of their own.
void IndicatorNodes::prepare(const StrategyModel &model, SharedIndicatorSeries &shared, const IndicatorStreams *sources)
{
    IndicatorStreams unaligned;
    if (sources)
        unaligned.ofNode = sources->ofNode;
    (void)IndicatorNodes(model, shared.bars(), &shared, Sharing::Prepare, sources ? &unaligned : nullptr);
}

// The shared store is used just when it was made for this very bars object, since its series
// belong to those bars. Of the node kinds that carry prices, this constructor gives a stream to
// bars nodes alone; a quotes node keeps null, gets no series, and an indicator wired to it is
// refused by inputStream.
IndicatorNodes::IndicatorNodes(const StrategyModel &model, const FrozenBars &bars, SharedIndicatorSeries *shared,
                               Sharing sharing, const IndicatorStreams *bound)
    : model_(model)
    , shared_(shared && &shared->bars() == &bars ? shared : nullptr)
    , sharing_(sharing)
    , sharedNode_(model.nodes().size(), false)
    , streamOf_(model.nodes().size(), nullptr)
    , outputs_(model.nodes().size())
{
    for (size_t index = 0; index < model.nodes().size(); ++index) {
        if (model.nodes()[index].kind == u"bars") {
            const FrozenBars *own = bound && index < bound->ofNode.size() ? bound->ofNode[index] : nullptr;
            streamOf_[index] = own ? own : &bars;
            // Marks the values as ones that other runs over the same bars see at the same address,
            // which sharedKey requires of an indicator's inputs.
            sharedNode_[index] = !own;
        }
    }
    computeAll();
    if (bound && !bound->steps.empty()) {
        // Copied before alignTo overwrites the pointers in outputs_; afterwards this is the one
        // place that still leads from a node to its series on its own stream.
        unaligned_ = outputs_;
        alignTo(*bound);
    }
}

IndicatorNodes::IndicatorNodes(const StrategyModel &model, const IndicatorStreams &streams)
    : model_(model)
    , streamOf_(streams.ofNode)
    , outputs_(model.nodes().size())
    , live_(true)
{
    // Nodes that the given list does not reach get null, so the code below can index streamOf_ by
    // any node of the model.
    streamOf_.resize(model.nodes().size(), nullptr);
    computeAll();
    unaligned_ = outputs_;
    if (!streams.steps.empty())
        alignTo(streams);
}

// The runners go in the order in which computeAll made them, so an indicator that reads another
// one finds the values its source has just added. The steps are laid last because they copy from
// what the runners wrote.
void IndicatorNodes::extend()
{
    for (Running &entry : running_)
        entry.runner.run(*entry.outputs);
    layNewSteps();
}

// Trims the front of the computed series but keeps the last lookback_ entries. With 500 bars in a
// stream and a lookback_ of 21, before is 479. Runner outputs are counted in bars of their own
// stream and laid series in steps, hence the two different ends.
void IndicatorNodes::forget(qsizetype steps)
{
    for (Running &entry : running_) {
        const qsizetype before = streamOf_[size_t(entry.node)]->size() - lookback_;
        for (Series &output : *entry.outputs)
            output.forget(before);
        entry.runner.forget(before);
    }
    for (const Laid &laid : laid_)
        laid.to->forget(steps - lookback_);
}

// Relies on model_.order() placing a node after those it reads: inputStream and inputSeries look
// up what the earlier turns of this loop stored.
void IndicatorNodes::computeAll()
{
    for (const int index : model_.order()) {
        const StrategyNode &node = model_.nodes()[size_t(index)];
        std::vector<const Series *> &ports = outputs_[size_t(index)];
        if (node.kind == u"bars" || node.kind == u"quotes") {
            // The stream's own values, not a copy.
            const FrozenBars *bars = streamOf_[size_t(index)];
            if (!bars)
                continue;
            // The five ports of a bars node are open, high, low, close and volume; a quotes node
            // stops before the volume.
            const size_t count = node.kind == u"bars" ? 5 : 4;
            for (size_t port = 0; port < count; ++port)
                ports.push_back(&bars->values[port]);
        } else if (isIndicator(node.kind)) {
            const FrozenBars *bars = inputStream(index);
            // An indicator takes over the stream of its inputs, so that indicators reading it,
            // forget and alignTo find the right bars under its index.
            streamOf_[size_t(index)] = bars;
            if (live_) {
                IndicatorRunner running = runner(node, index, *bars);
                owned_.emplace_back();
                // The first run creates the series, so it has to come before their addresses go
                // into ports. running_ and ports keep pointers into owned_, so adding to owned_
                // must not move the elements it already has.
                running.run(owned_.back());
                // One lookback serves the whole graph, the largest of them plus one, so trimming a
                // source leaves enough for whichever runner reads it.
                lookback_ = std::max(lookback_, running.lookback() + 1);
                running_.push_back({index, std::move(running), &owned_.back()});
                for (const Series &values : owned_.back())
                    ports.push_back(&values);
            } else if (!computeInto(ports, node, index, *bars)) {
                // Without a series ports stays empty, and the macd lines below would read its
                // first two elements.
                continue;
            }
            if (node.kind == u"macd") {
                // macd_line, signal_line, histogram, then line and signal again.
                ports.push_back(ports[0]);
                ports.push_back(ports[1]);
            }
        }
    }
}

// Returns the stream that an indicator's inputs have in common. Unwired inputs are passed over,
// but one at least must be wired. A source without a stream, or a second stream, throws at the
// input concerned, since series of different streams do not share bar indexes.
const FrozenBars *IndicatorNodes::inputStream(int node)
{
    // Every wired input of an indicator must read one stream.
    const StrategyNode &entry = model_.nodes()[size_t(node)];
    const FrozenBars *stream = nullptr;
    for (const QString &input : StrategyModel::inputs(entry)) {
        const auto from = model_.source(node, input);
        if (!from)
            continue;
        const FrozenBars *source = streamOf_[size_t(from->node)];
        if (!source || (stream && source != stream))
            throw EngineFailure(u"unsupported_input"_s, entry.path + u".inputs."_s + input);
        stream = source;
    }
    // No input was wired: the error names the node's first input, or price when its kind lists
    // none.
    if (!stream)
        throw EngineFailure(u"unsupported_input"_s, entry.path + u".inputs."_s
                                                       + (StrategyModel::inputs(entry).isEmpty() ? u"price"_s
                                                                                                  : StrategyModel::inputs(entry).first()));
    return stream;
}

void IndicatorNodes::alignTo(const IndicatorStreams &streams)
{
    // Each series laid onto the steps once, however many ports share it.
    std::unordered_map<const Series *, const Series *> laid;
    for (size_t node = 0; node < outputs_.size(); ++node) {
        const FrozenBars *bars = streamOf_[node];
        const TrailingValues<qsizetype> *steps = nullptr;
        // A node whose stream has no steps keeps its series as computed, since these already
        // follow the bars that the run counts by.
        for (const auto &[stream, at] : streams.steps) {
            if (stream == bars)
                steps = at;
        }
        if (!steps)
            continue;
        for (const Series *&port : outputs_[node]) {
            // Looked up by the address of the series as computed. Ports 0 and 3 of a macd node
            // hold the same pointer, so the second one receives the copy made for the first.
            const auto done = laid.find(port);
            if (done != laid.end()) {
                port = done->second;
                continue;
            }
            owned_.push_back({Series()});
            Series *aligned = &owned_.back().front();
            laid_.push_back({port, aligned, steps});
            laid.emplace(port, aligned);
            port = aligned;
        }
    }
    layNewSteps();
}

// Continues each laid series from its present size, so a repeated call fills just the steps added
// since. With steps -1, -1, 0, 0, 1 the result is absent, absent, then bar 0 twice and bar 1; a
// bar without a value leaves its step absent too.
void IndicatorNodes::layNewSteps()
{
    mpz_class value;
    for (const Laid &laid : laid_) {
        const qsizetype from = laid.to->size();
        const qsizetype steps = laid.steps->size();
        laid.to->resize(steps);
        for (qsizetype step = from; step < steps; ++step) {
            const qsizetype at = (*laid.steps)[size_t(step)];
            if (at >= 0 && laid.from->has(at)) {
                laid.from->get(at, value);
                laid.to->set(step, value);
            }
        }
    }
}

// Null stands for a port that the node does not have, which includes the ports of a node that
// computed nothing. After alignment the series returned is the one laid onto the steps.
const Series *IndicatorNodes::series(int node, int port) const
{
    const std::vector<const Series *> &outputs = outputs_[size_t(node)];
    if (port < 0 || size_t(port) >= outputs.size())
        return nullptr;
    return outputs[size_t(port)];
}

// Indicators must count bars of their own stream: a laid series repeats a slow stream's bar over
// many steps, and a window would count the repeats. While computeAll runs, unaligned_ is still
// empty and outputs_ holds the plain series.
const Series &IndicatorNodes::inputSeries(int node, const QString &input)
{
    const auto from = model_.source(node, input);
    // What the nodes computed, before any steps were laid on.
    const std::vector<std::vector<const Series *>> &ports = unaligned_.empty() ? outputs_ : unaligned_;
    const Series *values = nullptr;
    if (from && from->port >= 0 && size_t(from->port) < ports[size_t(from->node)].size())
        values = ports[size_t(from->node)][size_t(from->port)];
    if (!values)
        throw EngineFailure(u"unsupported_input"_s, model_.nodes()[size_t(node)].path + u".inputs."_s + input);
    return *values;
}

// Names a computation by its kind, its settings and the addresses of its input series, so nodes
// that agree in these can use one result. An ema whose one setting is period 20 has the settings
// text period=20 and a line break. No key means that the result must not be shared.
std::optional<SharedIndicatorSeries::Key> IndicatorNodes::sharedKey(const StrategyNode &node, int index) const
{
    SharedIndicatorSeries::Key key{node.kind, {}, {}};
    QStringList names = node.settings.keys();
    // Sorted so that equal settings give equal text in whatever order keys() lists them.
    names.sort();
    for (const QString &name : names)
        key.settings += name + u'=' + node.settings.value(name) + u'\n';
    for (const QString &input : StrategyModel::inputs(node)) {
        const auto from = model_.source(index, input);
        // While preparing, a source passed over has no series yet: nor has
        // what reads it.
        if (from && sharing_ == Sharing::Prepare && outputs_[size_t(from->node)].empty())
            return std::nullopt;
        const Series *series = nullptr;
        if (from && from->port >= 0 && size_t(from->port) < outputs_[size_t(from->node)].size()) {
            // A series of this run alone may be gone, its address taken by
            // another's, before a later run looks the name up.
            if (!sharedNode_[size_t(from->node)])
                return std::nullopt;
            series = outputs_[size_t(from->node)][size_t(from->port)];
        }
        // An unwired input goes in as null and so keeps its place in the list; otherwise nodes
        // wired at different inputs could get equal keys.
        key.inputs.push_back(series);
    }
    return key;
}

// Takes the series from the shared store where a key exists and the store returns them, else
// computes them into owned_. False comes back just while preparing, for a node that cannot be
// shared, and then ports is untouched.
bool IndicatorNodes::computeInto(std::vector<const Series *> &ports, const StrategyNode &node, int index,
                                 const FrozenBars &bars)
{
    const bool preparing = sharing_ == Sharing::Prepare;
    if (shared_) {
        if (const std::optional<SharedIndicatorSeries::Key> key = sharedKey(node, index)) {
            const auto computeHere = [&] { return compute(node, index, bars); };
            if (const auto *kept = preparing ? shared_->prepare(*key, computeHere) : shared_->find(*key, computeHere)) {
                // Lets indicators that read this node be shared in turn. A node computed into
                // owned_ stays unmarked, so what depends on it is computed for this run as well.
                sharedNode_[size_t(index)] = true;
                for (const SharedIndicatorSeries::Kept &output : *kept)
                    ports.push_back(&output.series);
                return true;
            }
        }
    }
    // Preparing computes shared series only.
    if (preparing)
        return false;
    owned_.push_back(compute(node, index, bars));
    for (const Series &values : owned_.back())
        ports.push_back(&values);
    return true;
}

// Chooses the computation by kind: chart studies over the bars, atr over its three wired series,
// averages and window extremes directly over the price, and rsi and boll over a table of flat
// bars. runner makes the same choices for live runs, so a change to one has to be carried into the
// other.
std::vector<Series> IndicatorNodes::compute(const StrategyNode &node, int index, const FrozenBars &bars)
{
    const QString settingsPath = node.path + u".settings"_s;
    if (kBarStudies.contains(node.kind)) {
        // Connected to real bars: the study reads the bars by its own source.
        const auto from = model_.source(index, u"price"_s);
        // The source must be a bars node itself; the output of another indicator is refused even
        // if it comes from the same stream.
        if (!from || model_.nodes()[size_t(from->node)].kind != u"bars")
            throw EngineFailure(u"unsupported_input"_s, node.path + u".inputs.price"_s);
        BarTable table = barTable(bars);
        const StudyDefinition *definition = StudyCatalogue::find(node.kind);
        return runStudy(node.kind, settingsOf(node, definition->defaults), settingsPath, table);
    }
    if (node.kind == u"atr") {
        const Series &high = inputSeries(index, u"high"_s);
        const Series &low = inputSeries(index, u"low"_s);
        BarTable table = tableOf(bars, &high, &low, inputSeries(index, u"close"_s));
        const auto [kind, given] = seriesStudy(node);
        return runStudy(kind, given, settingsPath, table);
    }
    const Series &price = inputSeries(index, u"price"_s);
    if (node.kind == u"ema" || node.kind == u"sma") {
        const int period = integerSetting(node, u"period"_s, 1);
        return seriesList(node.kind == u"ema" ? MovingAverages::exponential(price, period)
                                              : MovingAverages::simple(price, period));
    }
    if (node.kind == u"highest" || node.kind == u"lowest") {
        const int period = integerSetting(node, u"period"_s, 1);
        // Unlike the period, the offset may be 0, which leaves the window ending at the current
        // bar.
        const int offset = integerSetting(node, u"offset"_s, 0);
        const Series window = node.kind == u"highest" ? WindowExtremes::highest(price, period)
                                                      : WindowExtremes::lowest(price, period);
        return seriesList(shifted(window, offset));
    }
    BarTable table = tableOf(bars, nullptr, nullptr, price);
    const auto [kind, given] = seriesStudy(node);
    return runStudy(kind, given, settingsPath, table);
}

IndicatorRunner IndicatorNodes::runner(const StrategyNode &node, int index, const FrozenBars &bars)
{
    const QString settingsPath = node.path + u".settings"_s;
    if (kBarStudies.contains(node.kind)) {
        const auto from = model_.source(index, u"price"_s);
        if (!from || model_.nodes()[size_t(from->node)].kind != u"bars")
            throw EngineFailure(u"unsupported_input"_s, node.path + u".inputs.price"_s);
        // Same column order as barTable: open, high, low, close, volume. The five addresses also
        // serve as the key under which studyOver finds its table.
        return studyOver(node.kind, settingsOf(node, StudyCatalogue::find(node.kind)->defaults), settingsPath,
                         {&bars.values[0], &bars.values[1], &bars.values[2], &bars.values[3], &bars.values[4]}, bars);
    }
    if (node.kind == u"ema" || node.kind == u"sma") {
        const int period = integerSetting(node, u"period"_s, 1);
        return IndicatorRunner::average(node.kind == u"ema" ? RunningAverage::Type::Exponential
                                                            : RunningAverage::Type::Simple,
                                        period, inputSeries(index, u"price"_s));
    }
    if (node.kind == u"highest" || node.kind == u"lowest")
        return IndicatorRunner::extreme(node.kind == u"highest", integerSetting(node, u"period"_s, 1),
                                        integerSetting(node, u"offset"_s, 0), inputSeries(index, u"price"_s));
    // The one-series studies over a table of their inputs' values, which
    // they read as values wherever they are absent (an indicator's warm-up),
    // as the whole computation does; the bands, which start again after an
    // absent value, step over the input itself.
    const Series &volume = bars.values[4];
    const auto [kind, given] = seriesStudy(node);
    if (node.kind == u"atr") {
        const Series &close = inputSeries(index, u"close"_s);
        return studyOver(kind, given, settingsPath,
                         {&close, &inputSeries(index, u"high"_s), &inputSeries(index, u"low"_s), &close, &volume}, bars);
    }
    const Series &price = inputSeries(index, u"price"_s);
    if (node.kind == u"rsi")
        return studyOver(kind, given, settingsPath, {&price, &price, &price, &price, &volume}, bars);
    const StudyParameters parameters(StudyCatalogue::find(kind)->defaults, given, settingsPath);
    return IndicatorRunner::stepped(bollingerStepper(parameters), 3, price, lookbackOf(parameters));
}

IndicatorRunner IndicatorNodes::studyOver(const QString &kind, const JsonObject &given, const QString &path,
                                          IndicatorRunner::Columns columns, const FrozenBars &bars)
{
    // Studies over the same five series share one running table. It is held by pointer, so its
    // address stays the same for the runners that refer to it when tables_ gains entries.
    std::unique_ptr<RunningBars> &table = tables_[columns];
    if (!table)
        table = std::make_unique<RunningBars>();
    const StudyDefinition *definition = StudyCatalogue::find(kind);
    const StudyParameters parameters(definition->defaults, given, path);
    // A study without a stepwise form of its own falls back on its whole computation, wrapped as a
    // runner, so callers need not tell the two apart.
    return IndicatorRunner::study(definition->prepareRunner ? definition->prepareRunner(parameters)
                                                            : recomputingRunner(definition->prepare(parameters)),
                                  size_t(definition->ports.size()), *table, columns, bars, lookbackOf(parameters));
}

} // namespace tavrin
