#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_run_failure_text.h"

#include "app/utils/clock/real_clock.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "fault_peer_folder.h"
#include "support/test_support.h"
#include "ziv_bundle_fixture.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::outcome;

const QString kEngineBridge = u"tavrin-quant-engine-stand-in/1"_s;

// The child processes of this process.
std::vector<pid_t> children()
{
    std::vector<pid_t> out;
    const QByteArray self = QByteArray::number(::getpid());
    for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(u"/proc/"_s + entry + u"/status"_s);
        if (!status.open(QIODevice::ReadOnly))
            continue;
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
        const int phase = i % 200;
        const int price = 10000 + (phase < 100 ? phase : 200 - phase) * 10;
        const QString close = QString::number(price / 100) + u'.' + QString::number(price % 100).rightJustified(2, u'0');
        csv += u"BTCUSDT,1m,"_s + utc(i) + u',' + utc(i + 1) + u',' + close + u',' + close + u',' + close + u',' + close
               + u",10,true\n"_s;
    }
    return csv;
}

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
    return JsonObject{{u"format"_s, u"desk.strategy-run-request"_s}, {u"version"_s, 2}, {u"projectId"_s, u"project_1_1"_s},
                      {u"revision"_s, 1}, {u"strategy"_s, strategy},
                      {u"decisionClock"_s, JsonObject{{u"symbol"_s, u"BTCUSDT"_s}, {u"timeframe"_s, u"1m"_s},
                                                      {u"dataset"_s, u""_s}, {u"trigger"_s, u"bar_close"_s}}},
                      {u"dataBindings"_s, JsonArray()}, {u"compiledFunctions"_s, JsonObject()},
                      {u"policies"_s, JsonArray{u"entry"_s, u"exit"_s}}, {u"backendStatus"_s, u"awaiting_adapter"_s},
                      {u"requiredCapabilities"_s, JsonArray{u"desk.order-trigger/1"_s}}};
}

// The runs of these tests keep the engine busy for a second of a quiet
// machine, many on a loaded one. The service's own pace (a poll every
// 20 ms) keeps the wall clock, while its bounds on the engine (each call's
// 5 s deadline, the waits for an exit) wait on a clock that never moves:
// a slow answer is never taken for a hung engine here. The pipe client's
// tests step those bounds on a virtual clock.
class PaceOnlyClock final : public Clock {
public:
    qint64 nowMs() const override { return pace_.nowMs(); }
    Timer singleShot(std::chrono::milliseconds delay, Callback callback) override
    {
        return delay < kLongestPace ? pace_.singleShot(delay, std::move(callback))
                                    : bounds_.singleShot(delay, std::move(callback));
    }
    Timer repeating(std::chrono::milliseconds interval, Callback callback) override
    {
        return pace_.repeating(interval, std::move(callback));
    }

private:
    static constexpr std::chrono::milliseconds kLongestPace{100};
    RealClock pace_;
    VirtualClock bounds_;
};

class ZivApplicationServiceTest : public ::testing::Test {
protected:
    PaceOnlyClock clock_;
    Clock::Override clockOverride_{clock_};

    void TearDown() override
    {
        if (service_)
            test::runTask(service_->shutdown());
        service_.reset();
        EXPECT_TRUE(test::waitUntil([] { return test::childProcessCount() == 0; }));
    }

    ZivApplicationService &engineService()
    {
        bundle_.placeEngine(test::buildPath(u"bundle/MacOS/zoz-ozadeve-dezi"_s));
        service_ = ZivApplicationService::create(bundle_.layout(), bundle_.manifest(kEngineBridge));
        return *service_;
    }

    ZivApplicationService &faultService(const JsonArray &capabilities, const JsonValue &bridge = u"fault-peer"_s)
    {
        bundle_.placeEngine(test::buildPath(u"peers/quant_engine_fault/quant-engine-fault"_s));
        JsonArray all{u"desktop.exact-json/1"_s, u"backtest.cash-long/1"_s};
        for (const JsonValue &token : capabilities)
            all.append(token);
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
    EXPECT_EQ(zivRunFailureText(u"other"_s), u"other"_s);
    EXPECT_EQ(zivRunFailureText(JsonValue()), u"null"_s);
}

TEST_F(ZivApplicationServiceTest, SignalCallsNeedTheEnginesCapabilities)
{
    const JsonObject params{{u"model"_s, JsonObject()}};
    {
        ZivApplicationService &service = faultService({});
        EXPECT_EQ(outcome(service.signalRpc(u"chart.calculate"_s, params)), "Invalid argument (method): chart.calculate");
        EXPECT_EQ(test::childProcessCount(), 0) << "nothing is started for a method outside the five";
        EXPECT_EQ(outcome(service.signalRpc(u"signals.open"_s, params)),
                  "Bad state: 当前内置引擎尚未提供实时规则执行，请更新完整应用");
    }
    {
        ZivApplicationService &service = faultService({u"signals.external-account/1"_s});
        EXPECT_EQ(outcome(service.signalRpc(u"signals.indicator"_s, params)),
                  "Bad state: 当前内置引擎尚未提供 Python 实盘指标，请更新完整应用");
    }
    {
        // Only the first call, or one after a lost client, checks the
        // capabilities of "signals.advance_multi".
        ZivApplicationService &service = faultService({u"signals.external-account/1"_s});
        EXPECT_EQ(outcome(service.signalRpc(u"signals.advance_multi"_s, params)),
                  "Bad state: 当前内置引擎尚未提供多周期及实时报价执行，请更新完整应用");
        EXPECT_EQ(outcome(service.signalRpc(u"signals.advance_multi"_s, params)), "ok");
        EXPECT_TRUE(service.client() && !service.client()->closed());
    }
}

TEST_F(ZivApplicationServiceTest, ConnectChecksTheBridgeAndRefusesWhileShuttingDown)
{
    ZivApplicationService &other = faultService({}, u"another-bridge"_s);
    EXPECT_EQ(outcome(other.connect()), "Bad state: incompatible engine capabilities");
    EXPECT_FALSE(other.client());
    test::runTask(other.shutdown());
    EXPECT_EQ(outcome(other.connect()), "Bad state: 引擎服务正在退出");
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
    const JsonObject report = test::runTask(service.runBacktest(exampleRequest(), frozenCsv(2000), JsonObject{{u"name"_s, u"回测"_s}}));
    EXPECT_EQ(report.value(u"status"), JsonValue(u"completed"_s));
    EXPECT_EQ(report.value(u"frames").toArray().size(), 2000);
    EXPECT_FALSE(report.value(u"fills").toArray().isEmpty());
    // What the result and playback views read: a point and a trace row per
    // bar, a decision-close frame per point, every order's last state.
    const JsonArray points = report.value(u"equity_curve").toArray();
    ASSERT_EQ(points.size(), 2000);
    EXPECT_EQ(report.value(u"chart_trace").toObject().value(u"rows").toArray().size(), 2000);
    for (const qsizetype i : {qsizetype(0), qsizetype(1999)}) {
        const JsonObject point = points.at(i).asObject();
        const JsonObject frame = report.value(u"frames").toArray().at(i).asObject();
        EXPECT_EQ(point.value(u"bar_index"), JsonValue(qint64(i + 1)));
        EXPECT_TRUE(point.value(u"timestamp_ns").isString() && point.value(u"equity").isString()
                    && point.value(u"fees").isString());
        EXPECT_EQ(frame.value(u"timestamp_ns"), point.value(u"timestamp_ns"));
        EXPECT_EQ(frame.value(u"phase"), JsonValue(u"decision_close"_s));
        EXPECT_TRUE(frame.value(u"account").toObject().value(u"margin").toObject().value(u"balance").isString());
    }
    EXPECT_EQ(report.value(u"metrics").toObject().value(u"initial_equity"), JsonValue(u"100000"_s));
    EXPECT_FALSE(report.value(u"orders").toArray().isEmpty());
    ASSERT_TRUE(service.liveRun());
    EXPECT_EQ(service.liveRun()->value(u"phase"), JsonValue(u"completed"_s));
    EXPECT_EQ(service.liveRun()->value(u"name"), JsonValue(u"回测"_s));
    EXPECT_GT(changes, 1);

    auto running = service.runBacktest(exampleRequest(), frozenCsv(200000), {});
    ASSERT_TRUE(test::waitUntil([&] { return service.liveRun()->value(u"phase") == JsonValue(u"running"_s) && service.client(); }));
    try {
        auto second = service.runBacktest(exampleRequest(), frozenCsv(10), {});
        ADD_FAILURE() << "a second run starts";
    } catch (const StateError &refusal) {
        EXPECT_EQ(refusal.message(), u"已有回测正在运行，请先停止"_s);
    }
    test::runTask(service.stop());
    const JsonObject partial = test::runTask(std::move(running));
    EXPECT_EQ(partial.value(u"status"), JsonValue(u"cancelled"_s));
    EXPECT_LT(partial.value(u"frames").toArray().size(), 200000);
    EXPECT_EQ(service.liveRun()->value(u"phase"), JsonValue(u"cancelled"_s));
    EXPECT_EQ(service.liveRun()->value(u"stop_requested"), JsonValue(true));
}

TEST_F(ZivApplicationServiceTest, AKilledEngineFailsTheRunAndTheNextRunStartsAFreshOne)
{
    ZivApplicationService &service = engineService();
    auto running = service.runBacktest(exampleRequest(), frozenCsv(200000), {});
    ASSERT_TRUE(test::waitUntil([&] { return service.client() && children().size() == 1; }));
    ::kill(children().front(), SIGKILL);
    EXPECT_EQ(outcome(std::move(running)), "Bad state: disconnected");
    ASSERT_TRUE(service.lastFailure());
    EXPECT_EQ(*service.lastFailure(), u"Bad state: disconnected"_s);
    EXPECT_EQ(service.liveRun()->value(u"phase"), JsonValue(u"failed"_s));
    const JsonObject report = test::runTask(service.runBacktest(exampleRequest(), frozenCsv(500), {}));
    EXPECT_EQ(report.value(u"status"), JsonValue(u"completed"_s));
}

TEST_F(ZivApplicationServiceTest, SignalSessionsRunOnTheBundledEngine)
{
    ZivApplicationService &service = engineService();
    const JsonObject opened = test::runTask(service.signalRpc(u"signals.open"_s, JsonObject{{u"model"_s, exampleRequest()}}));
    ASSERT_TRUE(opened.value(u"handle").isString());
    const JsonObject bar{{u"time_ns"_s, u"1704067260000000000"_s}, {u"open"_s, u"1"_s}, {u"high"_s, u"1"_s},
                         {u"low"_s, u"1"_s}, {u"close"_s, u"1"_s}, {u"volume"_s, u"1"_s}};
    const JsonObject advanced = test::runTask(service.signalRpc(
        u"signals.advance"_s, JsonObject{{u"handle"_s, opened.value(u"handle")}, {u"decision"_s, true},
                                         {u"bars"_s, JsonArray{bar}}, {u"account"_s, JsonObject()}, {u"positions"_s, JsonArray()}}));
    EXPECT_EQ(advanced.value(u"intents"), JsonValue(JsonArray()));
    EXPECT_EQ(outcome(service.signalRpc(u"signals.advance_multi"_s, JsonObject())), "Bad state: engine: unsupported_method at method");
    EXPECT_EQ(outcome(service.signalRpc(u"signals.close"_s, JsonObject{{u"handle"_s, opened.value(u"handle")}})), "ok");
}

TEST_F(ZivApplicationServiceTest, TheBindingShutsDownTheServiceItSetAside)
{
    ZivApplicationService &first = faultService({});
    int notices = 0;
    const auto connection = QObject::connect(&ZivApplicationBinding::services(), &ZivServiceNotifier::changed, [&] { ++notices; });
    ZivApplicationBinding::publish(service_);
    EXPECT_EQ(ZivApplicationBinding::service(), service_);
    ZivApplicationBinding::suspend();
    EXPECT_FALSE(ZivApplicationBinding::service());
    const auto second = ZivApplicationService::create(bundle_.layout(), bundle_.manifest(u"fault-peer"_s));
    ZivApplicationBinding::publish(second);
    ZivApplicationBinding::suspend(); // the first stays set aside
    ZivApplicationBinding::setFailure(u"x"_s);
    test::runTask(ZivApplicationBinding::reset());
    EXPECT_TRUE(first.closing());
    EXPECT_FALSE(second->closing());
    EXPECT_FALSE(ZivApplicationBinding::service());
    EXPECT_FALSE(ZivApplicationBinding::failure());
    EXPECT_EQ(notices, 4);
    QObject::disconnect(connection);
}

} // namespace
} // namespace tavrin
