/*
 * Drives the service that runs strategies on a separate engine process, from single calls up to
 * stored and replayed runs. Free functions build requests, wave-shaped bars and bindings; the
 * fixtures place either the bundled engine or a configurable fault peer and create the service
 * over it. Most tests start a run, watch liveRun(), and then compare the report, the failure text
 * or the stored record. The storing fixture adds a host folder that outlives a service restart,
 * and the process fixture speaks the engine's own calls directly. A service has to be shut down
 * before its fixture goes, since it owns a child process.
 */
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_data_bindings.h"
#include "app/quant/ziv/ziv_frozen_input.h"
#include "app/quant/ziv/ziv_report_tables.h"
#include "app/quant/ziv/ziv_run_store.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/json/json_writer.h"
#include "app/quant/ziv/ziv_run_failure_text.h"
#include "app/quant/ziv/result_projection.h"

#include "app/utils/clock/real_clock.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "fault_peer_folder.h"
#include "support/test_support.h"
#include "ziv_bundle_fixture.h"
#include "ziv_engine_runs.h"

#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::outcome;

// The manifest names this bridge for the bundled engine. A manifest naming a bridge the peer
// doesn't report makes connect() fail, as the test with "another-bridge" shows.
const QString kEngineBridge = u"tavrin-quant-engine-stand-in/1"_s;

// The child processes of this process.
std::vector<pid_t> children()
{
    std::vector<pid_t> out;
    const QByteArray self = QByteArray::number(::getpid());
    for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Entries of /proc that describe no process have no status file to open and are passed
        // over, as is a process that ended after the listing was taken.
        QFile status(u"/proc/"_s + entry + u"/status"_s);
        if (!status.open(QIODevice::ReadOnly))
            continue;
        // "PPid:" has five characters, so mid(5) leaves the parent's number with its leading tab,
        // which trimmed() removes. The comparison is between texts, so both sides must be plain
        // decimal.
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("PPid:") && line.mid(5).trimmed() == self)
                out.push_back(pid_t(entry.toInt()));
        }
    }
    return out;
}

// Minute bars of a slow wave: the example's averages cross now and then.
QString frozenCsv(int count)
{
    QString csv = u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"_s;
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    const auto utc = [&](int minute) {
        const QDateTime t = start.addSecs(qint64(minute) * 60);
        return t.date().toString(Qt::ISODate) + u'T' + t.time().toString(u"HH:mm:ss"_s) + u'Z';
    };
    for (int i = 0; i < count; ++i) {
        // A triangle with a period of 200 bars, counted in hundredths: bar 0 is 10000, written
        // 100.00; bar 99 is 109.90; bar 100 is the peak of 110.00; bar 199 is back at 100.10. The
        // padding matters where the remainder is 0, which would otherwise be written as "100.0".
        const int phase = i % 200;
        const int price = 10000 + (phase < 100 ? phase : 200 - phase) * 10;
        const QString close = QString::number(price / 100) + u'.' + QString::number(price % 100).rightJustified(2, u'0');
        // Bar i closes at the minute where bar i + 1 opens, so the series has no gap. Open, high,
        // low and close are equal, which leaves the close as the one price that moves.
        csv += u"BTCUSDT,1m,"_s + utc(i) + u',' + utc(i + 1) + u',' + close + u',' + close + u',' + close + u',' + close
               + u",10,true\n"_s;
    }
    return csv;
}

// The input of a backtest with a single stream, "main". Requests with a second data source need a
// further stream, as in the validation test, and searches wrap this object once more in
// optimisationInput().
JsonObject frozenInput(int count)
{
    return zivRunInput(JsonObject{{u"id"_s, u"main"_s}, {u"csv"_s, frozenCsv(count)}});
}

// A strategy node whose label repeats its id. A setting such as "$fast_period" refers to the
// parameter of that id, so changing a parameter's value changes the node without touching it.
JsonObject node(const char *id, const char *kind, JsonObject settings = {})
{
    return JsonObject{{u"id"_s, QString::fromLatin1(id)}, {u"kind"_s, QString::fromLatin1(kind)},
                      {u"label"_s, QString::fromLatin1(id)}, {u"settings"_s, settings}, {u"literals"_s, JsonObject()}};
}

JsonObject wire(const char *from, const char *output, const char *to, const char *input)
{
    return JsonObject{{u"from"_s, QString::fromLatin1(from)}, {u"output"_s, QString::fromLatin1(output)},
                      {u"to"_s, QString::fromLatin1(to)}, {u"input"_s, QString::fromLatin1(input)}};
}

// The numbers travel as text, not as JSON numbers. The bounds 1 to 250 and the step 1 are defaults
// that a search overrides for the dimensions it sweeps.
JsonObject parameter(const char *id, const char *value)
{
    return JsonObject{{u"id"_s, QString::fromLatin1(id)}, {u"label"_s, QString::fromLatin1(id)}, {u"type"_s, u"integer"_s},
                      {u"value"_s, QString::fromLatin1(value)}, {u"minimum"_s, u"1"_s}, {u"maximum"_s, u"250"_s},
                      {u"step"_s, u"1"_s}, {u"optimize"_s, true}};
}

// The example strategy: two EMAs of the close whose crossings enter and
// leave a long position.
JsonObject exampleRequest()
{
    const JsonObject context{{u"capitalModel"_s, u"cash"_s}, {u"symbol"_s, u"BTCUSDT"_s}, {u"timeframe"_s, u"1m"_s},
                             {u"initialCash"_s, u"100000.00"_s}, {u"feeBps"_s, u"10"_s}, {u"slippageBps"_s, u"10"_s}};
    // The order of the nodes is relied on: the refusal test replaces index 1, "fast", and expects
    // the engine to name request.strategy.nodes.1. New nodes therefore go at the end, as
    // hourBoundExample() does. Both crossings compare the same pair, fast as "a" and slow as "b",
    // so a rise of the fast average above the slow one enters and a fall below it exits.
    const JsonObject strategy{
        {u"format"_s, u"desk.strategy-composition"_s}, {u"version"_s, 3}, {u"projectId"_s, u"project_1_1"_s},
        {u"context"_s, context}, {u"parameters"_s, JsonArray{parameter("fast_period", "20"), parameter("slow_period", "60")}},
        {u"functions"_s, JsonArray()},
        {u"nodes"_s, JsonArray{node("bars", "bars"), node("fast", "ema", JsonObject{{u"period"_s, u"$fast_period"_s}}),
                               node("slow", "ema", JsonObject{{u"period"_s, u"$slow_period"_s}}), node("up", "crossUp"),
                               node("down", "crossDown"), node("entry", "entry"), node("exit", "exit")}},
        {u"wires"_s, JsonArray{wire("bars", "close", "fast", "price"), wire("bars", "close", "slow", "price"),
                               wire("fast", "value", "up", "a"), wire("slow", "value", "up", "b"),
                               wire("fast", "value", "down", "a"), wire("slow", "value", "down", "b"),
                               wire("up", "result", "entry", "condition"), wire("down", "result", "exit", "condition")}}};
    // No data bindings here, so the strategy reads the main stream alone. hourBoundExample()
    // replaces both the bindings and the required capabilities when a second source is added.
    return JsonObject{{u"format"_s, u"desk.strategy-run-request"_s}, {u"version"_s, 2}, {u"projectId"_s, u"project_1_1"_s},
                      {u"revision"_s, 1}, {u"strategy"_s, strategy},
                      {u"decisionClock"_s, JsonObject{{u"symbol"_s, u"BTCUSDT"_s}, {u"timeframe"_s, u"1m"_s},
                                                      {u"dataset"_s, u""_s}, {u"trigger"_s, u"bar_close"_s}}},
                      {u"dataBindings"_s, JsonArray()}, {u"compiledFunctions"_s, JsonObject()},
                      {u"policies"_s, JsonArray{u"entry"_s, u"exit"_s}}, {u"backendStatus"_s, u"awaiting_adapter"_s},
                      {u"requiredCapabilities"_s, JsonArray{u"desk.order-trigger/1"_s}}};
}

// The example as a grid search over both of its periods: 4 x 3 trials.
JsonObject exampleOptimisation()
{
    // Starts from parameter() for the fixed fields and then overwrites its default range. The
    // dimension's value is set to its minimum, while the strategy inside the request keeps its own
    // values 20 and 60.
    const auto swept = [](const char *id, const char *minimum, const char *maximum, const char *step) {
        JsonObject dimension = parameter(id, minimum);
        dimension.insert(u"minimum"_s, QString::fromLatin1(minimum));
        dimension.insert(u"maximum"_s, QString::fromLatin1(maximum));
        dimension.insert(u"step"_s, QString::fromLatin1(step));
        return dimension;
    };
    JsonObject request = exampleRequest();
    request.insert(u"format"_s, u"desk.strategy-optimization-request"_s);
    // The fast period takes 5, 10, 15 and 20 and the slow one 30, 60 and 90, which makes 12 pairs,
    // well below the maxTrials of 100. Several tests count on exactly 12 trials.
    request.insert(u"dimensions"_s, JsonArray{swept("fast_period", "5", "20", "5"), swept("slow_period", "30", "90", "30")});
    request.insert(u"maxTrials"_s, u"100"_s);
    request.insert(u"objective"_s, JsonObject{{u"metric"_s, u"total_return"_s}, {u"direction"_s, u"maximize"_s}});
    request.insert(u"searchMethod"_s, u"grid"_s);
    return request;
}

// A search takes its input by part. "training" is enough; the validation test adds a second part
// of that name beside it.
JsonObject optimisationInput(int bars)
{
    return JsonObject{{u"training"_s, frozenInput(bars)}};
}

using test::PaceOnlyClock;

// Linear search that returns the first match. The text "(none)" tells an absent key from one with
// an empty value.
QString textOf(const ZivResultReport::Texts &texts, const QString &key)
{
    for (const auto &[id, value] : texts) {
        if (id == key)
            return value;
    }
    return u"(none)"_s;
}

// Gives the bare message, without the "Bad state: " that toString() puts in front, so callers
// comparing with lastFailure() must add that prefix themselves. It catches TavrinException in
// general, not just range errors; the binding test uses it for dataset failures.
std::string rangeFailure(const std::function<void()> &call)
{
    try {
        call();
    } catch (const TavrinException &error) {
        return error.message().toStdString();
    }
    return "none";
}

class ZivApplicationServiceTest : public ::testing::Test {
protected:
    // The clock is declared before its override and before the service, so it is destroyed after
    // both and nothing is left reading a clock that has gone.
    PaceOnlyClock clock_;
    Clock::Override clockOverride_{clock_};

    void TearDown() override
    {
        // Shutdown is awaited while the service still exists, and the pointer is released
        // afterwards. The guard is for tests that have already reset service_ themselves.
        if (service_)
            test::runTask(service_->shutdown());
        service_.reset();
        // The wait turns an engine process left behind into a failure of the test that left it,
        // and keeps it out of the next test's count of children. The killing tests rely on finding
        // exactly one child.
        EXPECT_TRUE(test::waitUntil([] { return test::childProcessCount() == 0; }));
    }

    ZivApplicationService &engineService()
    {
        bundle_.placeEngine(test::buildPath(u"bundle/MacOS/zoz-ozadeve-dezi"_s));
        service_ = ZivApplicationService::create(bundle_.layout(), bundle_.manifest(kEngineBridge));
        return *service_;
    }

    // A service over the fault peer, which announces two base capabilities plus those given. An
    // empty list therefore means an engine that can run backtests but offers no signal calls, not
    // one without capabilities.
    ZivApplicationService &faultService(const JsonArray &capabilities, const JsonValue &bridge = u"fault-peer"_s)
    {
        bundle_.placeEngine(test::buildPath(u"peers/quant_engine_fault/quant-engine-fault"_s));
        JsonArray all{u"desktop.exact-json/1"_s, u"backtest.cash-long/1"_s};
        for (const JsonValue &token : capabilities)
            all.append(token);
        // The scenario file lies beside the peer and is written before the service is created, so
        // it is in place by the time the first call starts the process.
        bundle_.writeBesideEngine(u"scenario.json"_s,
                                  Json::compact(JsonObject{{u"hello_changes"_s, JsonObject{{u"capabilities"_s, all}}}}));
        service_ = ZivApplicationService::create(bundle_.layout(), bundle_.manifest(bridge));
        return *service_;
    }

    test::ZivBundleFixture bundle_;
    std::shared_ptr<ZivApplicationService> service_;
};

TEST(ZivRunFailureText, NamesTheQuotaCodes)
{
    EXPECT_EQ(zivRunFailureText(u"response_quota"_s), u"本次结果超过引擎报告容量上限（response_quota）"_s);
    EXPECT_EQ(zivRunFailureText(u"research_order_quota"_s),
              u"策略产生的订单数超过当前引擎单次研究上限（research_order_quota）"_s);
    // A code without a text of its own passes through unchanged, so an unfamiliar failure still
    // shows what the engine said. A JSON null becomes the word "null" and not an empty text.
    EXPECT_EQ(zivRunFailureText(u"other"_s), u"other"_s);
    EXPECT_EQ(zivRunFailureText(JsonValue()), u"null"_s);
}

TEST_F(ZivApplicationServiceTest, SignalCallsNeedTheEnginesCapabilities)
{
    const JsonObject params{{u"model"_s, JsonObject()}};
    {
        // Each block makes a new service, because capabilities belong to the engine a client has
        // connected to. With none added, an unknown method is refused as an argument error, while
        // a known one fails on the missing capability.
        ZivApplicationService &service = faultService({});
        EXPECT_EQ(outcome(service.signalRpc(u"chart.calculate"_s, params)), "Invalid argument (method): chart.calculate");
        EXPECT_EQ(test::childProcessCount(), 0) << "nothing is started for a method outside the five";
        EXPECT_EQ(outcome(service.signalRpc(u"signals.open"_s, params)),
                  "Bad state: 当前内置引擎尚未提供实时规则执行，请更新完整应用");
    }
    {
        ZivApplicationService &service = faultService({u"signals.external-account/1"_s});
        // "signals.external-account/1" is announced, yet the indicator call is still refused: it
        // asks for a capability of its own and says so in a different text.
        EXPECT_EQ(outcome(service.signalRpc(u"signals.indicator"_s, params)),
                  "Bad state: 当前内置引擎尚未提供 Python 实盘指标，请更新完整应用");
    }
    {
        // Only the first call, or one after a lost client, checks the
        // capabilities of "signals.advance_multi".
        ZivApplicationService &service = faultService({u"signals.external-account/1"_s});
        EXPECT_EQ(outcome(service.signalRpc(u"signals.advance_multi"_s, params)),
                  "Bad state: 当前内置引擎尚未提供多周期及实时报价执行，请更新完整应用");
        // The same call now succeeds. The refused first call left a connected client behind, and
        // with an open client the capabilities aren't checked again, so the call goes straight to
        // the peer.
        EXPECT_EQ(outcome(service.signalRpc(u"signals.advance_multi"_s, params)), "ok");
        EXPECT_TRUE(service.client() && !service.client()->closed());
    }
}

TEST_F(ZivApplicationServiceTest, ConnectChecksTheBridgeAndRefusesWhileShuttingDown)
{
    ZivApplicationService &other = faultService({}, u"another-bridge"_s);
    EXPECT_EQ(outcome(other.connect()), "Bad state: incompatible engine capabilities");
    // A peer with the wrong bridge isn't kept as the client, so a later caller can't use it by
    // accident.
    EXPECT_FALSE(other.client());
    test::runTask(other.shutdown());
    // After shutdown the refusal is about leaving and no longer about the bridge, which shows that
    // the closing state is looked at first.
    EXPECT_EQ(outcome(other.connect()), "Bad state: 引擎服务正在退出");
    // A speed of 3 is ignored and leaves the speed at 1, whereas 5 is taken over. Setting the
    // speed needs neither a run nor a connected engine.
    other.speedLive(3);
    EXPECT_EQ(other.liveSpeed(), 1);
    other.speedLive(5);
    EXPECT_EQ(other.liveSpeed(), 5);
}

TEST_F(ZivApplicationServiceTest, RunsTheExampleAndStopsItCancelled)
{
    ZivApplicationService &service = engineService();
    int changes = 0;
    // The listener goes with the test body (the service outlives it).
    const QObject listener;
    QObject::connect(&service, &ZivApplicationService::changed, &listener, [&] { ++changes; });
    // 2000 bars are ten full waves of 200, enough for the averages of 20 and 60 to cross
    // repeatedly and produce fills.
    const JsonObject report = test::runTask(service.runBacktest(exampleRequest(), frozenInput(2000), JsonObject{{u"name"_s, u"回测"_s}}));
    EXPECT_EQ(report.value(u"status"), JsonValue(u"completed"_s));
    EXPECT_EQ(report.value(u"frames").toArray().size(), 2000);
    EXPECT_FALSE(report.value(u"fills").toArray().isEmpty());
    // What the result and playback views read: a point and a trace row per
    // bar, a decision-close frame per point, every order's last state.
    const JsonArray points = report.value(u"equity_curve").toArray();
    ASSERT_EQ(points.size(), 2000);
    EXPECT_EQ(report.value(u"chart_trace").toObject().value(u"rows").toArray().size(), 2000);
    // First and last bar, to catch an offset at either end: bar_index counts from 1, so index 0
    // holds bar 1 and index 1999 holds bar 2000. The point and the frame at the same index must
    // also carry the same timestamp.
    for (const qsizetype i : {qsizetype(0), qsizetype(1999)}) {
        const JsonObject point = points.at(i).asObject();
        const JsonObject frame = report.value(u"frames").toArray().at(i).asObject();
        EXPECT_EQ(point.value(u"bar_index"), JsonValue(qint64(i + 1)));
        // Times and amounts arrive as text. Nanosecond timestamps of this size have more digits
        // than a double can hold exactly.
        EXPECT_TRUE(point.value(u"timestamp_ns").isString() && point.value(u"equity").isString()
                    && point.value(u"fees").isString());
        EXPECT_EQ(frame.value(u"timestamp_ns"), point.value(u"timestamp_ns"));
        EXPECT_EQ(frame.value(u"phase"), JsonValue(u"decision_close"_s));
        EXPECT_TRUE(frame.value(u"account").toObject().value(u"margin").toObject().value(u"balance").isString());
    }
    // The request says "100000.00"; the report gives the same amount without the trailing zeros,
    // so the comparison is with "100000".
    EXPECT_EQ(report.value(u"metrics").toObject().value(u"initial_equity"), JsonValue(u"100000"_s));
    EXPECT_FALSE(report.value(u"orders").toArray().isEmpty());
    ASSERT_TRUE(service.liveRun());
    EXPECT_EQ(service.liveRun()->value(u"phase"), JsonValue(u"completed"_s));
    EXPECT_EQ(service.liveRun()->value(u"name"), JsonValue(u"回测"_s));
    EXPECT_GT(changes, 1);

    // 200,000 bars keep the engine busy long enough for the second start and the stop to meet a
    // run that is still going.
    auto running = service.runBacktest(exampleRequest(), frozenInput(200000), {});
    ASSERT_TRUE(test::waitUntil([&] { return service.liveRun()->value(u"phase") == JsonValue(u"running"_s) && service.client(); }));
    try {
        // The refusal comes out of the call itself, before a task could be awaited, so this try
        // block has no runTask. The first run isn't disturbed and is stopped below.
        auto second = service.runBacktest(exampleRequest(), frozenInput(10), {});
        ADD_FAILURE() << "a second run starts";
    } catch (const StateError &refusal) {
        EXPECT_EQ(refusal.message(), u"已有回测正在运行，请先停止"_s);
    }
    // Stopping isn't a failure of the run: its task completes normally with a partial report whose
    // status is "cancelled". The live run keeps stop_requested beside its final phase.
    test::runTask(service.stop());
    const JsonObject partial = test::runTask(std::move(running));
    EXPECT_EQ(partial.value(u"status"), JsonValue(u"cancelled"_s));
    EXPECT_LT(partial.value(u"frames").toArray().size(), 200000);
    EXPECT_EQ(service.liveRun()->value(u"phase"), JsonValue(u"cancelled"_s));
    EXPECT_EQ(service.liveRun()->value(u"stop_requested"), JsonValue(true));
}

// A run the engine refuses, when it is opened and while it runs: the
// failure says what the refusal means and names the engine's field.
TEST_F(ZivApplicationServiceTest, AnEngineRefusalReadsAsItsMeaningAndTheFieldItNames)
{
    // Changes one thing in the strategy and leaves the rest of the example alone, so a refusal can
    // be traced to that edit. The edited strategy is inserted back, since the request would
    // otherwise go out unchanged.
    const auto edited = [](const std::function<void(JsonObject &strategy)> &edit) {
        JsonObject request = exampleRequest();
        JsonObject strategy = request.value(u"strategy"_s).toObject();
        edit(strategy);
        request.insert(u"strategy"_s, strategy);
        return request;
    };
    // Both failures name node 1, "fast", but by different routes. The first replaces the node's
    // kind. The second changes only the parameter to 10001; "$fast_period" carries it into the
    // node, and so the engine points at settings.period and not at the parameter list.
    const struct {
        const char *name;
        JsonObject request;
        const char *failure;
    } cases[] = {
        {"a node kind the engine lacks, refused when the run opens",
         edited([](JsonObject &strategy) {
             JsonArray nodes = strategy.value(u"nodes"_s).toArray();
             nodes.replace(1, node("fast", "ema_of_the_future", JsonObject{{u"period"_s, u"$fast_period"_s}}));
             strategy.insert(u"nodes"_s, nodes);
         }),
         "Bad state: 策略使用了当前引擎不支持的功能（engine: unsupported_kind at request.strategy.nodes.1.kind）"},
        {"a period past the longest window, refused as the run runs", edited([](JsonObject &strategy) {
             strategy.insert(u"parameters"_s, JsonArray{parameter("fast_period", "10001"), parameter("slow_period", "60")});
         }),
         "Bad state: 参数值超出引擎允许的范围（engine: invalid_value at request.strategy.nodes.1.settings.period）"},
    };
    // One service serves both cases, which also shows that a refused run doesn't block the one
    // after it.
    ZivApplicationService &service = engineService();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The same text must reach three places: the awaited task, lastFailure() and the live
        // run's "error". A view may read whichever it has at hand.
        EXPECT_EQ(outcome(service.runBacktest(c.request, frozenInput(100), {})), c.failure);
        EXPECT_EQ(service.lastFailure(), QString::fromUtf8(c.failure));
        EXPECT_EQ(service.liveRun()->value(u"error"), JsonValue(QString::fromUtf8(c.failure)));
    }
}

TEST_F(ZivApplicationServiceTest, AKilledEngineFailsTheRunAndTheNextRunStartsAFreshOne)
{
    ZivApplicationService &service = engineService();
    auto running = service.runBacktest(exampleRequest(), frozenInput(200000), {});
    // Waiting for exactly one child makes children().front() the engine without doubt. Killing
    // before the client is connected would test a failed start and not a lost connection.
    ASSERT_TRUE(test::waitUntil([&] { return service.client() && children().size() == 1; }));
    ::kill(children().front(), SIGKILL);
    EXPECT_EQ(outcome(std::move(running)), "Bad state: disconnected");
    ASSERT_TRUE(service.lastFailure());
    EXPECT_EQ(*service.lastFailure(), u"Bad state: disconnected"_s);
    EXPECT_EQ(service.liveRun()->value(u"phase"), JsonValue(u"failed"_s));
    // The dead client must be dropped, so this run on the same service needs a new engine process.
    // A report from it proves that the loss wasn't permanent.
    const JsonObject report = test::runTask(service.runBacktest(exampleRequest(), frozenInput(500), {}));
    EXPECT_EQ(report.value(u"status"), JsonValue(u"completed"_s));
}

TEST_F(ZivApplicationServiceTest, SignalSessionsRunOnTheBundledEngine)
{
    ZivApplicationService &service = engineService();
    // The handle returned here ties the later calls to one session; it is passed along as received
    // and not interpreted.
    const JsonObject opened = test::runTask(service.signalRpc(u"signals.open"_s, JsonObject{{u"model"_s, exampleRequest()}}));
    ASSERT_TRUE(opened.value(u"handle").isString());
    // The session's own chart studies, named before its first bar.
    const JsonArray studies{JsonObject{{u"id"_s, u"ma"_s}, {u"kind"_s, u"MA"_s},
                                       {u"parameters"_s, JsonObject{{u"type"_s, u"sma"_s}, {u"length"_s, u"1"_s}}}}};
    // With "studies" the indicator call sets up the columns, one for the single study. Without
    // them, as further below, it reads the current values. An SMA of length 1 equals the latest
    // close, so the bar closing at 1 must give "1".
    const JsonObject named = test::runTask(
        service.signalRpc(u"signals.indicator"_s, JsonObject{{u"handle"_s, opened.value(u"handle")}, {u"studies"_s, studies}}));
    EXPECT_EQ(named.value(u"columns").toArray().size(), 1);
    // The time is the bar's close, 2024-01-01 00:01 UTC in nanoseconds, which is where the first
    // minute bar of the day ends.
    const JsonObject bar{{u"time_ns"_s, u"1704067260000000000"_s}, {u"open"_s, u"1"_s}, {u"high"_s, u"1"_s},
                         {u"low"_s, u"1"_s}, {u"close"_s, u"1"_s}, {u"volume"_s, u"1"_s}};
    const JsonObject advanced = test::runTask(service.signalRpc(
        u"signals.advance"_s, JsonObject{{u"handle"_s, opened.value(u"handle")}, {u"decision"_s, true},
                                         {u"bars"_s, JsonArray{bar}}, {u"account"_s, JsonObject()}, {u"positions"_s, JsonArray()}}));
    // A single bar can't hold a crossing, so a decision is made but no order is intended.
    EXPECT_EQ(advanced.value(u"intents"), JsonValue(JsonArray()));
    const JsonObject read =
        test::runTask(service.signalRpc(u"signals.indicator"_s, JsonObject{{u"handle"_s, opened.value(u"handle")}}));
    EXPECT_EQ(read.value(u"values"), JsonValue(JsonArray{u"1"_s}));
    // An error in one call leaves the session usable: this one lacks the handle, and the close
    // after it still succeeds.
    EXPECT_EQ(outcome(service.signalRpc(u"signals.advance_multi"_s, JsonObject())), "Bad state: engine: missing_key at handle");
    EXPECT_EQ(outcome(service.signalRpc(u"signals.close"_s, JsonObject{{u"handle"_s, opened.value(u"handle")}})), "ok");
}

TEST_F(ZivApplicationServiceTest, TheBindingShutsDownTheServiceItSetAside)
{
    ZivApplicationService &first = faultService({});
    int notices = 0;
    // The lambda holds a local counter by reference and the connection has no context object, so
    // it is cut by hand at the end of the test. Left in place, a later notice would write to a
    // variable that is gone.
    const auto connection = QObject::connect(&ZivApplicationBinding::services(), &ZivServiceNotifier::changed, [&] { ++notices; });
    ZivApplicationBinding::publish(service_);
    EXPECT_EQ(ZivApplicationBinding::service(), service_);
    ZivApplicationBinding::suspend();
    EXPECT_FALSE(ZivApplicationBinding::service());
    // A second service over the same bundle, held by this local pointer. The binding has already
    // put the first one aside, which is what makes the next suspend() interesting.
    const auto second = ZivApplicationService::create(bundle_.layout(), bundle_.manifest(u"fault-peer"_s));
    ZivApplicationBinding::publish(second);
    ZivApplicationBinding::suspend(); // the first stays set aside
    ZivApplicationBinding::setFailure(u"x"_s);
    // reset() awaits the shutdown of the service set aside and clears the published service and
    // the failure. The second service keeps running, because the place was already taken when it
    // was suspended, and its holder remains responsible for it.
    test::runTask(ZivApplicationBinding::reset());
    EXPECT_TRUE(first.closing());
    EXPECT_FALSE(second->closing());
    EXPECT_FALSE(ZivApplicationBinding::service());
    EXPECT_FALSE(ZivApplicationBinding::failure());
    // Six calls were made on the binding but four notices arrived, so not every call announces a
    // change. A change in when the binding notifies shows up here.
    EXPECT_EQ(notices, 4);
    QObject::disconnect(connection);
}


// Runs stored under a host folder of the test's own.
class ZivStoredRunTest : public ZivApplicationServiceTest {
protected:
    // The bundled engine with storage under host_. The bound caps the size of what a run may
    // store, and without a repository the service can run given input but no datasets. Calling it
    // again over the same folder finds the records of the earlier service.
    ZivApplicationService &storingService(qsizetype bound = kZivJsonMaxBytes,
                                          std::shared_ptr<QuantDatasetRepository> datasets = {})
    {
        bundle_.placeEngine(test::buildPath(u"bundle/MacOS/zoz-ozadeve-dezi"_s));
        service_ = ZivApplicationService::create(bundle_.layout(), bundle_.manifest(kEngineBridge),
                                                 ZivRunStorage{host_.path(), std::move(datasets), bound});
        return *service_;
    }
    QString runs() const { return host_.path() + u"/engine-runs"_s; }
    // A repository over a fixed folder of host_. The tests make one, import through it and hand
    // the same object to the service, so both see the same datasets; the test closes it when done.
    std::shared_ptr<QuantDatasetRepository> datasetStore() const
    {
        return std::make_shared<QuantDatasetRepository>(
            host_.path() + u"/datasets"_s, QString::fromUtf8(Json::compact(quantHostAssets().value(u"schema"))));
    }
    // Imports BTC-USDT bars of one session (00:00 to 05:00 UTC of the
    // day `day` days into 2024) from the CSV's records; the dataset's id.
    QString importDataset(QuantDatasetRepository &datasets, const QString &name, const QString &csv,
                          const QString &timeframe, int day = 0)
    {
        const QString file = host_.filePath(name);
        {
            // The inner block closes the file before the import reads it, so that buffered text
            // has reached the disk.
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(csv.toUtf8());
        }
        const JsonObject instrument{{u"instrument_id"_s, u"BTC-USDT"_s}, {u"quote_currency"_s, u"USDT"_s},
                                    {u"price_step"_s, u"0.01"_s},        {u"quantity_step"_s, u"0.001"_s},
                                    {u"money_step"_s, u"0.01"_s},        {u"minimum_quantity"_s, u"0.001"_s},
                                    {u"minimum_notional"_s, u"1"_s},     {u"timezone"_s, u"UTC"_s},
                                    {u"calendar_id"_s, u"csv-utc-sessions-v1"_s}};
        const QString date = QDate(2024, 1, 1).addDays(day).toString(Qt::ISODate);
        // The session of five hours fits both kinds of import exactly: 300 bars of one minute or 5
        // bars of one hour. Its date moves with `day`, so the CSV and the spec must be given the
        // same day.
        const JsonObject spec{{u"instrument"_s, instrument}, {u"timeframe"_s, timeframe},
                              {u"source"_s, u"exchange export"_s}, {u"adjustment"_s, u"raw-no-actions"_s},
                              {u"volume_unit"_s, u"base_quantity"_s}, {u"acquired_at"_s, u"2024-02-01T00:00:00Z"_s},
                              {u"performance_start"_s, date + u"T00:00:00Z"_s},
                              {u"sessions"_s, JsonArray{JsonObject{{u"open"_s, date + u"T00:00:00Z"_s},
                                                                   {u"close"_s, date + u"T05:00:00Z"_s}}}},
                              {u"calendar_version"_s, 1}};
        // The new id is found by comparing the lists before and after the import. This needs
        // exactly one new item; if the data were already held, the count check would fail and the
        // empty text would be returned.
        QStringList before;
        for (const JsonValue &item : datasets.items())
            before.append(item.toObject().value(u"dataset_id").toString());
        test::runTask(datasets.importFile(file, QString::fromUtf8(Json::compact(spec))));
        EXPECT_EQ(datasets.items().size(), before.size() + 1);
        for (const JsonValue &item : datasets.items()) {
            const QString id = item.toObject().value(u"dataset_id").toString();
            if (!before.contains(id))
                return id;
        }
        return {};
    }
    // Asks the store for the path, so the tests can damage a file without knowing how its name is
    // made.
    QString part(const JsonValue &runId, const char *name) const
    {
        return ZivRunStore::partPath(runs(), runId.toString(), QString::fromLatin1(name));
    }
    ZivRunListing listing() { return test::runTask(service_->runRows()); }
    // Ends the service and opens a new one over the same host folder, as a restart of the program
    // would. The new service has the default bound and no dataset repository. References taken
    // from the earlier service are dead afterwards, so tests go on through service_.
    void restart()
    {
        test::runTask(service_->shutdown());
        storingService();
    }

    // Destroyed after TearDown has shut the service down, so the folder isn't removed under a
    // running store.
    QTemporaryDir host_;
};

TEST_F(ZivStoredRunTest, StoresTheRecordAndReadsItBackVerified)
{
    ZivApplicationService &service = storingService();
    const JsonObject report =
        test::runTask(service.runBacktest(exampleRequest(), frozenInput(2000), JsonObject{{u"name"_s, u"回测"_s}}));
    const JsonValue id = service.liveRun()->value(u"id");
    EXPECT_TRUE(id.toString().startsWith(u"run:"_s) && id.toString().endsWith(ZivApplicationService::runIdSuffix));
    for (const char *name : {"request", "input", "report", "frames", "logs"})
        EXPECT_TRUE(QFileInfo(part(id, name)).isFile()) << name;
    // The file name begins with the SHA-256 of the run's id and not with the id itself, whose
    // colons aren't allowed in file names on some systems.
    EXPECT_TRUE(QFileInfo(part(id, "report")).fileName().startsWith(quantSha256(id.toString().toUtf8())));

    restart(); // the index and the record outlive the process
    // Nothing of the first service is left in memory, so what is listed here was read from the
    // index on disk.
    const ZivRunListing listed = listing();
    ASSERT_EQ(listed.rows.size(), 1);
    const JsonObject &row = listed.rows.front();
    EXPECT_EQ(row.value(u"id"), id);
    EXPECT_EQ(row.value(u"project_id"), JsonValue(u"project_1_1"_s));
    EXPECT_EQ(row.value(u"phase"), JsonValue(u"completed"_s));
    EXPECT_EQ(row.value(u"has_report"), JsonValue(true));
    EXPECT_EQ(quantCanonical(row.value(u"metrics")), quantCanonical(report.value(u"metrics")));
    EXPECT_FALSE(row.contains(u"unindexed"));
    // One entry for each of the five parts checked above: request, input, report, frames and logs.
    EXPECT_EQ(row.value(u"files").toObject().size(), 5);

    const ZivResultReport stored = test::runTask(service_->runReport(id.toString()));
    EXPECT_EQ(stored.report().value(u"metrics"), report.value(u"metrics"));
    EXPECT_EQ(stored.report().value(u"fills"), report.value(u"fills"));
    EXPECT_EQ(stored.replay().frames().size(), 2000);
    EXPECT_EQ(stored.name(), u"回测"_s);
    // The semantic id is the digest of the strategy alone, so the rest of the request, such as its
    // revision, doesn't enter it.
    EXPECT_EQ(stored.request().value(u"semantic_id"), JsonValue(quantDigest(exampleRequest().value(u"strategy"))));
    EXPECT_EQ(stored.request().value(u"desk_strategy"), exampleRequest().value(u"strategy"));
    EXPECT_EQ(zivMainStream(stored.input()).value(u"csv"), JsonValue(frozenCsv(2000)));
    // An id that isn't in the index gives a text of its own. A record that was changed and a run
    // without a report each have a different one, as later tests show.
    EXPECT_EQ(outcome(service_->runReport(u"run:1:1:engine"_s)), "Bad state: 运行记录不存在");
}

TEST_F(ZivStoredRunTest, ARecordChangedOnDiskIsUnindexedAndNeverRead)
{
    ZivApplicationService &service = storingService();
    QList<JsonValue> ids;
    // Four equal runs, so the records differ in nothing but what is done to them afterwards. Their
    // ids are collected in starting order, while the listing is in the opposite order.
    for (int i = 0; i < 4; ++i) {
        test::runTask(service.runBacktest(exampleRequest(), frozenInput(300), {}));
        ids.append(service.liveRun()->value(u"id"));
    }
    // One byte of the report changed; the frames gone; the input replaced
    // by a link to an equal copy; the last run left alone.
    {
        QFile report(part(ids[0], "report"));
        ASSERT_TRUE(report.open(QIODevice::ReadWrite));
        QByteArray bytes = report.readAll();
        // The replacement is chosen to differ from the byte that was there: a '1' becomes '2' and
        // anything else becomes '1'. The length stays the same, so a check of the size alone would
        // miss it.
        bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == '1' ? '2' : '1';
        // Reading moved the position to the end; without going back, the bytes would be appended
        // and the size would change too.
        report.seek(0);
        report.write(bytes);
    }
    ASSERT_TRUE(QFile::remove(part(ids[1], "frames")));
    ASSERT_TRUE(QFile::rename(part(ids[2], "input"), part(ids[2], "input") + u".copy"_s));
    // The bytes behind the link are identical, so this case fails because the part is a link and
    // not because of its content.
    ASSERT_TRUE(QFile::link(part(ids[2], "input") + u".copy"_s, part(ids[2], "input")));

    const ZivRunListing listed = listing();
    ASSERT_EQ(listed.rows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const JsonObject &row = listed.rows.at(3 - i); // newest first
        EXPECT_EQ(row.value(u"id"), ids[i]);
        // A damaged record stays in the list, marked as unindexed, so the user still sees that the
        // run took place. Reading its report is what fails.
        EXPECT_EQ(row.value(u"unindexed") == JsonValue(true), i < 3) << i;
        EXPECT_EQ(outcome(service.runReport(ids[i].toString())), i < 3 ? "Bad state: 运行记录已改变或无法读取" : "ok") << i;
    }
}

TEST_F(ZivStoredRunTest, AReportPastTheBoundFailsTheRunAndNothingOfItIsStored)
{
    // The bound lies between the input's size and the report's.
    const qsizetype input = Json::compact(frozenInput(3000)).size();
    // The 4096 bytes leave room for the input as it is stored, while a report with 3000 frames and
    // points is far beyond that. The run thus gets as far as its result before the bound stops it.
    ZivApplicationService &service = storingService(input + 4096);
    EXPECT_EQ(outcome(service.runBacktest(exampleRequest(), frozenInput(3000), {})),
              "Bad state: 本次结果超过引擎报告容量上限（response_quota）");
    EXPECT_EQ(service.lastFailure(), u"Bad state: 本次结果超过引擎报告容量上限（response_quota）"_s);
    const JsonValue id = service.liveRun()->value(u"id");
    // The input was written before the engine's result was known and stays. The report is absent
    // altogether rather than cut off, and the row says so in has_report.
    EXPECT_TRUE(QFileInfo(part(id, "input")).isFile());
    EXPECT_FALSE(QFileInfo::exists(part(id, "report")));
    const ZivRunListing listed = listing();
    ASSERT_EQ(listed.rows.size(), 1);
    EXPECT_EQ(listed.rows.front().value(u"phase"), JsonValue(u"failed"_s));
    EXPECT_EQ(listed.rows.front().value(u"has_report"), JsonValue(false));
    // A failed run is known but has nothing to show, so the text says that no report was produced
    // and not that the record is damaged.
    EXPECT_EQ(outcome(service.runReport(id.toString())), "Bad state: 运行尚未生成报告");
}

TEST_F(ZivStoredRunTest, AKilledEngineFailsTheStoredRunAndTheNextStartWorks)
{
    ZivApplicationService &service = storingService();
    auto running = service.runBacktest(exampleRequest(), frozenInput(200000), {});
    // The client and a single child process must both be there, so that the signal reaches the
    // engine while its run is open.
    ASSERT_TRUE(test::waitUntil([&] { return service.client() && children().size() == 1; }));
    ::kill(children().front(), SIGKILL);
    EXPECT_EQ(outcome(std::move(running)), "Bad state: disconnected");
    EXPECT_EQ(service.lastFailure(), u"Bad state: disconnected"_s);
    test::runTask(service.runBacktest(exampleRequest(), frozenInput(500), {}));
    const ZivRunListing listed = listing();
    ASSERT_EQ(listed.rows.size(), 2);
    // Newest first: row 0 is the run that completed after the kill, row 1 the one that was killed.
    // The failure text is kept in the index, so it can still be read once the live run has been
    // replaced.
    EXPECT_EQ(listed.rows.at(0).value(u"phase"), JsonValue(u"completed"_s));
    EXPECT_EQ(listed.rows.at(1).value(u"phase"), JsonValue(u"failed"_s));
    EXPECT_EQ(listed.rows.at(1).value(u"error"), JsonValue(u"Bad state: disconnected"_s));
    EXPECT_EQ(listed.rows.at(1).value(u"has_report"), JsonValue(false));
}

TEST_F(ZivStoredRunTest, AnInterruptedRunAndAnUnreadableIndexKeepEveryRowThatWasRead)
{
    {
        // Written directly through the store, in a block that closes it before the service opens
        // the same folder. Two rows left in phase "running" are what remains when a program ends
        // in the middle of its runs.
        ZivRunStore store(runs());
        store.commit(JsonObject{{u"id"_s, u"run:1:1:engine"_s}, {u"phase"_s, u"running"_s}, {u"has_report"_s, false}});
        store.commit(JsonObject{{u"id"_s, u"run:2:2:engine"_s}, {u"phase"_s, u"running"_s}, {u"has_report"_s, false}});
    }
    {
        QFile index(runs() + u"/index.jsonl"_s);
        ASSERT_TRUE(index.open(QIODevice::Append));
        // Valid JSON, but not a line the index would write, so parsing alone doesn't reject it. It
        // follows the two good lines, which must survive.
        index.write("{\"not\":\"a batch\"}\n");
    }
    storingService();
    const ZivRunListing listed = listing();
    // The index with the odd line is put aside under a numbered name and not deleted, and the
    // count of unreadable files tells the caller about it. The two rows read before that line are
    // carried over.
    EXPECT_EQ(listed.unreadable, 1);
    EXPECT_TRUE(QFileInfo::exists(runs() + u"/index.jsonl.unreadable-1"_s));
    ASSERT_EQ(listed.rows.size(), 2);
    for (const JsonObject &row : listed.rows) {
        // No process is behind these rows any more, so a phase of "running" would stand for ever.
        // They are turned into failures that say the run was interrupted when the program ended.
        EXPECT_EQ(row.value(u"phase"), JsonValue(u"failed"_s));
        EXPECT_EQ(row.value(u"error"), JsonValue(u"运行在终端退出时中断"_s));
    }
    restart(); // the new index verifies
    EXPECT_EQ(listing().rows.size(), 2);
}

// The minute bars of frozenCsv as a dataset's import file of BTC-USDT.
QString minuteImportCsv(int count)
{
    QString csv = u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"_s;
    // The header is dropped and written once by hand, because the replacement below is meant for
    // the data lines. Each of them holds the symbol once, in its first field: "BTCUSDT,1m,..."
    // becomes "BTC-USDT,1m,...".
    const QStringList lines = frozenCsv(count).split(u'\n', Qt::SkipEmptyParts).mid(1);
    for (const QString &line : lines)
        csv += QString(line).replace(u"BTCUSDT"_s, u"BTC-USDT"_s) + u'\n';
    return csv;
}

// Five hourly bars of BTC-USDT from 00:00 UTC of the day `day` days into
// 2024, closing at 101, 102, ... 105.
QString hourImportCsv(int day = 0)
{
    QString csv = u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"_s;
    const QDateTime start(QDate(2024, 1, 1).addDays(day), QTime(0, 0), QTimeZone::utc());
    // Hour 0 runs from 00:00 to 01:00 and closes at 101.00; hour 4 runs from 04:00 to 05:00 and
    // closes at 105.00. The volume of 600 equals sixty minute bars of 10.
    for (int hour = 0; hour < 5; ++hour) {
        const auto utc = [&](int h) { return start.addSecs(h * 3600LL).toString(u"yyyy-MM-ddTHH:mm:ssZ"_s); };
        const QString close = QString::number(101 + hour) + u".00"_s;
        csv += u"BTC-USDT,1h,"_s + utc(hour) + u',' + utc(hour + 1) + u',' + close + u',' + close + u',' + close + u','
               + close + u",600,true\n"_s;
    }
    return csv;
}

// The example with a bars node bound to an hourly dataset, whose close an
// SMA of one ("hourly") traces at every minute.
JsonObject hourBoundExample(const QString &mainDataset, const QString &hourDataset)
{
    JsonObject request = exampleRequest();
    JsonObject strategy = request.value(u"strategy").toObject();
    JsonObject context = strategy.value(u"context").toObject();
    context.insert(u"dataset"_s, mainDataset);
    strategy.insert(u"context"_s, context);
    JsonArray nodes = strategy.value(u"nodes").toArray();
    // Appended behind the seven nodes of the example, so their indexes stay as they were. "hourly"
    // has no wire to the entry or the exit: it doesn't affect a trade and can be seen only in the
    // chart trace, which is where the tests look for it.
    nodes.append(node("hour", "bars", JsonObject{{u"timeframe"_s, u"1h"_s}, {u"dataset"_s, hourDataset}}));
    nodes.append(node("hourly", "sma", JsonObject{{u"period"_s, u"1"_s}}));
    strategy.insert(u"nodes"_s, nodes);
    JsonArray wires = strategy.value(u"wires").toArray();
    wires.append(wire("hour", "close", "hourly", "price"));
    strategy.insert(u"wires"_s, wires);
    request.insert(u"strategy"_s, strategy);
    // A binding takes the latest closed bar, so an hourly close isn't visible to the minutes
    // inside its own hour. It may be up to 86400 seconds old, a full day, which the five-hour
    // session can't exceed.
    const auto binding = [](const char *id, const char *timeframe, const QString &dataset) {
        return JsonObject{{u"nodeId"_s, QString::fromLatin1(id)}, {u"symbol"_s, u"BTCUSDT"_s},
                          {u"timeframe"_s, QString::fromLatin1(timeframe)}, {u"dataset"_s, dataset},
                          {u"trainingDataset"_s, u""_s}, {u"validationDataset"_s, u""_s},
                          {u"alignment"_s, u"latest_closed"_s}, {u"maxAgeSeconds"_s, u"86400"_s}};
    };
    // The main source comes first and the hourly one second. The tests find the latter as the
    // stream "data.1".
    request.insert(u"dataBindings"_s, JsonArray{binding("bars", "1m", mainDataset), binding("hour", "1h", hourDataset)});
    request.insert(u"requiredCapabilities"_s, JsonArray{u"desk.multi-timeframe/1"_s, u"desk.asof-data/1"_s,
                                                        u"desk.order-trigger/1"_s});
    return request;
}

// The example's grid search with the hourly binding.
JsonObject hourBoundSearch(const QString &mainDataset, const QString &hourDataset)
{
    // The strategy and its bindings come from the hourly example, and just the five keys that make
    // a request a search are copied over. Copying more would bring back the example without the
    // hourly node.
    JsonObject request = hourBoundExample(mainDataset, hourDataset);
    const JsonObject search = exampleOptimisation();
    for (const char16_t *key : {u"format", u"dimensions", u"maxTrials", u"objective", u"searchMethod"})
        request.insert(QString::fromUtf16(key), search.value(QStringView(key)));
    return request;
}

TEST_F(ZivStoredRunTest, ADatasetRangeIsFrozenForTheRun)
{
    // 300 minute bars of one session, imported into a store of the test's.
    const std::shared_ptr<QuantDatasetRepository> datasets = datasetStore();
    const QString datasetId = importDataset(*datasets, u"bars.csv"_s, minuteImportCsv(300), u"1m"_s);
    ZivApplicationService &service = storingService(kZivJsonMaxBytes, datasets);
    // The range starts at 01:00 and asks for 60 bars of warm-up, which reach back to 00:00. The
    // four hours of 240 bars and the 60 before them make up the 300 bars of the dataset, so all of
    // them are run.
    const JsonObject range{{u"start"_s, u"2024-01-01T01:00:00Z"_s}, {u"end"_s, u"2024-01-01T05:00:00Z"_s},
                           {u"warmup_bars"_s, 60}};
    const JsonObject report = test::runTask(service.runDatasetBacktest(exampleRequest(), datasetId, range, {}));
    EXPECT_EQ(report.value(u"status"), JsonValue(u"completed"_s));
    EXPECT_EQ(report.value(u"bars_run"), JsonValue(300));
    const JsonObject stream = zivMainStream(service.liveRun()->value(u"input").toObject());
    EXPECT_EQ(stream.value(u"warmup_bars"), JsonValue(60));
    // 2024-01-01 01:00 and 05:00 UTC in nanoseconds. The start is that of the range, not of the
    // warm-up, whose length is given separately.
    EXPECT_EQ(stream.value(u"start_ns"), JsonValue(u"1704070800000000000"_s));
    EXPECT_EQ(stream.value(u"end_ns"), JsonValue(u"1704085200000000000"_s));
    // The history binding reads the frozen input back verified.
    const JsonObject binding = stream.value(u"history_spec").toObject();
    // The seven characters cut off are the length of ":engine": "run:1:1:engine" becomes
    // "run:1:1", the id under which the repository keeps the frozen input. The dataset id and the
    // snapshot digest must match too for it to be read.
    const QString frozenId = service.liveRun()->value(u"id").toString().chopped(7);
    const QuantDatasetSnapshot frozen = test::runTask(datasets->readRun(
        frozenId, binding.value(u"dataset_id").toString(), binding.value(u"snapshot_sha256").toString()));
    EXPECT_EQ(frozen.barCount(), 300);
    EXPECT_EQ(zivHistorySummary(service.liveRun()->value(u"input").toObject()), u"BTC-USDT · 1m · 300 根"_s);
    test::runTask(datasets->close());
}

TEST_F(ZivStoredRunTest, ABoundDatasetIsFrozenBesideTheMainOneAndSentAsItsStreamInABacktestAndASearch)
{
    const std::shared_ptr<QuantDatasetRepository> datasets = datasetStore();
    const QString minutes = importDataset(*datasets, u"minutes.csv"_s, minuteImportCsv(300), u"1m"_s);
    const QString hours = importDataset(*datasets, u"hours.csv"_s, hourImportCsv(), u"1h"_s);
    ZivApplicationService &service = storingService(kZivJsonMaxBytes, datasets);
    // Without a range the run covers the whole main dataset, here all 300 minutes.
    const JsonObject report =
        test::runTask(service.runDatasetBacktest(hourBoundExample(minutes, hours), minutes, std::nullopt, {}));
    EXPECT_EQ(report.value(u"status"), JsonValue(u"completed"_s));
    EXPECT_EQ(report.value(u"bars_run"), JsonValue(300));
    // The record's input: the main stream, then the bound one.
    const JsonObject input = service.liveRun()->value(u"input").toObject();
    EXPECT_EQ(input.value(u"main"), JsonValue(u"main"_s));
    const JsonArray streams = input.value(u"streams").toArray();
    ASSERT_EQ(streams.size(), 2);
    EXPECT_EQ(streams.at(1).toObject().value(u"id"), JsonValue(u"data.1"_s));
    const JsonObject spec = streams.at(1).toObject().value(u"history_spec").toObject();
    EXPECT_EQ(spec.value(u"dataset_id"), JsonValue(hours));
    EXPECT_EQ(streams.at(1).toObject().value(u"end_ns"), JsonValue(u"1704085200000000000"_s));
    // Its frozen input reads back verified under a run id of its own.
    const QString frozenId = service.liveRun()->value(u"id").toString().chopped(7);
    // The bound stream is frozen apart from the main one. Its id is derived from the run's frozen
    // id and the position among the bound streams, so index 0 belongs to "data.1".
    const QuantDatasetSnapshot frozen = test::runTask(datasets->readRun(
        zivBoundFrozenId(frozenId, 0), hours, spec.value(u"snapshot_sha256").toString()));
    EXPECT_EQ(frozen.barCount(), 5);
    // The engine read it: the hourly close at the decisions from the first
    // hour's close on.
    const JsonObject stored = test::runTask(service.runReport(service.liveRun()->value(u"id").toString())).report();
    // The trace is searched as text, which avoids depending on its layout. The hour closing at 105
    // ends at 05:00, together with the last minute bar, so of the day's decisions it is available
    // at the final one. Both spellings are accepted, as the trace may or may not keep the zeros.
    const QString text = QString::fromUtf8(Json::compact(stored.value(u"chart_trace")));
    EXPECT_TRUE(text.contains(u"\"hourly\""_s)) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(u"\"105\""_s) || text.contains(u"\"105.00\""_s)) << text.left(400).toStdString();

    // A search over them sends the bound dataset too, and its trials and
    // its winner read it.
    const JsonObject searched =
        test::runTask(service.runDatasetBacktest(hourBoundSearch(minutes, hours), minutes, std::nullopt, {}));
    EXPECT_EQ(searched.value(u"status"), JsonValue(u"completed"_s));
    // The 4 by 3 grid again: adding a data source doesn't change the number of trials.
    EXPECT_EQ(searched.value(u"optimization").toObject().value(u"trials").toArray().size(), 12);
    const JsonArray searchStreams = service.liveRun()->value(u"input").toObject().value(u"streams").toArray();
    ASSERT_EQ(searchStreams.size(), 2);
    EXPECT_EQ(searchStreams.at(1).toObject().value(u"history_spec").toObject().value(u"dataset_id"), JsonValue(hours));
    const QString searchedTrace = QString::fromUtf8(Json::compact(searched.value(u"chart_trace")));
    EXPECT_TRUE(searchedTrace.contains(u"\"hourly\""_s) && searchedTrace.contains(u"\"105\""_s))
        << searchedTrace.left(400).toStdString();
    test::runTask(datasets->close());
}

TEST_F(ZivStoredRunTest, ASearchsValidationPartSendsItsOwnBoundStream)
{
    // No repository is given, since the bars are passed in directly. The names "minutes" and
    // "hours" in the request are therefore labels that nothing looks up.
    ZivApplicationService &service = storingService();
    // The import form writes BTC-USDT, but bars passed in directly must carry the strategy's own
    // symbol. For the second part ",10" is later replaced by ",20", which touches prices alone:
    // the times begin with ",2024" and the volume is ",600".
    const QString hours = QString(hourImportCsv()).replace(u"BTC-USDT"_s, u"BTCUSDT"_s);
    // The validation part's hours close at 201 to 205.
    const QString validationHours = QString(hours).replace(u",10"_s, u",20"_s);
    // Both parts have the same minute bars and the same stream id, and differ only in the hourly
    // text. A part that was given the other's hours would show the wrong closes.
    const auto part = [](const QString &bound) {
        return zivRunInput(JsonObject{{u"id"_s, u"main"_s}, {u"csv"_s, frozenCsv(300)}},
                           {JsonObject{{u"id"_s, u"data.1"_s}, {u"csv"_s, bound}}});
    };
    const JsonObject report = test::runTask(service.runBacktest(
        hourBoundSearch(u"minutes"_s, u"hours"_s),
        JsonObject{{u"training"_s, part(hours)}, {u"validation"_s, part(validationHours)}}, {}));
    EXPECT_EQ(report.value(u"status"), JsonValue(u"completed"_s));
    const QString training = QString::fromUtf8(Json::compact(report.value(u"chart_trace")));
    const QString validation = QString::fromUtf8(
        Json::compact(report.value(u"optimization").toObject().value(u"validation").toObject().value(u"chart_trace")));
    EXPECT_TRUE(training.contains(u"\"105\""_s)) << training.left(400).toStdString();
    // 205 is a reliable sign of the second part's data: the training hours end at 105 and the
    // minute wave peaks at 110, so neither can reach it.
    EXPECT_FALSE(training.contains(u"\"205\""_s));
    // Each part read its own hours (the main bars' averages may pass 105).
    EXPECT_TRUE(validation.contains(u"\"205\""_s)) << validation.left(400).toStdString();
}

TEST_F(ZivStoredRunTest, ABindingWithoutDataFailsTheRunWithItsText)
{
    const std::shared_ptr<QuantDatasetRepository> datasets = datasetStore();
    const QString minutes = importDataset(*datasets, u"minutes.csv"_s, minuteImportCsv(300), u"1m"_s);
    // The CSV and its session both lie on 2 January, while the minutes are on 1 January. The
    // dataset itself is valid; it just doesn't cover the run.
    const QString nextDay = importDataset(*datasets, u"next-day.csv"_s, hourImportCsv(1), u"1h"_s, 1);
    ZivApplicationService &service = storingService(kZivJsonMaxBytes, datasets);
    const struct {
        const char *name;
        QString hourDataset;
        QString failure;
    } rows[] = {
        {"a dataset the store does not hold", u"csv-v1:0000"_s, u"数据集不存在"_s},
        {"a dataset of another day", nextDay, u"数据源 BTCUSDT / 1h 的数据集未覆盖回测区间"_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The thrown message comes without its prefix, and lastFailure() holds the same text with
        // "Bad state: " in front. The second row also shows that the service accepts a new run
        // after the first one failed.
        const std::string failure = rangeFailure([&] {
            test::runTask(service.runDatasetBacktest(hourBoundExample(minutes, row.hourDataset), minutes, std::nullopt, {}));
        });
        EXPECT_EQ(QString::fromStdString(failure), row.failure);
        EXPECT_EQ(service.lastFailure(), std::optional<QString>(u"Bad state: "_s + row.failure));
        EXPECT_EQ(service.liveRun()->value(u"phase"), JsonValue(u"failed"_s));
    }
    test::runTask(datasets->close());
}

TEST_F(ZivStoredRunTest, APlayedRunIsPacedOnTheClockAndItsControlsActOnThatTimer)
{
    using namespace std::chrono_literals;
    // Takes the place of the fixture's clock within this test. Being a local of the test body, the
    // override ends before TearDown, so the shutdown there doesn't wait on a clock that nobody
    // moves.
    VirtualClock clock;
    const Clock::Override installed(clock);
    ZivApplicationService &service = storingService();
    const auto played = [&] { return service.liveRun()->value(u"bars_played"); };
    // Once the play has ended the clock follows real time until the run
    // has ended (the engine's polls and call deadlines wait on it).
    const auto finish = [&](QCoro::Task<JsonObject> task) {
        // Runs a task to its end while moving the virtual clock by the real time that has passed.
        // runTask alone would wait for ever, because timers on this clock fire only when it is
        // advanced.
        bool done = false;
        JsonObject report;
        // The task and the two pointers are passed as parameters and not captured: parameters are
        // kept in the coroutine's own frame, while captures would vanish with the temporary lambda
        // at the first suspension.
        auto waiting = [](QCoro::Task<JsonObject> inner, bool *end, JsonObject *out) -> QCoro::Task<void> {
            *out = co_await std::move(inner);
            *end = true;
        }(std::move(task), &done, &report);
        QElapsedTimer real;
        real.start();
        qint64 followed = 0;
        EXPECT_TRUE(test::waitUntil([&] {
            // Advances by the difference since the last look. With looks at 10 ms and 25 ms the
            // clock moves by 10 and then by 15, so it keeps pace with real time however often the
            // condition is polled.
            const qint64 now = real.elapsed();
            clock.advanceBy(std::chrono::milliseconds(now - followed));
            followed = now;
            return done;
        }, 60000));
        return report;
    };

    auto running = service.playBacktest(exampleRequest(), frozenInput(300), {});
    // The clock stands still during this wait, so playing can begin without a bar being played.
    // The counts below start from zero.
    ASSERT_TRUE(test::waitUntil([&] { return service.liveActive(); }));
    EXPECT_EQ(service.liveRun()->value(u"phase"), JsonValue(u"playing"_s));
    EXPECT_EQ(service.liveRun()->value(u"bars_total"), JsonValue(300));
    // At speed 1 a bar takes 1000 ms. Stopping at 999 and then adding the last millisecond shows
    // that the bar comes neither early nor late.
    clock.advanceBy(999ms);
    EXPECT_EQ(played(), JsonValue(0));
    clock.advanceBy(1ms);
    EXPECT_EQ(played(), JsonValue(1)) << "one bar a second at speed 1";
    service.speedLive(5);
    // At speed 5 a bar takes 200 ms, so 400 ms play two more and the count goes from 1 to 3. The
    // new speed applies at once, without waiting for a full second to pass.
    clock.advanceBy(400ms);
    EXPECT_EQ(played(), JsonValue(3));
    service.pauseLive();
    // At speed 5 these 5000 ms would have played 25 bars; while paused they play none, and they
    // aren't caught up after resuming either.
    clock.advanceBy(5000ms);
    EXPECT_FALSE(service.liveActive());
    EXPECT_EQ(played(), JsonValue(3));
    service.stepLive();
    // A step plays one bar while paused, without the clock moving. The speed survives the pause,
    // so after resuming 200 ms are enough for the fifth bar.
    EXPECT_EQ(played(), JsonValue(4));
    service.resumeLive();
    clock.advanceBy(200ms);
    EXPECT_EQ(played(), JsonValue(5));

    // The stop is started but not awaited yet, because it can't finish until the clock moves.
    // finish() moves it while waiting for the run, and after that the stop can be collected.
    // Awaiting it first would hang.
    auto stopping = service.stop();
    const JsonObject partial = finish(std::move(running));
    test::runTask(std::move(stopping));
    EXPECT_EQ(partial.value(u"status"), JsonValue(u"cancelled"_s));
    EXPECT_EQ(partial.value(u"equity_curve").toArray().size(), 5) << "the report of the bars played";
    EXPECT_FALSE(service.liveActive());

    // At speed 20 a bar takes 50 ms, so 40 bars last about two seconds of the real time that
    // finish() follows.
    service.speedLive(20);
    const JsonObject whole = finish(service.playBacktest(exampleRequest(), frozenInput(40), {}));
    EXPECT_EQ(whole.value(u"status"), JsonValue(u"completed"_s));
    EXPECT_EQ(whole.value(u"equity_curve").toArray().size(), 40);
    const ZivRunListing listed = listing();
    // Newest first, so the stopped play is row 1. It has a report even though it was cancelled,
    // made of the five bars that were played.
    ASSERT_EQ(listed.rows.size(), 2);
    EXPECT_EQ(listed.rows.at(1).value(u"phase"), JsonValue(u"cancelled"_s));
    EXPECT_EQ(listed.rows.at(1).value(u"has_report"), JsonValue(true));
    EXPECT_EQ(listed.rows.at(0).value(u"phase"), JsonValue(u"completed"_s));
}

// Calls on the bundled engine's own process, past the service.
class ZivEngineProcessTest : public ZivApplicationServiceTest {
protected:
    // Creates the service and connects it, so it has to come before call() or reportText(), which
    // take the client from service_ without checking it. Tests that need just the connection
    // ignore the returned reference.
    ManagedClient &client()
    {
        ZivApplicationService &service = engineService();
        test::runTask(service.connect());
        return *service.client();
    }
    JsonObject call(const char *method, const JsonObject &params)
    {
        return test::runTask(service_->client()->call(QString::fromLatin1(method), params));
    }
    // The report text of a run whose trials run on `threads` threads.
    QByteArray reportText(const JsonObject &request, const QString &csv, const char *threads,
                          const std::vector<std::pair<QString, QString>> &streams = {})
    {
        // The calls have a fixed order: open the run, append its bars, start it, poll until it has
        // ended, read the report page by page, close it. All streams are appended before the
        // start.
        const JsonValue run = call("backtest.open", JsonObject{{u"request"_s, request}}).value(u"run");
        // Without a "stream" the text belongs to the main one; further streams are named by the id
        // that the request's bindings give them.
        call("backtest.append", JsonObject{{u"run"_s, run}, {u"csv"_s, csv}});
        for (const auto &[id, text] : streams)
            call("backtest.append", JsonObject{{u"run"_s, run}, {u"stream"_s, id}, {u"csv"_s, text}});
        call("backtest.start", JsonObject{{u"run"_s, run}, {u"threads"_s, QString::fromLatin1(threads)}});
        JsonObject polled;
        // Polls without a pause, as the engine answers each call on its own. Whatever isn't
        // "running" ends the loop, a failure included, and so the state is checked right after it.
        do
            polled = call("backtest.poll", JsonObject{{u"run"_s, run}});
        while (polled.value(u"state") == JsonValue(u"running"_s));
        EXPECT_EQ(polled.value(u"state"), JsonValue(u"completed"_s));
        QByteArray text;
        // The pages are joined in order. The first offset is "0", each page names the next one,
        // and a null ends the loop. The offsets are used as the engine gives them and not computed
        // from the length of the text.
        for (JsonValue offset(u"0"_s); !offset.isNull();) {
            const JsonObject page = call("backtest.page", JsonObject{{u"run"_s, run}, {u"offset"_s, offset}});
            text += page.value(u"text").toString().toUtf8();
            offset = page.value(u"next_offset");
        }
        // Closing lets one engine process serve several runs in a row, as the comparisons between
        // thread counts need.
        call("backtest.close", JsonObject{{u"run"_s, run}});
        return text;
    }
    // The report texts of a run over the minute bars with the hourly
    // stream bound as "data.1", on one thread and on eight.
    std::pair<QByteArray, QByteArray> hourBoundReports(const JsonObject &request)
    {
        const QString csv = frozenCsv(300);
        const QString hours = QString(hourImportCsv()).replace(u"BTC-USDT"_s, u"BTCUSDT"_s);
        // Both runs get the same request and bars on the same engine, so the thread count is the
        // only input that differs.
        return {reportText(request, csv, "1", {{u"data.1"_s, hours}}), reportText(request, csv, "8", {{u"data.1"_s, hours}})};
    }
};

TEST_F(ZivEngineProcessTest, ASearchReportsTheSameBytesOnOneThreadAndOnEight)
{
    client();
    const QString csv = frozenCsv(3000);
    const QByteArray one = reportText(exampleOptimisation(), csv, "1");
    const QByteArray eight = reportText(exampleOptimisation(), csv, "8");
    EXPECT_EQ(one.size(), eight.size());
    // Compared inside EXPECT_TRUE so that a difference doesn't print two whole reports. The sizes
    // are compared before, which gives a first hint when they are unequal.
    EXPECT_TRUE(one == eight) << "the reports differ";
    const JsonObject report = zivJson(QString::fromUtf8(one));
    // Equal bytes would prove little if both reports were empty, so the content is checked as
    // well: 12 trials and a winner with fills.
    EXPECT_EQ(report.value(u"optimization").toObject().value(u"trials").toArray().size(), 12);
    EXPECT_FALSE(report.value(u"fills").toArray().isEmpty());
}

TEST_F(ZivEngineProcessTest, ARunReadingTwoStreamsReportsTheSameBytesOnOneThreadAndOnEight)
{
    client();
    // The ids "minutes" and "hours" are labels here too: the bars are appended directly, and
    // "data.1" is what connects the second stream to its binding.
    const auto [one, eight] = hourBoundReports(hourBoundExample(u"minutes"_s, u"hours"_s));
    EXPECT_TRUE(one == eight) << "the reports differ";
    // Not the report of the main stream alone.
    EXPECT_FALSE(one == reportText(exampleRequest(), frozenCsv(300), "1"));
}

TEST_F(ZivEngineProcessTest, ASearchReadingABoundStreamReportsTheSameBytesOnOneThreadAndOnEight)
{
    client();
    const auto [one, eight] = hourBoundReports(hourBoundSearch(u"minutes"_s, u"hours"_s));
    EXPECT_EQ(one.size(), eight.size());
    EXPECT_TRUE(one == eight) << "the reports differ";
    const JsonObject report = zivJson(QString::fromUtf8(one));
    EXPECT_EQ(report.value(u"optimization").toObject().value(u"trials").toArray().size(), 12);
    // Shows that the hourly node was at work in the search, so the equality above covers a report
    // that really used the bound stream.
    EXPECT_TRUE(QString::fromUtf8(Json::compact(report.value(u"chart_trace"))).contains(u"\"hourly\""_s));
}

TEST_F(ZivEngineProcessTest, ASessionFedBarByBarDecidesAsTheBacktestAndChartsAsTheWholeSeries)
{
    // Three and a half waves of 200 bars, enough for the averages to cross at least four times,
    // which is checked before anything is compared with it.
    constexpr int kBars = 700;
    client();
    // The backtest's decisions: each action that fired, at its close.
    const QString csv = frozenCsv(kBars);
    const JsonObject report = zivJson(QString::fromUtf8(reportText(exampleRequest(), csv, "1")));
    QStringList decided;
    // Each decision becomes a text such as "<nanoseconds> entry". The session's intents are
    // written in the same form below, so the two lists can be compared as a whole, order included.
    for (const JsonValue &decision : zivReadableReport(report).value(u"decisions").toArray())
        decided.append(decision.toObject().value(u"timestamp_ns").toString() + u' '
                       + decision.toObject().value(u"node").toString());
    ASSERT_GE(decided.size(), 4);

    // The bars of the frozen CSV as the live execution sends them.
    JsonArray bars;
    for (const QString &line : csv.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        // The columns follow frozenCsv(): 3 is the close time, 4 to 7 are open, high, low and
        // close, and 8 is the volume. A bar is identified by its close, so the first one is
        // 1704067260000 ms, which becomes 1704067260000000000 ns and still fits in 64 bits.
        const QStringList fields = line.split(u',');
        const qint64 closeMs = QDateTime::fromString(fields[3], Qt::ISODate).toMSecsSinceEpoch();
        bars.append(JsonObject{{u"time_ns"_s, QString::number(closeMs * 1000000)}, {u"open"_s, fields[4]},
                               {u"high"_s, fields[5]}, {u"low"_s, fields[6]}, {u"close"_s, fields[7]},
                               {u"volume"_s, fields[8]}});
    }
    // `decision` tells the session whether to decide on the bars sent or merely to take them in.
    // The account and the empty positions are the same in every call, so what a session answers
    // depends on its bars alone.
    const auto advance = [&](const JsonValue &handle, const JsonArray &sent, bool decision) {
        return call("signals.advance", JsonObject{{u"handle"_s, handle}, {u"decision"_s, decision}, {u"bars"_s, sent},
                                                  {u"account"_s, JsonObject{{u"equity"_s, u"100000"_s}, {u"cash"_s, u"100000"_s}}},
                                                  {u"positions"_s, JsonArray()}});
    };
    // This session receives the whole series at once and without decisions. Its samples are the
    // reference that the other session, fed bar by bar, must reproduce.
    const JsonValue whole = call("signals.open", JsonObject{{u"model"_s, exampleRequest()}}).value(u"handle");
    const JsonArray wholeSamples = advance(whole, bars, false).value(u"chart_samples").toArray();
    ASSERT_EQ(wholeSamples.size(), kBars);

    const JsonValue fed = call("signals.open", JsonObject{{u"model"_s, exampleRequest()}}).value(u"handle");
    QStringList signalled;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const JsonObject answer = advance(fed, JsonArray{bars.at(i)}, true);
        const JsonArray samples = answer.value(u"chart_samples").toArray();
        // One bar in, one sample out. The sample must equal the reference exactly and not roughly,
        // so building up the averages step by step may not drift from computing them over the
        // series. ASSERT stops at the first bar that differs, where the cause is easiest to find.
        ASSERT_EQ(samples.size(), 1);
        ASSERT_EQ(samples.at(0), wholeSamples.at(i)) << "bar " << i;
        for (const JsonValue &intent : answer.value(u"intents").toArray())
            signalled.append(intent.toObject().value(u"time_ns").toString() + u' '
                             + intent.toObject().value(u"node").toString());
    }
    // Same times, same nodes and same order as the backtest: a strategy acts live on the bars on
    // which its backtest acted.
    EXPECT_EQ(signalled, decided);
    for (const JsonValue &handle : {whole, fed})
        call("signals.close", JsonObject{{u"handle"_s, handle}});
}

// A search of the example through the service: the stored record reads
// back as the optimisation it ran, its winner one of its trials.
TEST_F(ZivStoredRunTest, AnOptimisationOfTheExampleIsStoredAndReadBackWithItsTrials)
{
    ZivApplicationService &service = storingService();
    const JsonObject report = test::runTask(
        service.runBacktest(exampleOptimisation(), optimisationInput(3000), JsonObject{{u"name"_s, u"优化"_s}}));
    const QString id = service.liveRun()->value(u"id").toString();
    const ZivRunListing listed = listing();
    ASSERT_EQ(listed.rows.size(), 1);
    const JsonObject &row = listed.rows.front();
    EXPECT_EQ(row.value(u"optimized"), JsonValue(true));
    EXPECT_EQ(row.value(u"phase"), JsonValue(u"completed"_s));
    EXPECT_EQ(row.value(u"has_report"), JsonValue(true));
    EXPECT_EQ(quantCanonical(row.value(u"metrics")), quantCanonical(report.value(u"metrics")));

    const ZivResultReport stored = test::runTask(service.runReport(id));
    EXPECT_EQ(stored.name(), u"优化"_s);
    EXPECT_TRUE(stored.completed());
    EXPECT_EQ(stored.dimensions(), (QStringList{u"fast_period"_s, u"slow_period"_s}));
    // The swept values in ascending order and as text. Sorting them as text would put "10" before
    // "5", so the order has to be numeric.
    EXPECT_EQ(stored.choices(u"fast_period"_s), (QStringList{u"5"_s, u"10"_s, u"15"_s, u"20"_s}));
    const std::vector<ZivResultTrial> trials = stored.trials();
    ASSERT_EQ(trials.size(), 12u);
    const std::optional<ZivResultTrial> winner = stored.winnerTrial();
    ASSERT_TRUE(winner);
    EXPECT_TRUE(stored.isWinner(winner->trial()));
    // The report of a search is that of its winner, so the winner's metrics are those of the
    // report at the top level.
    EXPECT_EQ(stored.selectedMetrics(winner->trial(), false), report.value(u"metrics").toObject());
    for (const ZivResultTrial &trial : trials) {
        // Every trial's return is at most the winner's (ties go to the earlier trial).
        EXPECT_LE(resultNumber(trial.metrics().value(u"total_return")),
                  resultNumber(winner->metrics().value(u"total_return"))) << trial.trial().toStdString();
        // The other trials keep their metrics but no full report, and asking for one gives an
        // empty object and not the winner's. A view that showed the winner's report for another
        // trial would mislead.
        if (trial.trial() != winner->trial()) {
            EXPECT_TRUE(stored.selectedReport(trial.trial(), false).isEmpty());
        }
    }
    // With no trial chosen the parameters are the winner's. A search that was stopped has no
    // winner and falls back on the strategy's own values, as the next test shows.
    EXPECT_EQ(textOf(stored.parametersFor(std::nullopt), u"fast_period"_s), *winner->parameter(u"fast_period"_s));
    EXPECT_EQ(stored.replay().frames().size(), 3000);
    // One point per pair of the two periods, 4 times 3. The replay above it has one frame for each
    // of the 3000 bars of the winner's run.
    EXPECT_EQ(stored.surface(u"fast_period"_s, u"slow_period"_s, {}).points().size(), 12u);
}

// A run stopped part way, a backtest and a search, read back from its
// stored record: every field of the report and its replay says it is
// partial, and a search names no winner.
TEST_F(ZivStoredRunTest, ACancelledRunReadsBackAsPartialWithNoWinner)
{
    // Widens the fast period to 2, 4, ... 40, which makes 20 values and 60 trials with the three
    // slow periods. That is still within the maxTrials of 100 and gives the stop enough work to
    // interrupt.
    const auto many = [] {
        JsonObject request = exampleOptimisation();
        JsonArray dimensions = request.value(u"dimensions").toArray();
        JsonObject fast = dimensions.at(0).toObject();
        fast.insert(u"minimum"_s, u"2"_s);
        fast.insert(u"maximum"_s, u"40"_s);
        fast.insert(u"step"_s, u"2"_s);
        dimensions.replace(0, fast);
        request.insert(u"dimensions"_s, dimensions);
        return request; // 20 x 3 trials
    };
    const struct {
        const char *name;
        JsonObject request;
        JsonObject input;
        int bars;
        bool search;
        int stopAtPart; // stopped once this part of the bars ran
    } cases[] = {
        {"a backtest", exampleRequest(), frozenInput(100000), 100000, false, 10},
        {"a search", many(), optimisationInput(20000), 20000, true, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case, and with it a new engine process. The poll below asks for
        // "engine-run.1", a name that fits just the first run of a process.
        ZivApplicationService &service = storingService();
        auto running = service.runBacktest(c.request, c.input, JsonObject{{u"name"_s, u"停止"_s}});
        // The engine's own count of the bars run (its first run, once
        // opened).
        ASSERT_TRUE(test::waitUntil([&] {
            if (!service.client() || service.liveRun()->value(u"phase") != JsonValue(u"running"_s))
                return false;
            // The service can be in phase "running" before the engine has opened the run, and a
            // poll then fails with a StateError. This counts as "not yet", so the wait goes on.
            JsonObject polled;
            try {
                polled = test::runTask(service.client()->call(u"backtest.poll"_s, JsonObject{{u"run"_s, u"engine-run.1"_s}}));
            } catch (const StateError &) {
                return false; // not opened yet
            }
            // Written as a product to stay clear of a division: with 100000 bars and a part of 10,
            // the stop comes once 10000 bars are done, as 10000 times 10 reaches the total. The
            // test for a total above 0 is needed because 0 done of 0 would pass as well.
            const double total = resultNumber(polled.value(u"bars_total")).value_or(0);
            return polled.value(u"state") == JsonValue(u"running"_s) && total > 0
                   && resultNumber(polled.value(u"bars_done")).value_or(0) * c.stopAtPart >= total;
        }, 60000));
        test::runTask(service.stop());
        const JsonObject partial = test::runTask(std::move(running));
        ASSERT_EQ(partial.value(u"status"), JsonValue(u"cancelled"_s));
        const QString id = service.liveRun()->value(u"id").toString();
        const ZivResultReport stored = test::runTask(service.runReport(id));

        EXPECT_EQ(stored.runId(), id);
        EXPECT_EQ(stored.replay().resultId(), id);
        EXPECT_EQ(stored.name(), u"停止"_s);
        EXPECT_TRUE(stored.pythonLogs().isEmpty());
        EXPECT_TRUE(stored.pythonPlots().isEmpty());
        EXPECT_FALSE(stored.created().isEmpty());
        EXPECT_EQ(stored.request().value(u"project_id"), JsonValue(u"project_1_1"_s));
        EXPECT_EQ(stored.request().value(u"desk_strategy"), c.request.value(u"strategy"));
        // A search keeps its bars inside "training", a backtest directly at the top, so the main
        // stream is looked up one level deeper for the search.
        EXPECT_FALSE(zivMainStream(c.search ? stored.input().value(u"training").toObject() : stored.input())
                         .value(u"csv").toString().isEmpty());
        EXPECT_EQ(stored.report().value(u"status"), JsonValue(u"cancelled"_s));
        EXPECT_EQ(stored.replay().status(), u"cancelled"_s);
        EXPECT_TRUE(stored.replay().partial());
        EXPECT_FALSE(stored.completed());
        EXPECT_FALSE(stored.winnerTrial());
        EXPECT_TRUE(stored.winner().empty());
        EXPECT_TRUE(stored.validation().isEmpty());
        const qsizetype frames = stored.replay().frames().size();
        // The number of frames is the first index past the end. For the stopped search it is 0, so
        // even the first frame is out of range. "Index out of range" has 18 characters, and what
        // follows depends on the index.
        EXPECT_EQ(rangeFailure([&] { stored.replay().at(frames); }).substr(0, 18), "Index out of range");
        // The values written in the example strategy. With neither a trial chosen nor a winner
        // found, these are the parameters shown.
        const ZivResultReport::Texts own = {{u"fast_period"_s, u"20"_s}, {u"slow_period"_s, u"60"_s}};
        EXPECT_EQ(stored.parametersFor(std::nullopt), own);
        EXPECT_EQ(textOf(stored.parameterLabels(), u"fast_period"_s), u"fast_period"_s);
        if (!c.search) {
            // The bars run before the stop, each with its frame.
            EXPECT_GT(frames, 0);
            EXPECT_LT(frames, c.bars);
            EXPECT_EQ(stored.report().value(u"equity_curve").toArray().size(), frames);
            EXPECT_TRUE(stored.trials().empty());
            // A backtest has no trials, so the trial given makes no difference and the whole
            // report comes back.
            EXPECT_EQ(stored.selectedReport(u"1"_s, false), stored.report());
            EXPECT_EQ(stored.selectedMetrics(std::nullopt, false), stored.report().value(u"metrics").toObject());
        } else {
            // The trials that ended before the stop, none of them a winner.
            EXPECT_EQ(stored.optimization().value(u"completed"), JsonValue(false));
            const std::vector<ZivResultTrial> trials = stored.trials();
            ASSERT_FALSE(trials.empty());
            EXPECT_LT(trials.size(), 60u);
            EXPECT_EQ(stored.dimensions(), (QStringList{u"fast_period"_s, u"slow_period"_s}));
            EXPECT_EQ(stored.choices(u"slow_period"_s), (QStringList{u"30"_s, u"60"_s, u"90"_s}));
            // The surface has points for the trials that ended and leaves the rest of the 60 out,
            // so it has no invented values for pairs that weren't run.
            EXPECT_EQ(stored.surface(u"fast_period"_s, u"slow_period"_s, {}).points().size(), trials.size());
            // A search's frames are those of its winner, and a stopped search has none. The trials
            // below still offer their metrics and parameters, just no full report.
            EXPECT_EQ(frames, 0);
            for (const ZivResultTrial &trial : trials) {
                EXPECT_FALSE(stored.isWinner(trial.trial()));
                EXPECT_TRUE(stored.selectedReport(trial.trial(), false).isEmpty());
                EXPECT_EQ(stored.selectedMetrics(trial.trial(), false), trial.metrics());
                EXPECT_EQ(textOf(stored.parametersFor(trial.trial()), u"fast_period"_s), *trial.parameter(u"fast_period"_s));
            }
        }
        // Shut down inside the loop so that the next case starts with a fresh engine. With the
        // pointer reset, TearDown has no service left to stop after the last case.
        test::runTask(service_->shutdown());
        service_.reset();
    }
}

} // namespace
} // namespace tavrin
