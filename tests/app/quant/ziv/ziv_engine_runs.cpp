/*
 * Builds the inputs the engine tests share and runs them on a real engine service. Bars become CSV
 * text and then a run input; nodes and wires are assembled into a strategy, which strategyRequest
 * wraps into a run request. The level, MACD cross and optimization requests are all made through
 * it, the last by reshaping a finished run request. EngineRuns owns the service and its folders,
 * runs a request to its end and reads the stored report back.
 */
#include "ziv_engine_runs.h"

#include "app/quant/ziv/ziv_frozen_input.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

namespace tavrin::test {

using namespace Qt::StringLiterals;

namespace {

// Minutes past the hour or the day carry over, as they are added to a date: 75 gives
// 2024-01-01T01:15:00Z. The format has no zone, so the Z is appended by hand, which is right only
// because the time is in UTC.
QString utcMinute(int minute)
{
    const QDateTime t = QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()).addSecs(qint64(minute) * 60);
    return t.toString(u"yyyy-MM-ddTHH:mm:ss"_s) + u'Z';
}

// Makes every value a JSON string, so numbers such as a fee of "10" travel as text. Keys and
// values are read as Latin-1.
JsonObject texts(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    JsonObject out;
    for (const auto &[key, value] : pairs)
        out.insert(QString::fromLatin1(key), QString::fromLatin1(value));
    return out;
}

} // namespace

// A bar {0, "100"} becomes
// BTCUSDT,1m,2024-01-01T00:00:00Z,2024-01-01T00:01:00Z,100,100,100,100,10,true. The fields must
// follow the header's order, and nothing is quoted, so a price or instrument with a comma would
// shift the columns. Without bars only the header is left.
QString flatBarsCsv(const std::vector<FlatBar> &bars, const QString &instrument)
{
    QString csv = u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"_s;
    for (const FlatBar &bar : bars) {
        csv += instrument + u",1m,"_s + utcMinute(bar.minute) + u',' + utcMinute(bar.minute + 1);
        for (int i = 0; i < 4; ++i)
            csv += u',' + bar.price;
        csv += u",10,true\n"_s;
    }
    return csv;
}

JsonObject flatBarsInput(const std::vector<FlatBar> &bars)
{
    return zivRunInput(JsonObject{{u"id"_s, u"main"_s}, {u"csv"_s, flatBarsCsv(bars)}});
}

// The id doubles as the label. Wires and policies refer to a node by this id, so it has to be
// unique within a request.
JsonObject strategyNode(const QString &id, const QString &kind, const JsonObject &settings)
{
    return JsonObject{{u"id"_s, id}, {u"kind"_s, kind}, {u"label"_s, id}, {u"settings"_s, settings},
                      {u"literals"_s, JsonObject()}};
}

JsonObject strategyWire(const QString &from, const QString &output, const QString &to, const QString &input)
{
    return JsonObject{{u"from"_s, from}, {u"output"_s, output}, {u"to"_s, to}, {u"input"_s, input}};
}

JsonObject strategyRequest(const JsonArray &nodes, const JsonArray &wires, const QStringList &policies,
                           const JsonObject &context, const QStringList &capabilities, const JsonArray &parameters)
{
    JsonObject account = texts({{"capitalModel", "cash"}, {"symbol", "BTCUSDT"}, {"timeframe", "1m"},
                                {"initialCash", "10000"}, {"feeBps", "10"}, {"slippageBps", "0"}});
    // Inserted after the defaults so that the caller's entries win: a context with initialCash
    // "5000" replaces "10000" and keeps the fee. The context reaches the account only; the
    // decision clock below stays on BTCUSDT at 1m.
    for (const JsonMember &member : context)
        account.insert(member.key, member.value);
    JsonArray policyList;
    for (const QString &policy : policies)
        policyList.append(policy);
    // The order trigger is required by each request built here; the caller's capabilities are
    // added after it.
    JsonArray required{u"desk.order-trigger/1"_s};
    for (const QString &token : capabilities)
        required.append(token);
    const JsonObject strategy{{u"format"_s, u"desk.strategy-composition"_s}, {u"version"_s, 3},
                              {u"projectId"_s, u"project_1_1"_s}, {u"context"_s, account},
                              {u"parameters"_s, parameters}, {u"functions"_s, JsonArray()},
                              {u"nodes"_s, nodes}, {u"wires"_s, wires}};
    return JsonObject{{u"format"_s, u"desk.strategy-run-request"_s}, {u"version"_s, 2}, {u"projectId"_s, u"project_1_1"_s},
                      {u"revision"_s, 1}, {u"strategy"_s, strategy},
                      {u"decisionClock"_s, texts({{"symbol", "BTCUSDT"}, {"timeframe", "1m"}, {"dataset", ""},
                                                  {"trigger", "bar_close"}})},
                      {u"dataBindings"_s, JsonArray()}, {u"compiledFunctions"_s, JsonObject()},
                      {u"policies"_s, policyList}, {u"backendStatus"_s, u"awaiting_adapter"_s},
                      {u"requiredCapabilities"_s, required}};
}

// The bars are consecutive minutes from 0 to 11, so each one opens when the one before it closes.
std::vector<FlatBar> twelveBars()
{
    std::vector<FlatBar> out;
    int minute = 0;
    for (const char *price : {"100", "106", "107", "111", "112", "108", "99", "97", "94", "96", "99", "100"})
        out.push_back({minute++, QString::fromLatin1(price)});
    return out;
}

JsonObject levelsRequest(const std::vector<PriceLevel> &levels, const QStringList &capabilities,
                         const JsonObject &context)
{
    // All levels share the one bars node. A level adds three nodes named after its id, for example
    // "long_level", "long_test" and "long", so two levels with the same id would collide.
    JsonArray nodes{strategyNode(u"bars"_s, u"bars"_s)};
    JsonArray wires;
    QStringList policies;
    // Each level: a constant, the close compared with it, and the action the
    // comparison triggers.
    for (const PriceLevel &level : levels) {
        const QString name = QString::fromLatin1(level.id);
        nodes.append(strategyNode(name + u"_level"_s, u"constant"_s,
                                  texts({{"type", "price"}, {"value", level.value}})));
        nodes.append(strategyNode(name + u"_test"_s, u"compare"_s, texts({{"type", "price"}, {"operator", level.op}})));
        nodes.append(strategyNode(name, QString::fromLatin1(level.action), level.settings));
        // The close goes to input a and the constant to input b, so "greater" reads as close above
        // level. Swapping the two would turn every level's condition round.
        wires.append(strategyWire(u"bars"_s, u"close"_s, name + u"_test"_s, u"a"_s));
        wires.append(strategyWire(name + u"_level"_s, u"value"_s, name + u"_test"_s, u"b"_s));
        wires.append(strategyWire(name + u"_test"_s, u"result"_s, name, u"condition"_s));
        // Policies are listed in the order of the levels, which is the order in which their
        // actions are considered at a close.
        policies.append(name);
    }
    return strategyRequest(nodes, wires, policies, context, capabilities);
}

// Against twelveBars: 106 is the first close above 105 and enters the long, 111 the first above
// 110 and halves it, 99 the first below 100 and closes it. Then 94 falls below 95 and enters the
// short, and the later 99 rises above 98 and covers it. The opening 100 triggers no entry, being
// neither above 105 nor below 95. Selling short and the partial exit each need their capability
// named.
JsonObject longShortRequest()
{
    return levelsRequest(
        {{"long", "105", "greater", "entry", texts({{"side", "long"}, {"quantity", "10"}, {"cashCap", "100000"}})},
         {"half", "110", "greater", "exit", texts({{"side", "long"}, {"closeMode", "percent"}, {"closePercent", "50"}})},
         {"flat", "100", "less", "exit", texts({{"side", "long"}})},
         {"short", "95", "less", "entry", texts({{"side", "short"}, {"quantity", "4"}, {"cashCap", "100000"}})},
         {"cover", "98", "greater", "exit", texts({{"side", "short"}})}},
        {u"desk.short-selling/1"_s, u"desk.partial-exit/1"_s});
}

JsonObject macdCrossRequest()
{
    const JsonArray nodes{strategyNode(u"bars"_s, u"bars"_s),
                          strategyNode(u"m1"_s, u"macd"_s, texts({{"fast", "12"}, {"slow", "26"}, {"signal", "9"}})),
                          strategyNode(u"up"_s, u"crossUp"_s), strategyNode(u"down"_s, u"crossDown"_s),
                          strategyNode(u"entry"_s, u"entry"_s, texts({{"quantity", "1"}, {"cashCap", "100000"}})),
                          strategyNode(u"exit"_s, u"exit"_s)};
    // Both crossings take the MACD line as a and the signal line as b; the direction lies in the
    // node kind alone. The upward one triggers the entry and the downward one the exit.
    const JsonArray wires{strategyWire(u"bars"_s, u"close"_s, u"m1"_s, u"price"_s),
                          strategyWire(u"m1"_s, u"macd_line"_s, u"up"_s, u"a"_s),
                          strategyWire(u"m1"_s, u"signal_line"_s, u"up"_s, u"b"_s),
                          strategyWire(u"m1"_s, u"macd_line"_s, u"down"_s, u"a"_s),
                          strategyWire(u"m1"_s, u"signal_line"_s, u"down"_s, u"b"_s),
                          strategyWire(u"up"_s, u"result"_s, u"entry"_s, u"condition"_s),
                          strategyWire(u"down"_s, u"result"_s, u"exit"_s, u"condition"_s)};
    return strategyRequest(nodes, wires, {u"entry"_s, u"exit"_s});
}

namespace {

// The value starts at the minimum, so a dimension whose minimum and maximum are equal is simply a
// fixed number.
JsonObject dimension(const char *id, const char *minimum, const char *maximum, const char *step)
{
    return JsonObject{{u"id"_s, QString::fromLatin1(id)}, {u"label"_s, QString::fromLatin1(id)}, {u"type"_s, u"integer"_s},
                      {u"value"_s, QString::fromLatin1(minimum)}, {u"minimum"_s, QString::fromLatin1(minimum)},
                      {u"maximum"_s, QString::fromLatin1(maximum)}, {u"step"_s, QString::fromLatin1(step)},
                      {u"optimize"_s, true}};
}

} // namespace

// A setting such as "$fast" refers to the parameter of that id. Dimensions not asked for get plain
// numbers instead, a slow period of 7 and a quantity of 10, so no setting refers to a parameter
// that is absent. "fast" is swept whatever the argument.
JsonObject optimizationRequest(int dimensions)
{
    const JsonArray nodes{strategyNode(u"bars"_s, u"bars"_s),
                          strategyNode(u"fast"_s, u"ema"_s, texts({{"period", "$fast"}})),
                          strategyNode(u"slow"_s, u"ema"_s, texts({{"period", dimensions >= 2 ? "$slow" : "7"}})),
                          strategyNode(u"up"_s, u"crossUp"_s), strategyNode(u"down"_s, u"crossDown"_s),
                          strategyNode(u"entry"_s, u"entry"_s,
                                       texts({{"quantity", dimensions >= 3 ? "$size" : "10"}, {"cashCap", "100000"}})),
                          strategyNode(u"exit"_s, u"exit"_s)};
    const JsonArray wires{strategyWire(u"bars"_s, u"close"_s, u"fast"_s, u"price"_s),
                          strategyWire(u"bars"_s, u"close"_s, u"slow"_s, u"price"_s),
                          strategyWire(u"fast"_s, u"value"_s, u"up"_s, u"a"_s),
                          strategyWire(u"slow"_s, u"value"_s, u"up"_s, u"b"_s),
                          strategyWire(u"fast"_s, u"value"_s, u"down"_s, u"a"_s),
                          strategyWire(u"slow"_s, u"value"_s, u"down"_s, u"b"_s),
                          strategyWire(u"up"_s, u"result"_s, u"entry"_s, u"condition"_s),
                          strategyWire(u"down"_s, u"result"_s, u"exit"_s, u"condition"_s)};
    // Two lists with the same ids: the strategy's parameters pin each one to a single value, while
    // the swept list carries the ranges to search. Each dimension has to be added to both.
    JsonArray parameters{dimension("fast", "2", "2", "1")};
    JsonArray swept{dimension("fast", "2", "4", "1")};
    if (dimensions >= 2) {
        parameters.append(dimension("slow", "5", "5", "1"));
        // The slow period starts at 5, above the largest fast one of 4, so no combination has the
        // two averages equal or reversed. The grid has 3 trials with one dimension, 3 × 3 = 9 with
        // two and 18 with three, well under the limit of 100.
        swept.append(dimension("slow", "5", "9", "2"));
    }
    if (dimensions >= 3) {
        parameters.append(dimension("size", "10", "10", "1"));
        swept.append(dimension("size", "10", "20", "10"));
    }
    JsonObject request = strategyRequest(nodes, wires, {u"entry"_s, u"exit"_s}, {}, {}, parameters);
    // Replaces the run request's format; the fields inserted after it are additions, and
    // everything else is kept from the run request.
    request.insert(u"format"_s, u"desk.strategy-optimization-request"_s);
    request.insert(u"dimensions"_s, swept);
    request.insert(u"maxTrials"_s, u"100"_s);
    request.insert(u"objective"_s, JsonObject{{u"metric"_s, u"total_return"_s}, {u"direction"_s, u"maximize"_s}});
    request.insert(u"searchMethod"_s, u"grid"_s);
    return request;
}

// A triangle wave of 24 bars with a ripple of 0 to 2: bar 0 is 100, bar 12 is 100 + 24 + 0 = 124
// and bar 23 is 100 + 2 + 2 = 104. The period is short enough for the small averages of the grid
// to cross repeatedly.
JsonObject optimizationInput(int bars)
{
    std::vector<FlatBar> wave;
    for (int i = 0; i < bars; ++i) {
        const int phase = i % 24;
        wave.push_back({i, QString::number(100 + (phase < 12 ? phase : 24 - phase) * 2 + i % 3)});
    }
    return JsonObject{{u"training"_s, flatBarsInput(wave)}};
}

// Copies plain files only, without subfolders. A file of the same name already in the target stays
// as it is, since QFile::copy does not overwrite.
void EngineRuns::copyRunsTo(const QString &folder) const
{
    const QDir from(host_.path() + u"/engine-runs"_s);
    QDir().mkpath(folder + u"/engine-runs"_s);
    for (const QString &name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), folder + u"/engine-runs/"_s + name);
}

// The clock override is a member declared before the service, so it is already in force when the
// service is created here. The engine is placed in the bundle before the service is given its
// layout and manifest.
EngineRuns::EngineRuns()
{
    bundle_.placeEngine(buildPath(u"bundle/MacOS/zoz-ozadeve-dezi"_s));
    service_ = ZivApplicationService::create(bundle_.layout(), bundle_.manifest(u"tavrin-quant-engine-stand-in/1"_s),
                                             ZivRunStorage{host_.path(), {}, kZivJsonMaxBytes});
}

// Waits for the shutdown while the clock, the bundle and the host folder still exist; they are
// destroyed only after this body, in reverse order of declaration.
EngineRuns::~EngineRuns()
{
    runTask(service_->shutdown());
}

// The backtest is awaited first, then the service's live run gives the id under which the report
// is read. No other run may be started on the service in between, or the id would be that of the
// other run.
ZivResultReport EngineRuns::run(const JsonObject &request, const JsonObject &input, const QString &name)
{
    runTask(service_->runBacktest(request, input, JsonObject{{u"name"_s, name}}));
    return runTask(service_->runReport(service_->liveRun()->value(u"id").toString()));
}

} // namespace tavrin::test
