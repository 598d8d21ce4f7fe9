#include "quant_engine/strategy/signal_sessions.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/engine_limits.h"
#include "quant_engine/protocol/parameter_reader.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/indicator_nodes.h"
#include "quant_engine/strategy/strategy_evaluator.h"
#include "quant_engine/strategy/strategy_model.h"
#include "quant_engine/strategy/trace_columns.h"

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
    void position(bool shortSide, int port, NodeValue &out) const override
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
    std::optional<StrategyModel> model;
    FrozenBars bars;
    QString barStream;       // the stream whose bars a multi-source session evaluates
    qint64 lastRequestNs = 0; // of the last multi-source step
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
    auto session = std::make_shared<SignalSession>();
    session->model = StrategyModel::read(model, u"model"_s);
    session->bars.instrument = session->model->context(u"symbol"_s);
    for (Series &series : session->bars.values)
        series = Series(0);
    const std::lock_guard lock(mutex_);
    if (sessions_.size() >= size_t(maxSessions))
        refuse("session_quota", u"model"_s);
    const QString handle = u"signals."_s + QString::number(++next_);
    sessions_.emplace(handle, session);
    return JsonObject{{kHandle, handle}, {u"indicator_profile"_s, EngineLimits::profile()}};
}

namespace {

// Appends closed bars ({"time_ns", "open", "high", "low", "close",
// "volume"}, each at `paths[i]`) to the session's series; the times must
// rise.
void appendBars(FrozenBars &frozen, const QList<JsonObject> &bars, const QStringList &paths)
{
    if (frozen.size() + bars.size() > SignalSessions::maxBars)
        refuse("request_quota", u"bars"_s);
    // The series grow by copying: live bars come a few at a time.
    const qsizetype start = frozen.size();
    std::array<Series, 5> grown;
    for (int column = 0; column < 5; ++column) {
        grown[size_t(column)] = Series(start + bars.size());
        mpz_class value;
        for (qsizetype i = 0; i < start; ++i) {
            frozen.values[size_t(column)].get(i, value);
            grown[size_t(column)].set(i, value);
        }
    }
    static const char16_t *const fields[] = {u"open", u"high", u"low", u"close", u"volume"};
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const QString &at = paths.at(i);
        const JsonObject &bar = bars.at(i);
        bool ok = false;
        const qint64 ns = ParameterReader::text(ParameterReader::required(bar, u"time_ns"_s, at), at + u".time_ns"_s).toLongLong(&ok);
        if (!ok || (!frozen.closeNs.empty() && ns <= frozen.closeNs.back()))
            refuse("invalid_value", at + u".time_ns"_s);
        mpz_class value;
        for (int column = 0; column < 5; ++column) {
            const QString key = QStringView(fields[column]).toString();
            if (!FixedDecimal::parse(ParameterReader::text(ParameterReader::required(bar, key, at), at + u'.' + key), value))
                refuse("invalid_value", at + u'.' + key);
            grown[size_t(column)].set(start + i, value);
        }
        frozen.closeNs.push_back(ns);
        frozen.openMs.push_back(ns / 1000000 - 1);
    }
    frozen.values = std::move(grown);
}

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

// The strategy over every bar so far: the values of its indicators at each
// bar from `firstNew` on (the live chart's samples) and, for a decision,
// the intents of the actions whose conditions fire at the last bar.
JsonObject evaluate(const JsonObject &params, const SignalSession &session, qsizetype firstNew, bool decision)
{
    const FrozenBars &frozen = session.bars;
    JsonObject answer{{kHandle, params.value(kHandle)}, {u"bars"_s, QString::number(frozen.size())}, {u"intents"_s, JsonArray()}};
    JsonArray intents;
    if (frozen.size() == 0)
        return answer;
    const StrategyModel &model = *session.model;
    const IndicatorNodes indicators(model, frozen);
    StrategyEvaluator evaluator(model, indicators);
    std::vector<std::pair<int, int>> traced = tracedOutputs(model);
    for (const auto &[node, port] : traced)
        evaluator.keep(node, port);
    std::vector<std::pair<int, int>> charted;
    JsonArray columns;
    for (const auto &[node, port] : traced) {
        const QString &kind = model.nodes()[size_t(node)].kind;
        if (kind == u"crossUp" || kind == u"crossDown")
            continue;
        charted.emplace_back(node, port);
        columns.append(traceColumn(model, node, port));
    }
    const auto valuesNow = [&] {
        JsonArray values;
        for (const auto &[node, port] : charted) {
            const NodeValue &value = evaluator.output(node, port);
            values.append(value.state == NodeValue::State::Number ? JsonValue(Scaled::text(value.number)) : JsonValue());
        }
        return values;
    };
    const ReportedAccount reported(optionalObject(params, u"account"), optionalArray(params, u"positions"));
    JsonArray samples;
    JsonArray values;
    for (qsizetype bar = 0; bar < frozen.size(); ++bar) {
        evaluator.evaluate(bar, reported);
        if (bar < firstNew)
            continue;
        values = valuesNow();
        samples.append(JsonObject{{u"timestamp_ns"_s, QString::number(frozen.closeNs[size_t(bar)])}, {u"values"_s, values}});
    }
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
            JsonObject settings;
            for (auto it = action.settings.constBegin(); it != action.settings.constEnd(); ++it)
                settings.insert(it.key(), *it);
            JsonObject inputs;
            for (const QString &name : action.inputs) {
                const NodeValue &value = evaluator.input(node, name);
                if (value.state == NodeValue::State::Number)
                    inputs.insert(name, Scaled::text(value.number));
                else if (value.state == NodeValue::State::Bool)
                    inputs.insert(name, value.flag);
            }
            intents.append(JsonObject{{u"kind"_s, action.kind}, {u"node"_s, action.id}, {u"settings"_s, settings},
                                      {u"inputs"_s, inputs}, {u"time_ns"_s, QString::number(frozen.closeNs.back())}});
        }
        answer.insert(u"indicators"_s, JsonObject{{u"columns"_s, columns}, {u"values"_s, values}});
    }
    answer.insert(u"intents"_s, intents);
    return answer;
}

} // namespace

JsonObject SignalSessions::advance(const JsonObject &params)
{
    const auto session = find(params, {kHandle, u"decision"_s, u"bars"_s, u"account"_s, u"positions"_s});
    const bool decision = requiredFlag(params, u"decision"_s);
    const JsonArray &bars = ParameterReader::array(ParameterReader::required(params, u"bars"_s, {}), u"bars"_s);
    QList<JsonObject> entries;
    QStringList paths;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        paths.append(u"bars."_s + QString::number(i));
        entries.append(ParameterReader::object(bars.at(i), paths.last()));
    }
    const qsizetype firstNew = session->bars.size();
    appendBars(session->bars, entries, paths);
    return evaluate(params, *session, firstNew, decision);
}

JsonObject SignalSessions::advanceMulti(const JsonObject &params)
{
    const auto session =
        find(params, {kHandle, u"decision"_s, u"account"_s, u"positions"_s, u"time_ns"_s, u"events"_s});
    const bool decision = requiredFlag(params, u"decision"_s);
    bool ok = false;
    const qint64 requestNs =
        ParameterReader::text(ParameterReader::required(params, u"time_ns"_s, {}), u"time_ns"_s).toLongLong(&ok);
    if (!ok || requestNs <= session->lastRequestNs)
        refuse("invalid_value", u"time_ns"_s);
    const JsonArray &events = ParameterReader::array(ParameterReader::required(params, u"events"_s, {}), u"events"_s);
    // The session's bars are the first stream that brings a bar; samples of
    // other streams (quotes, other products) are taken and not evaluated.
    QList<JsonObject> entries;
    QStringList paths;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QString at = u"events."_s + QString::number(i);
        const JsonObject &event = ParameterReader::object(events.at(i), at);
        const QString &stream = ParameterReader::text(ParameterReader::required(event, u"stream"_s, at), at + u".stream"_s);
        const QString &sample = ParameterReader::text(ParameterReader::required(event, u"sample_ns"_s, at), at + u".sample_ns"_s);
        const JsonObject &values =
            ParameterReader::object(ParameterReader::required(event, u"values"_s, at), at + u".values"_s);
        if (!values.contains(u"open"))
            continue;
        if (session->barStream.isEmpty())
            session->barStream = stream;
        if (stream != session->barStream)
            continue;
        JsonObject bar = values;
        bar.insert(u"time_ns"_s, sample);
        entries.append(bar);
        paths.append(at + u".values"_s);
    }
    const qsizetype firstNew = session->bars.size();
    appendBars(session->bars, entries, paths);
    session->lastRequestNs = requestNs;
    // Decisions are taken at the closes of the session's bars only.
    return evaluate(params, *session, firstNew, decision && !entries.isEmpty());
}

JsonObject SignalSessions::close(const JsonObject &params)
{
    find(params, {kHandle});
    const std::lock_guard lock(mutex_);
    sessions_.erase(params.value(kHandle).asString());
    return JsonObject{{kHandle, params.value(kHandle)}};
}

} // namespace tavrin
