#include "quant_engine/strategy/signal_sessions.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/parameter_reader.h"
#include "quant_engine/strategy/indicator_nodes.h"
#include "quant_engine/strategy/live_model.h"
#include "quant_engine/strategy/live_streams.h"
#include "quant_engine/strategy/session_studies.h"
#include "quant_engine/strategy/strategy_evaluator.h"
#include "quant_engine/strategy/strategy_model.h"
#include "quant_engine/strategy/trace_columns.h"

#include <algorithm>
#include <functional>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

const QString kHandle = u"handle"_s;

[[noreturn]] void refuse(const char *code, const QString &path)
{
    throw EngineFailure(QString::fromLatin1(code), path);
}

// The account as the live execution reports it: equity and cash, and the
// quantity and average price of each side.
class ReportedAccount final : public StrategyAccountView {
public:
    ReportedAccount(const JsonObject &account, const JsonArray &positions)
    {
        FixedDecimal::parse(account.value(u"equity").toString(), equity_);
        FixedDecimal::parse(account.value(u"cash").toString(), cash_);
        for (const JsonValue &entry : positions) {
            const JsonObject position = entry.toObject();
            const int side = position.value(u"side") == JsonValue(u"short"_s) ? 1 : 0;
            const JsonObject values = position.value(u"values").toObject();
            FixedDecimal::parse(values.value(u"quantity").toString(), quantity_[side]);
            hasAverage_[side] = FixedDecimal::parse(values.value(u"averagePrice").toString(), average_[side]);
        }
    }
    void equity(mpz_class &out) const override { out = equity_; }
    void cash(mpz_class &out) const override { out = cash_; }
    void position(int /*node*/, bool shortSide, int port, NodeValue &out) const override
    {
        const int side = shortSide ? 1 : 0;
        if (port == 0)
            out.setNumber(quantity_[side]);
        else if (port == 1 && hasAverage_[side] && quantity_[side] > 0)
            out.setNumber(average_[side]);
        else
            out.clear();
    }

private:
    mpz_class equity_;
    mpz_class cash_;
    mpz_class quantity_[2];
    mpz_class average_[2];
    bool hasAverage_[2] = {false, false};
};

} // namespace

struct SignalSession {
    explicit SignalSession(LiveModel live)
        : model(std::move(live))
        , streams(model.streams)
    {
    }
    LiveModel model;
    LiveStreams streams;
    qint64 lastRequestNs = 0; // of the last multi-source step
    // The evaluation so far: every step before `evaluated` is evaluated
    // once, the evaluator keeping the state of crossings, windows and
    // delays, and each call evaluates only the steps it brought.
    std::unique_ptr<IndicatorNodes> indicators;
    std::unique_ptr<StrategyEvaluator> evaluator;
    qsizetype evaluated = 0;
    std::vector<std::pair<int, int>> charted;
    JsonArray columns;
    // The chart studies "signals.indicator" named, stepped with every bar.
    std::unique_ptr<SessionStudies> studies;
};

SignalSessions &SignalSessions::instance()
{
    static SignalSessions sessions;
    return sessions;
}

std::shared_ptr<SignalSession> SignalSessions::find(const JsonObject &params, const QStringList &keys)
{
    ParameterReader::onlyKeys(params, keys, {});
    const QString &handle = ParameterReader::text(ParameterReader::required(params, kHandle, {}), kHandle);
    const std::lock_guard lock(mutex_);
    const auto it = sessions_.find(handle);
    if (it == sessions_.end())
        refuse("unknown_handle", kHandle);
    return it->second;
}

JsonObject SignalSessions::open(const JsonObject &params)
{
    ParameterReader::onlyKeys(params, {u"model"_s}, {});
    const JsonObject &model = ParameterReader::object(ParameterReader::required(params, u"model"_s, {}), u"model"_s);
    auto session = std::make_shared<SignalSession>(LiveModel::read(model, u"model"_s));
    // The indicators are laid out once over no data, so that an indicator
    // reading two streams is refused here rather than at the first step.
    const IndicatorNodes check(session->model.strategy, session->streams.view(session->model));
    const QString profile = session->model.profile;
    const std::lock_guard lock(mutex_);
    if (sessions_.size() >= size_t(maxSessions))
        refuse("session_quota", u"model"_s);
    const QString handle = u"signals."_s + QString::number(++next_);
    sessions_.emplace(handle, session);
    return JsonObject{{kHandle, handle}, {u"indicator_profile"_s, profile}};
}

namespace {

JsonObject optionalObject(const JsonObject &params, QStringView key)
{
    return params.contains(key) ? ParameterReader::object(params.value(key), key.toString()) : JsonObject();
}

JsonArray optionalArray(const JsonObject &params, QStringView key)
{
    return params.contains(key) ? ParameterReader::array(params.value(key), key.toString()) : JsonArray();
}

bool requiredFlag(const JsonObject &params, const QString &key)
{
    const JsonValue &flag = ParameterReader::required(params, key, {});
    if (!flag.isBool())
        refuse("invalid_type", key);
    return flag.asBool();
}

qint64 nanoseconds(const JsonObject &object, const QString &key, const QString &path)
{
    const QString at = ParameterReader::join(path, key);
    bool ok = false;
    const qint64 ns = ParameterReader::text(ParameterReader::required(object, key, path), at).toLongLong(&ok);
    if (!ok)
        refuse("invalid_value", at);
    return ns;
}

// The strategy over the steps the call brought (from `firstNew`, the
// steps before evaluated by the calls before): the values of its
// indicators at each of them (the live chart's samples) and, for a
// decision, the intents of the actions whose conditions fire at the last.
JsonObject evaluate(const JsonObject &params, SignalSession &session, qsizetype firstNew, bool decision)
{
    const LiveStreams &streams = session.streams;
    JsonObject answer{{kHandle, params.value(kHandle)}, {u"bars"_s, QString::number(streams.steps())}, {u"intents"_s, JsonArray()}};
    JsonArray intents;
    if (streams.steps() == 0)
        return answer;
    const StrategyModel &model = session.model.strategy;
    // The indicators step over the grown data: their earlier values are the
    // same, so the state of the steps evaluated so far holds.
    if (!session.evaluator) {
        session.indicators = std::make_unique<IndicatorNodes>(model, streams.view(session.model));
        session.evaluator = std::make_unique<StrategyEvaluator>(model, *session.indicators);
        for (const auto &[node, port] : tracedOutputs(model)) {
            session.evaluator->keep(node, port);
            const QString &kind = model.nodes()[size_t(node)].kind;
            if (kind == u"crossUp" || kind == u"crossDown")
                continue;
            session.charted.emplace_back(node, port);
            session.columns.append(traceColumn(model, node, port));
        }
    } else
        session.indicators->extend();
    StrategyEvaluator &evaluator = *session.evaluator;
    const JsonArray &columns = session.columns;
    const auto valuesNow = [&] {
        JsonArray values;
        for (const auto &[node, port] : session.charted) {
            const NodeValue &value = evaluator.output(node, port);
            values.append(value.state == NodeValue::State::Number ? JsonValue(Scaled::text(value.number)) : JsonValue());
        }
        return values;
    };
    const ReportedAccount reported(optionalObject(params, u"account"), optionalArray(params, u"positions"));
    JsonArray samples;
    JsonArray values;
    for (qsizetype step = session.evaluated; step < streams.steps(); ++step) {
        evaluator.evaluate(step, reported);
        if (step < firstNew)
            continue;
        values = valuesNow();
        samples.append(JsonObject{{u"timestamp_ns"_s, QString::number(streams.stepNs(step))}, {u"values"_s, values}});
    }
    session.evaluated = streams.steps();
    if (samples.isEmpty())
        values = valuesNow();
    answer.insert(u"chart_columns"_s, columns);
    answer.insert(u"chart_sample"_s, JsonObject{{u"values"_s, values}});
    answer.insert(u"chart_samples"_s, samples);
    if (decision) {
        for (const int node : model.policies()) {
            const StrategyNode &action = model.nodes()[size_t(node)];
            if (!evaluator.input(node, u"condition"_s).isTrue())
                continue;
            if (action.setting(u"triggerMode"_s) == u"rising_edge" && evaluator.wasTrue(node))
                continue;
            // The action's settings resolved, naming the session's product.
            JsonObject settings;
            for (auto it = action.settings.constBegin(); it != action.settings.constEnd(); ++it)
                settings.insert(it.key(), *it);
            if (!session.model.symbol.isEmpty())
                settings.insert(u"symbol"_s, session.model.symbol);
            JsonObject inputs;
            for (const QString &name : action.inputs) {
                const NodeValue &value = evaluator.input(node, name);
                if (value.state == NodeValue::State::Number)
                    inputs.insert(name, Scaled::text(value.number));
                else if (value.state == NodeValue::State::Bool)
                    inputs.insert(name, value.flag);
            }
            intents.append(JsonObject{{u"kind"_s, action.kind}, {u"node"_s, action.id}, {u"settings"_s, settings},
                                      {u"inputs"_s, inputs}, {u"time_ns"_s, QString::number(streams.stepNs(streams.steps() - 1))}});
        }
        answer.insert(u"indicators"_s, JsonObject{{u"columns"_s, columns}, {u"values"_s, values}});
    }
    answer.insert(u"intents"_s, intents);
    // What no later call reads is let go, so that a session's memory stays
    // that of its longest window however long it runs.
    session.indicators->forget(streams.steps());
    session.streams.forget(session.indicators->lookback());
    return answer;
}

// A session whose steps are the closed bars of one stream.
void requireOneBarStream(const SignalSession &session)
{
    const std::vector<LiveStreamSource> &sources = session.streams.sources();
    if (sources.size() != 1 || sources.front().quotes)
        refuse("invalid_state", kHandle);
}

// Appends a call's steps whole or not at all.
void appendAll(LiveStreams &streams, const std::function<void()> &append)
{
    const qsizetype before = streams.steps();
    try {
        append();
    } catch (...) {
        streams.truncate(before);
        throw;
    }
}

} // namespace

JsonObject SignalSessions::advance(const JsonObject &params)
{
    const auto session = find(params, {kHandle, u"decision"_s, u"bars"_s, u"account"_s, u"positions"_s});
    const bool decision = requiredFlag(params, u"decision"_s);
    const JsonArray &bars = ParameterReader::array(ParameterReader::required(params, u"bars"_s, {}), u"bars"_s);
    // Closed bars of the one product and timeframe: a session of one bar stream.
    requireOneBarStream(*session);
    session->streams.reserve(bars.size(), u"bars"_s);
    const qsizetype firstNew = session->streams.steps();
    appendAll(session->streams, [&] {
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const QString at = u"bars."_s + QString::number(i);
            const JsonObject &bar = ParameterReader::object(bars.at(i), at);
            const qint64 closeNs = nanoseconds(bar, u"time_ns"_s, at);
            session->streams.step(closeNs, {LiveSample{0, &bar, at, at}}, at + u".time_ns"_s);
        }
    });
    if (session->studies) {
        // The bars were read whole above, so every value here is a decimal.
        static const QString fields[] = {u"open"_s, u"high"_s, u"low"_s, u"close"_s, u"volume"_s};
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const JsonObject &bar = bars.at(i).asObject();
            std::array<mpz_class, 5> values;
            for (size_t field = 0; field < values.size(); ++field)
                FixedDecimal::parse(bar.value(fields[field]).toString(), values[field]);
            session->studies->append(values, session->streams.stepNs(firstNew + i));
        }
        session->studies->step();
    }
    return evaluate(params, *session, firstNew, decision && bars.size() > 0);
}

JsonObject SignalSessions::indicator(const JsonObject &params)
{
    const QString studiesKey = u"studies"_s;
    const auto session = find(params, {kHandle, studiesKey});
    requireOneBarStream(*session);
    if (const JsonValue *named = params.find(studiesKey)) {
        const JsonArray &studies = ParameterReader::array(*named, studiesKey);
        if (!session->studies) {
            // A study computes from the first bar on, and the session has
            // let go of the bars its own indicators no longer read.
            if (session->streams.steps() > 0)
                refuse("invalid_state", studiesKey);
            session->studies = std::make_unique<SessionStudies>(studies);
        } else if (JsonValue(SessionStudies(studies).columns()) != JsonValue(session->studies->columns()))
            refuse("invalid_value", studiesKey);
    } else if (!session->studies)
        refuse("missing_key", studiesKey);
    const LiveStreams &streams = session->streams;
    return JsonObject{{kHandle, params.value(kHandle)},
                      {u"bars"_s, QString::number(streams.steps())},
                      {u"time_ns"_s, streams.steps() > 0 ? JsonValue(QString::number(streams.stepNs(streams.steps() - 1)))
                                                         : JsonValue()},
                      {u"columns"_s, session->studies->columns()},
                      {u"values"_s, session->studies->newest()}};
}

JsonObject SignalSessions::advanceMulti(const JsonObject &params)
{
    const auto session =
        find(params, {kHandle, u"decision"_s, u"account"_s, u"positions"_s, u"time_ns"_s, u"events"_s});
    const bool decision = requiredFlag(params, u"decision"_s);
    const qint64 requestNs = nanoseconds(params, u"time_ns"_s, {});
    if (requestNs <= session->lastRequestNs)
        refuse("invalid_value", u"time_ns"_s);
    const JsonArray &events = ParameterReader::array(ParameterReader::required(params, u"events"_s, {}), u"events"_s);
    const std::vector<LiveStreamSource> &sources = session->streams.sources();
    // Events of one instant make one step; events of streams the model does
    // not read are checked and left.
    struct Timed {
        qint64 ns;
        LiveSample sample;
        QString timePath;
    };
    std::vector<Timed> read;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QString at = u"events."_s + QString::number(i);
        const JsonObject &event = ParameterReader::object(events.at(i), at);
        ParameterReader::onlyKeys(event, {u"stream"_s, u"sample_ns"_s, u"values"_s}, at);
        const QString &stream = ParameterReader::text(ParameterReader::required(event, u"stream"_s, at), at + u".stream"_s);
        const qint64 sampleNs = nanoseconds(event, u"sample_ns"_s, at);
        const QString valuesPath = at + u".values"_s;
        const JsonObject &values = ParameterReader::object(ParameterReader::required(event, u"values"_s, at), valuesPath);
        int index = -1;
        for (size_t s = 0; s < sources.size(); ++s) {
            if (sources[s].id == stream)
                index = int(s);
        }
        if (index >= 0)
            read.push_back({sampleNs, LiveSample{index, &values, at, valuesPath}, at + u".sample_ns"_s});
    }
    // A batch is one instant or a few, in any order of its streams.
    std::stable_sort(read.begin(), read.end(), [](const Timed &a, const Timed &b) { return a.ns < b.ns; });
    const qsizetype firstNew = session->streams.steps();
    appendAll(session->streams, [&] {
        for (size_t i = 0; i < read.size();) {
            size_t end = i;
            std::vector<LiveSample> samples;
            while (end < read.size() && read[end].ns == read[i].ns)
                samples.push_back(read[end++].sample);
            session->streams.reserve(1, u"events"_s);
            session->streams.step(read[i].ns, samples, read[end - 1].timePath);
            i = end;
        }
    });
    session->lastRequestNs = requestNs;
    // Decisions are taken at a step of the model's own streams only.
    return evaluate(params, *session, firstNew, decision && session->streams.steps() > firstNew);
}

JsonObject SignalSessions::close(const JsonObject &params)
{
    find(params, {kHandle});
    const std::lock_guard lock(mutex_);
    sessions_.erase(params.value(kHandle).asString());
    return JsonObject{{kHandle, params.value(kHandle)}};
}

} // namespace tavrin
