#include "app/quant/presentation/live/quant_live_execution.h"

#include "app/events/market_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_example.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"
#include "helpers/live_backend_harness/bundled_engine.h"
#include "live_fixtures.h"
#include "live_run_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTimer>

#include <QCoroSignal>

#include <algorithm>
#include <chrono>
#include <limits>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// The rule engine as the executor sees it: every call kept, "signals.open"
// answered with a handle and the asked profile, advances with the intents
// the test queues for the next decision.
struct ScriptedEngine {
    QList<std::pair<QString, JsonObject>> calls;
    QList<JsonObject> decisions; // intents of the next decision requests, in turn
    std::optional<QString> profile;
    JsonObject chart; // chart keys added to every advance's answer
    // While set, "signals.close" waits for it to fire.
    QTimer *closeGate = nullptr;
    int gatedCloses = 0; // answered after the gate

    EngineCall call()
    {
        return [this](QString method, JsonObject params) -> QCoro::Task<JsonObject> {
            calls.append({method, params});
            if (QTimer *gate = closeGate; gate && method == u"signals.close") {
                co_await qCoro(gate, &QTimer::timeout);
                ++gatedCloses;
            }
            if (method == u"signals.open") {
                const QString asked = params.value(u"model").toObject().value(u"context").toObject()
                                          .value(u"indicatorProfile").toString();
                co_return JsonObject{{QStringLiteral("handle"), QStringLiteral("h1")},
                                     {QStringLiteral("indicator_profile"), profile.value_or(asked)}};
            }
            JsonArray intents;
            if (params.value(u"decision").toBool() && !decisions.isEmpty())
                intents.append(decisions.takeFirst());
            JsonObject answer{{QStringLiteral("intents"), intents}};
            for (const JsonMember &member : chart)
                answer.insert(member.key, member.value);
            co_return answer;
        };
    }
    QStringList methods() const
    {
        QStringList names;
        for (const auto &[method, params] : calls)
            names.append(method);
        return names;
    }
    QList<JsonObject> decisionsSent() const
    {
        QList<JsonObject> sent;
        for (const auto &[method, params] : calls) {
            if (params.value(u"decision").toBool())
                sent.append(params);
        }
        return sent;
    }
};

class QuantLiveExecutionBackendTest : public test::LiveRunFixture {
protected:
    void SetUp() override
    {
        test::LiveRunFixture::SetUp();
        composition = std::make_unique<StrategyComposition>(QStringLiteral("P1"));
        CompositionExample::loadExample(*composition);
        CompositionContextConfiguration::configure(*composition, QStringLiteral("symbol"), QStringLiteral("EURUSD"));
        CompositionContextConfiguration::configure(*composition, QStringLiteral("timeframe"), QStringLiteral("1m"));
        CompositionContextConfiguration::configureMargin(*composition, true, QStringLiteral("100"),
                                                         QStringLiteral("1"));
        CompositionContextConfiguration::configureProductScope(*composition, QStringLiteral("fixed"));
        executor = std::make_unique<QuantLiveExecution>(*positions, product, *logs, engine.call());
        test::runTask(account->refreshOrders());
    }
    void TearDown() override
    {
        executor.reset();
        composition.reset();
        test::LiveRunFixture::TearDown();
    }
    void start() { EXPECT_EQ(drive(executor->start(*composition, QStringLiteral("均线"))), QString()); }
    QuantLiveIntent entryIntent() const
    {
        return {QStringLiteral("entry"), QStringLiteral("entry"), {}, {}};
    }
    JsonObject intent(const QString &kind, const QString &node) const
    {
        return JsonObject{{QStringLiteral("kind"), kind},
                          {QStringLiteral("node"), node},
                          {QStringLiteral("settings"),
                           JsonObject{{QStringLiteral("symbol"), QStringLiteral("EURUSD")},
                                      {QStringLiteral("side"), QStringLiteral("long")},
                                      {QStringLiteral("stopLossMode"), QStringLiteral("none")},
                                      {QStringLiteral("takeProfitMode"), QStringLiteral("none")}}},
                          {QStringLiteral("inputs"), JsonObject{}}};
    }
    QString lastLog(const QString &title) const
    {
        QString found;
        qint64 newest = -1;
        for (const QuantReplayLog &line : logs->logs()) {
            if (line.title == title && line.sequence > newest) {
                newest = line.sequence;
                found = line.message;
            }
        }
        return found;
    }
    // Waits until no poll is in flight, moving time on meanwhile.
    void settlePolls()
    {
        ASSERT_TRUE(test::waitUntil([&] { return !executor->inFlight(); }));
    }
    // Moves time on in steps shorter than a poll, letting each poll's
    // requests finish before the next step, as time passes for a running
    // executor.
    void advanceTo(qint64 atMs)
    {
        while (clock.nowMs() < atMs) {
            clock.advanceBy(std::chrono::milliseconds(std::min<qint64>(500, atMs - clock.nowMs())));
            settlePolls();
        }
    }
    // Moves time to just after the next bar of the minute closes.
    void toNextClose(qint64 afterMs = 1000)
    {
        const qint64 now = clock.nowMs();
        advanceTo(now - now % 60000 + 60000 + afterMs);
    }

    // The example's entry fires at every close it is decided at, with a
    // stop 1 % and a target 2 % from the fill; its exit never fires, so
    // that only the entry trades.
    void enterAtEveryClose()
    {
        test::LiveRunScene::decideByClose(*composition, QStringLiteral("greater"), QStringLiteral("less"));
        test::LiveRunScene::protectEntry(*composition);
        ASSERT_EQ(CompositionIssues::issues(*composition), QStringList());
    }
    // A quotes source of the product beside the bars: the run is fed.
    void addQuotes()
    {
        CompositionNodeEditing::add(*composition, QStringLiteral("quotes"));
        ASSERT_EQ(CompositionIssues::issues(*composition), QStringList());
    }
    // Waits for the condition, moving time on by 10 ms at a time meanwhile
    // (a drain's account snapshot waits on timers of the clock service).
    bool advanceUntil(const std::function<bool()> &condition)
    {
        return test::waitUntil([&] {
            if (condition())
                return true;
            clock.advanceBy(10ms);
            return false;
        });
    }
    void useBundledEngine()
    {
        executor = std::make_unique<QuantLiveExecution>(*positions, product, *logs, bundled.call());
    }
    // Starts the run on the bundled engine two seconds after a close; the
    // composition reads quotes, so the run is fed.
    void startFedOnBundledEngine()
    {
        useBundledEngine();
        clock.advanceBy(std::chrono::milliseconds(60000 - clock.nowMs() % 60000 + 2000));
        start();
        ASSERT_TRUE(executor->running()) << lastLog(QStringLiteral("策略启动失败")).toStdString();
        ASSERT_TRUE(executor->feedMode());
    }
    // A live EURUSD quote stamped now on the virtual clock.
    void quote(const char *ask, const char *bid)
    {
        MarketQuoteItem item;
        item.marketType = WireEnum<MarketTypeEnum>(0);
        item.ticker = QStringLiteral("EURUSD");
        item.time = clock.nowMs();
        item.ask = Decimal::parse(QByteArrayView(ask));
        item.bid = Decimal::parse(QByteArrayView(bid));
        item.close = item.ask;
        eventBus().fire(MarketQuoteEvent(item));
    }

    ScriptedEngine engine;
    test::BundledEngine bundled;
    std::unique_ptr<StrategyComposition> composition;
    std::unique_ptr<QuantLiveExecution> executor;
};

TEST_F(QuantLiveExecutionBackendTest, APlainRunWarmsUpTradesOnTheNextClosedBarAndIsTakenOverAfterARestart)
{
    ASSERT_EQ(CompositionIssues::issues(*composition), QStringList());
    clock.advanceBy(std::chrono::milliseconds(60000 - clock.nowMs() % 60000 + 2000));
    start();
    ASSERT_TRUE(executor->running()) << lastLog(QStringLiteral("策略启动失败")).toStdString();
    EXPECT_EQ(executor->status(), QStringLiteral("运行中"));
    EXPECT_FALSE(executor->feedMode());
    EXPECT_EQ(executor->handle(), QStringLiteral("h1"));
    ASSERT_EQ(engine.methods(), (QStringList{QStringLiteral("signals.open"), QStringLiteral("signals.advance")}));
    const JsonObject warmup = engine.calls.at(1).second;
    EXPECT_FALSE(warmup.value(u"decision").toBool());
    const qsizetype bars = warmup.value(u"bars").toArray().size();
    EXPECT_GE(bars, 2);
    EXPECT_EQ(executor->processedCount(), bars);
    EXPECT_EQ(warmup.value(u"positions"), JsonValue(JsonArray{}));
    // The chart holds the warm-up bars at their open times.
    const auto warmCandles = executor->chart().candles(QStringLiteral("EURUSD"), QStringLiteral("1m"), {});
    ASSERT_TRUE(warmCandles);
    ASSERT_EQ(qsizetype(warmCandles->size()), bars);
    EXPECT_EQ(warmCandles->back()->time, *executor->lastBarAt());
    EXPECT_EQ(lastLog(QStringLiteral("策略已启动")),
              QStringLiteral("均线 · EURUSD · 1m · 已预热 ") + QString::number(bars) + QStringLiteral(" 根，等待新收盘行情"));

    // The next closed bar: one decision, whose entry opens a real position.
    engine.decisions.append(intent(QStringLiteral("entry"), QStringLiteral("entry")));
    const qint64 lastOpen = *executor->lastBarAt();
    toNextClose();
    ASSERT_EQ(drive(executor->poll()), QString());
    settlePolls();
    ASSERT_EQ(engine.decisionsSent().size(), 1) << lastLog(QStringLiteral("策略执行停止")).toStdString();
    const JsonObject decision = engine.decisionsSent().first();
    EXPECT_EQ(decision.keys(), (QStringList{QStringLiteral("handle"), QStringLiteral("decision"), QStringLiteral("bars"),
                                            QStringLiteral("account"), QStringLiteral("positions")}));
    EXPECT_EQ(decision.value(u"bars").toArray().at(0).toObject().value(u"time_ns"),
              JsonValue(QString::number((lastOpen + 120000) * 1000000)));
    EXPECT_EQ(*executor->lastBarAt(), lastOpen + 60000);
    EXPECT_EQ(executor->chart().candleCount(QStringLiteral("live.0")), bars + 1);
    EXPECT_EQ(lastLog(QStringLiteral("模型已执行")),
              QStringLiteral("EURUSD · 1m · ") + QDateTime::fromMSecsSinceEpoch(lastOpen + 60000).toLocalTime().toString(
                                                       QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                  + QStringLiteral(" · 1 个信号"));
    ASSERT_EQ(executor->ownedOrders().size(), 1) << lastLog(QStringLiteral("策略执行停止")).toStdString();
    const QString opened = *executor->ownedOrders().begin();
    EXPECT_EQ(executor->confirmedCount(), 1);

    // Stop: the session is released, the position stays open.
    ASSERT_EQ(drive(executor->stop()), QString());
    EXPECT_EQ(engine.methods().last(), QStringLiteral("signals.close"));
    EXPECT_EQ(lastLog(QStringLiteral("策略已停止")), QStringLiteral("已停止新信号和新下单；现有持仓保留"));
    EXPECT_EQ(heldEurusd().size(), 2);
    // Shown in English piece by piece, as the run log shows them, the run's
    // own messages keep no Chinese but the model's name (data).
    static const QRegularExpression ideograph(QStringLiteral("[\\x{3400}-\\x{9fff}]"));
    for (const QString &title : {QStringLiteral("启动策略"), QStringLiteral("策略已启动"), QStringLiteral("模型已执行"),
                                 QStringLiteral("策略已停止")}) {
        const QString message = lastLog(title);
        ASSERT_FALSE(message.isEmpty()) << title.toStdString();
        for (const QString &piece : message.split(QStringLiteral(" · "))) {
            const QString shown = piece == QStringLiteral("均线") ? QString() : desktopTextForLanguage(piece, QStringLiteral("en"));
            EXPECT_FALSE(shown.contains(ideograph)) << title.toStdString() << ": " << shown.toStdString();
        }
    }

    // A restart with a new executor takes over the journal's position and
    // never the one opened by hand.
    const QString byHand = openByHand(1, QStringLiteral("5"));
    executor = std::make_unique<QuantLiveExecution>(*positions, product, *logs, engine.call());
    start();
    ASSERT_TRUE(executor->running()) << lastLog(QStringLiteral("策略启动失败")).toStdString();
    EXPECT_EQ(executor->ownedOrders(), QSet<QString>{opened});
    EXPECT_FALSE(executor->ownedOrders().contains(byHand));
    // A second entry signal is skipped: the run already holds its position.
    engine.decisions.append(intent(QStringLiteral("entry"), QStringLiteral("entry")));
    const qsizetype creates = callsOf(QStringLiteral("order/create-order")).size();
    toNextClose();
    ASSERT_EQ(drive(executor->poll()), QString());
    settlePolls();
    EXPECT_EQ(callsOf(QStringLiteral("order/create-order")).size(), creates);
    EXPECT_EQ(lastLog(QStringLiteral("跳过开仓")), QStringLiteral("本策略已有持仓"));
    // The decision carried the owned long.
    const JsonArray sides = engine.decisionsSent().last().value(u"positions").toArray();
    ASSERT_EQ(sides.size(), 2);
    EXPECT_EQ(sides.at(0).toObject().value(u"entry_node"), JsonValue(QStringLiteral("entry")));
}

// A monitor that goes away disposes its executor and then its log: the
// session's release, answered later, must write nothing to that log.
TEST_F(QuantLiveExecutionBackendTest, ARunDisposedWhileItsSessionIsReleasedWritesNothingMore)
{
    clock.advanceBy(std::chrono::milliseconds(60000 - clock.nowMs() % 60000 + 2000));
    start();
    ASSERT_TRUE(executor->running()) << lastLog(QStringLiteral("策略启动失败")).toStdString();
    QTimer gate;
    gate.setSingleShot(true);
    engine.closeGate = &gate;
    executor.reset();
    ASSERT_EQ(engine.methods().last(), QStringLiteral("signals.close"));
    const qsizetype written = logs->logs().size();
    gate.start(0);
    // The answer resumes the stop in the same turn: once it is counted,
    // the stop has run to its end.
    ASSERT_TRUE(test::waitUntil([&] { return engine.gatedCloses == 1; }));
    EXPECT_EQ(logs->logs().size(), written) << logs->logs().back().title.toStdString();
}

TEST_F(QuantLiveExecutionBackendTest, AFeedRunHandsTheChartEveryWarmUpBatchWithItsAnswer)
{
    // A quotes source besides the bars: the feed drives the run.
    CompositionNodeEditing::add(*composition, QStringLiteral("quotes")).text();
    ASSERT_EQ(CompositionIssues::issues(*composition), QStringList());
    engine.chart = JsonObject{
        {QStringLiteral("chart_columns"),
         JsonArray{JsonObject{{QStringLiteral("node"), QStringLiteral("rsi1")}, {QStringLiteral("port"), QStringLiteral("value")},
                              {QStringLiteral("kind"), QStringLiteral("rsi")}}}},
        {QStringLiteral("chart_sample"), JsonObject{{QStringLiteral("values"), JsonArray{QStringLiteral("50")}}}}};
    clock.advanceBy(std::chrono::milliseconds(60000 - clock.nowMs() % 60000 + 2000));
    start();
    ASSERT_TRUE(executor->running()) << lastLog(QStringLiteral("策略启动失败")).toStdString();
    ASSERT_TRUE(executor->feedMode());
    EXPECT_GE(engine.methods().count(QStringLiteral("signals.advance_multi")), 2);
    const QuantLiveChart &chart = executor->chart();
    ASSERT_EQ(chart.sources().size(), 2);
    const QString bars = chart.sources().at(0).datasetId;
    EXPECT_FALSE(chart.sources().at(0).quote());
    EXPECT_EQ(chart.candleCount(bars), executor->processedCount());
    // Each batch held one bar, the last event of its stream: each candle
    // has its answer's newest values.
    const std::vector<qint64> times = chart.sampleTimes(bars);
    ASSERT_EQ(qsizetype(times.size()), executor->processedCount());
    EXPECT_EQ(chart.sample(bars, times.front())->map(), (NativeStudyValues{{QStringLiteral("rsi1.value"), 50}}));
    EXPECT_EQ(times.back(), *executor->lastBarAt() - 60000) << "candles stand at their open times";
}

TEST_F(QuantLiveExecutionBackendTest, AStartThatCannotTradeIsRefusedAndStoppedWithItsReason)
{
    struct Case {
        QString name;
        std::function<void()> prepare;
        QString error;
        bool sessionClosed = false;
    };
    const Case cases[] = {
        {QStringLiteral("product"), [&] { product.selected = QStringLiteral("GBPUSD"); },
         QStringLiteral("Bad state: 模型指定的产品与当前选择不一致，未启动策略")},
        {QStringLiteral("one closed bar"),
         [&] {
             product.selected = QStringLiteral("EURUSD");
             script(QStringLiteral("market/kline-list"), [](const test::BrokerCall &, const Forward &forward) {
                 JsonObject envelope = Json::parse(forward().body).asObject();
                 const JsonArray bars = envelope.value(u"data").toArray();
                 envelope.insert(QStringLiteral("data"), JsonArray{bars.at(bars.size() - 2)});
                 return BackendResponse::json(envelope);
             });
         },
         QStringLiteral("Bad state: 可用已收盘行情不足，未启动交易"), true},
        {QStringLiteral("not tradable"),
         [&] {
             scripts.remove(QStringLiteral("market/kline-list"));
             product.tradable = false;
         },
         QStringLiteral("Bad state: 请先选择可交易的账户、模型和产品，并完成账户读取")},
        {QStringLiteral("profile"),
         [&] {
             product.tradable = true;
             engine.profile = QStringLiteral("tavrin.indicators/1");
         },
         QStringLiteral("Bad state: 原生引擎尚不支持当前图表指标计算版本，请更新客户端"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        c.prepare();
        const qsizetype closes = engine.methods().count(QStringLiteral("signals.close"));
        start();
        EXPECT_FALSE(executor->running());
        EXPECT_FALSE(executor->starting());
        EXPECT_EQ(executor->status(), QStringLiteral("已停止"));
        EXPECT_EQ(lastLog(QStringLiteral("策略启动失败")), c.error);
        EXPECT_EQ(engine.methods().count(QStringLiteral("signals.close")) - closes, c.sessionClosed ? 1 : 0);
    }
    EXPECT_TRUE(callsOf(QStringLiteral("order/create-order")).isEmpty());
}

TEST_F(QuantLiveExecutionBackendTest, AJournalWhosePendingQuantityIsNoDecimalStopsTheStartWithTheReadersText)
{
    // The account's journal, its pending intent's quantity edited by hand.
    const QuantLiveRecovery::Run scope = recoveryRun();
    JsonObject pending = test::livePending(QStringLiteral("entry"));
    pending.insert(QStringLiteral("quantity"), QStringLiteral("one"));
    const QByteArray text = Json::compact(JsonObject{{QStringLiteral("version"), 1},
                                                     {QStringLiteral("wallet"), scope.wallet},
                                                     {QStringLiteral("coin"), scope.coin},
                                                     {QStringLiteral("owned"), JsonObject{}},
                                                     {QStringLiteral("events"), JsonArray{}},
                                                     {QStringLiteral("pending"), pending}});
    QFile file(positions->journalStore().file(scope.wallet, scope.coin));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    start();
    // The user reads the decimal parser's own text under "策略启动失败"; the
    // run stops before the engine session opens and sends nothing.
    EXPECT_FALSE(executor->running());
    EXPECT_EQ(executor->status(), QStringLiteral("已停止"));
    const QString decimalFailure = test::failureOf([] { Decimal::parse(u"one"); });
    ASSERT_TRUE(decimalFailure.startsWith(QStringLiteral("FormatException: ")));
    EXPECT_EQ(lastLog(QStringLiteral("策略启动失败")), decimalFailure);
    EXPECT_FALSE(engine.methods().contains(QStringLiteral("signals.open")));
    EXPECT_TRUE(callsOf(QStringLiteral("order/create-order")).isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text); // nothing is repaired
}

TEST_F(QuantLiveExecutionBackendTest, TwoNewBarsOrALateBarStopTheRunWithoutTrading)
{
    // The back end's candles, shown only up to an open time the test moves.
    qint64 visibleUntil = std::numeric_limits<qint64>::max();
    script(QStringLiteral("market/kline-list"), [&visibleUntil](const test::BrokerCall &, const Forward &forward) {
        JsonObject envelope = Json::parse(forward().body).asObject();
        JsonArray shown;
        for (const JsonValue &bar : envelope.value(u"data").toArray()) {
            if (bar.toObject().value(u"time").asNumber().toInt64().value_or(0) <= visibleUntil)
                shown.append(bar);
        }
        envelope.insert(QStringLiteral("data"), shown);
        return BackendResponse::json(envelope);
    });
    struct Case {
        QString name;
        qint64 newBars;  // bars shown after the last processed one
        qint64 ageMs;    // how long ago the newest shown bar closed
        bool stops;
    };
    const Case cases[] = {
        {QStringLiteral("two bars"), 2, 5000, true},
        {QStringLiteral("21 s late"), 1, 21000, true},
        {QStringLiteral("20.5 s late"), 1, 20500, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        visibleUntil = std::numeric_limits<qint64>::max();
        clock.advanceBy(std::chrono::milliseconds(60000 - clock.nowMs() % 60000 + 2000));
        start();
        ASSERT_TRUE(executor->running());
        const qint64 last = *executor->lastBarAt();
        visibleUntil = last;
        // Time moves on; the polls see nothing new.
        const qint64 newestClose = last + 60000 * (c.newBars + 1);
        advanceTo(newestClose + c.ageMs);
        ASSERT_TRUE(executor->running());
        const qsizetype decisions = engine.decisionsSent().size();
        visibleUntil = last + 60000 * c.newBars;
        test::runTask(executor->poll());
        settlePolls();
        if (c.stops) {
            EXPECT_EQ(lastLog(QStringLiteral("策略执行停止")),
                      QStringLiteral("Bad state: 行情中断或收盘数据过期，策略已停止；不会补下历史订单"));
            EXPECT_TRUE(test::waitUntil([&] { return executor->status() == u"已停止"; }));
            EXPECT_EQ(engine.decisionsSent().size(), decisions);
        } else {
            EXPECT_TRUE(executor->running());
            EXPECT_EQ(engine.decisionsSent().size(), decisions + 1);
            EXPECT_EQ(*executor->lastBarAt(), last + 60000);
            EXPECT_EQ(drive(executor->stop()), QString());
        }
    }
    EXPECT_TRUE(callsOf(QStringLiteral("order/create-order")).isEmpty());
}

TEST_F(QuantLiveExecutionBackendTest, ASwitchOfProductOrAnEditOfTheModelStopsTheRun)
{
    start();
    ASSERT_TRUE(executor->running());
    // Starting again while running changes nothing.
    const qint64 generation = executor->runGeneration();
    start();
    EXPECT_EQ(executor->runGeneration(), generation);

    product.selected = QStringLiteral("GBPUSD");
    product.changed();
    ASSERT_TRUE(test::waitUntil([&] { return executor->status() == u"已停止" && !engine.calls.isEmpty()
                                             && engine.methods().last() == u"signals.close"; }));
    product.selected = QStringLiteral("EURUSD");
    start();
    ASSERT_TRUE(executor->running());
    CompositionContextConfiguration::configure(*composition, QStringLiteral("timeframe"), QStringLiteral("5m"));
    ASSERT_TRUE(test::waitUntil([&] { return executor->status() == u"已停止"; }));
    EXPECT_FALSE(executor->running());
    // A stop of a stopped run logs nothing more.
    const qsizetype lines = logs->logs().size();
    EXPECT_EQ(drive(executor->stop()), QString());
    EXPECT_EQ(logs->logs().size(), lines);
}

TEST_F(QuantLiveExecutionBackendTest, OnTheBundledEngineAPlainRunEntersAtTheNextCloseWithItsProtectionVerified)
{
    enterAtEveryClose();
    useBundledEngine();
    clock.advanceBy(std::chrono::milliseconds(60000 - clock.nowMs() % 60000 + 2000));
    start();
    ASSERT_TRUE(executor->running()) << lastLog(QStringLiteral("策略启动失败")).toStdString();
    ASSERT_EQ(bundled.methods(), (QStringList{QStringLiteral("signals.open"), QStringLiteral("signals.advance")}));
    EXPECT_EQ(*executor->handle(), bundled.answers().at(0).value(u"handle").toString());
    EXPECT_EQ(bundled.answers().at(0).value(u"indicator_profile"), JsonValue(QStringLiteral("tavrin.indicators/2")));
    // Warm-up: no intent; the chart's two EMA columns with a sample per bar.
    const JsonObject warmed = bundled.answers().at(1);
    EXPECT_TRUE(warmed.value(u"intents").toArray().isEmpty());
    const JsonArray columns = warmed.value(u"chart_columns").toArray();
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns.at(0).toObject().value(u"node"), JsonValue(QStringLiteral("fast")));
    EXPECT_EQ(warmed.value(u"chart_samples").toArray().size(), executor->processedCount());
    EXPECT_TRUE(callsOf(QStringLiteral("order/create-order")).isEmpty());

    // The next close: the engine's entry is sized, sent once as a market
    // order, and its protection is set from the fill and read back.
    toNextClose();
    ASSERT_EQ(drive(executor->poll()), QString());
    settlePolls();
    ASSERT_EQ(executor->ownedOrders().size(), 1) << lastLog(QStringLiteral("策略执行停止")).toStdString();
    const JsonArray intents = bundled.answers().last().value(u"intents").toArray();
    ASSERT_EQ(intents.size(), 1);
    EXPECT_EQ(intents.at(0).toObject().value(u"node"), JsonValue(QStringLiteral("entry")));
    EXPECT_EQ(callsOf(QStringLiteral("order/create-order")).size(), 1);
    const QString opened = *executor->ownedOrders().begin();
    std::optional<OrderItemDTO> held;
    for (const OrderItemDTO &position : heldEurusd()) {
        if (position.orderId == opened)
            held = position;
    }
    ASSERT_TRUE(held && held->stopLose && held->stopProfit && held->price);
    const Decimal fill = held->price->decimal();
    EXPECT_LT(held->stopLose->decimal(), fill);
    EXPECT_GT(held->stopProfit->decimal(), fill);
    EXPECT_EQ(lastLog(QStringLiteral("服务端止损止盈已核验")),
              QStringLiteral("EURUSD · ") + opened + QStringLiteral(" · 止损 ") + held->stopLose->decimal().toString()
                  + QStringLiteral(" · 止盈 ") + held->stopProfit->decimal().toString());
    EXPECT_EQ(executor->confirmedCount(), 1);

    // The close after: the entry fires again and is skipped, the run holding
    // its position.
    toNextClose();
    ASSERT_EQ(drive(executor->poll()), QString());
    settlePolls();
    EXPECT_EQ(callsOf(QStringLiteral("order/create-order")).size(), 1);
    EXPECT_EQ(lastLog(QStringLiteral("跳过开仓")), QStringLiteral("本策略已有持仓"));
    const JsonArray sides = bundled.params().last().value(u"positions").toArray();
    ASSERT_EQ(sides.size(), 2);
    EXPECT_EQ(sides.at(0).toObject().value(u"entry_node"), JsonValue(QStringLiteral("entry")));

    ASSERT_EQ(drive(executor->stop()), QString());
    EXPECT_EQ(bundled.methods().last(), QStringLiteral("signals.close"));
    EXPECT_EQ(lastLog(QStringLiteral("策略已停止")), QStringLiteral("已停止新信号和新下单；现有持仓保留"));
}

// The bundled engine's answer to one call, through the executor's own call
// function, outside any run.
JsonObject engineAnswer(test::BundledEngine &engine, const char *method, const JsonObject &params)
{
    return test::runTask(engine.call()(QString::fromLatin1(method), params));
}

// A backtest of the frozen bars in the bundled engine: its report.
JsonObject backtest(test::BundledEngine &engine, const JsonObject &request, const QString &csv)
{
    const JsonValue run = engineAnswer(engine, "backtest.open", JsonObject{{QStringLiteral("request"), request}})
                              .value(u"run");
    engineAnswer(engine, "backtest.append", JsonObject{{QStringLiteral("run"), run}, {QStringLiteral("csv"), csv}});
    engineAnswer(engine, "backtest.start", JsonObject{{QStringLiteral("run"), run}});
    EXPECT_TRUE(test::waitUntil([&] {
        return engineAnswer(engine, "backtest.poll", JsonObject{{QStringLiteral("run"), run}}).value(u"state")
               == JsonValue(QStringLiteral("completed"));
    }));
    QByteArray text;
    JsonValue offset(QStringLiteral("0"));
    while (!offset.isNull()) {
        const JsonObject page = engineAnswer(
            engine, "backtest.page", JsonObject{{QStringLiteral("run"), run}, {QStringLiteral("offset"), offset}});
        text += page.value(u"text").toString().toUtf8();
        offset = page.value(u"next_offset");
    }
    return Json::parse(text).asObject();
}

// A run on the bundled engine over the back end's own bars: after the
// warm-up, every close's intents are the actions a backtest of the same
// bars fires at that close, and the values of the chart's columns come
// with them.
TEST_F(QuantLiveExecutionBackendTest, OnTheBundledEngineEveryCloseDecidesAsTheBacktestOfTheBackEndsBars)
{
    CompositionParameterEditing::editParameter(*composition, CompositionParameterId(QStringLiteral("fast_period")), QStringLiteral("value"),
                                               QStringLiteral("2"));
    CompositionParameterEditing::editParameter(*composition, CompositionParameterId(QStringLiteral("slow_period")), QStringLiteral("value"),
                                               QStringLiteral("3"));
    ASSERT_EQ(CompositionIssues::issues(*composition), QStringList());
    useBundledEngine();
    clock.advanceBy(std::chrono::milliseconds(60000 - clock.nowMs() % 60000 + 2000));
    start();
    ASSERT_TRUE(executor->running()) << lastLog(QStringLiteral("策略启动失败")).toStdString();
    for (int close = 0; close < 12 && executor->running(); ++close) {
        toNextClose();
        ASSERT_EQ(drive(executor->poll()), QString());
        settlePolls();
    }
    ASSERT_TRUE(executor->running()) << lastLog(QStringLiteral("策略执行停止")).toStdString();

    // What the engine was given and what it answered at each close.
    QString csv = QStringLiteral("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n");
    qint64 warmedUpTo = 0;
    QStringList signalled;
    for (qsizetype call = 0; call < bundled.methods().size(); ++call) {
        if (bundled.methods().at(call) != u"signals.advance")
            continue;
        const JsonObject params = bundled.params().at(call);
        for (const JsonValue &value : params.value(u"bars").toArray()) {
            const JsonObject bar = value.toObject();
            const qint64 closeMs = bar.value(u"time_ns").toString().toLongLong() / 1000000;
            const auto utc = [](qint64 ms) {
                return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
            };
            csv += QStringLiteral("EURUSD,1m,") + utc(closeMs - 60000) + u',' + utc(closeMs);
            for (const char16_t *key : {u"open", u"high", u"low", u"close", u"volume"})
                csv += u',' + bar.value(QStringView(key)).toString();
            csv += QStringLiteral(",true\n");
            if (!params.value(u"decision").toBool())
                warmedUpTo = bar.value(u"time_ns").toString().toLongLong();
        }
        const JsonObject answer = bundled.answers().at(call);
        const JsonArray columns = answer.value(u"chart_columns").toArray();
        EXPECT_EQ(answer.value(u"chart_sample").toObject().value(u"values").toArray().size(), columns.size());
        for (const JsonValue &intent : answer.value(u"intents").toArray())
            signalled.append(intent.toObject().value(u"time_ns").toString() + u' '
                             + intent.toObject().value(u"node").toString());
    }
    ASSERT_GT(warmedUpTo, 0);
    const JsonObject report = backtest(bundled, CompositionRunCompiler::freeze(*composition), csv);
    QStringList decided;
    for (const JsonValue &value : report.value(u"decisions").toArray()) {
        const JsonObject decision = value.toObject();
        const QString node = decision.value(u"node").toString();
        if (!node.startsWith(u"protect.") && decision.value(u"timestamp_ns").toString().toLongLong() > warmedUpTo)
            decided.append(decision.value(u"timestamp_ns").toString() + u' ' + node);
    }
    EXPECT_GE(decided.size(), 2);
    EXPECT_EQ(signalled, decided);
    ASSERT_EQ(drive(executor->stop()), QString());
}

// A fed run whose model averages the quotes themselves (a period counts
// quote samples): every quote is a step of the engine's session, and the
// chart's quote source holds the engine's average of the last two quotes at
// each quote, however many quotes the run has taken.
TEST_F(QuantLiveExecutionBackendTest, OnTheBundledEngineAFedRunsQuoteAverageFollowsEveryQuote)
{
    const QString quotes = CompositionNodeEditing::add(*composition, QStringLiteral("quotes")).text();
    const QString average = CompositionNodeEditing::add(*composition, QStringLiteral("sma")).text();
    CompositionNodeEditing::updateNode(*composition, CompositionNodeId(average), QStringLiteral("period"),
                                       QStringLiteral("2"));
    ASSERT_EQ(CompositionWireEditing::connect(*composition, CompositionNodeId(quotes),
                                              CompositionPortId(QStringLiteral("close")), CompositionNodeId(average),
                                              CompositionPortId(QStringLiteral("price"))),
              std::nullopt);
    ASSERT_EQ(CompositionIssues::issues(*composition), QStringList());
    ASSERT_NO_FATAL_FAILURE(startFedOnBundledEngine());
    const std::optional<QuantLiveSource> source = executor->chart().source(QStringLiteral("EURUSD"), QStringLiteral("rt"));
    ASSERT_TRUE(source);

    // Asks in ten-thousandths above 1.1: the quote's close is its ask.
    const int asks[] = {1, 3, 6, 10, 9, 4, 4, 12, 2, 7, 15, 11};
    qint64 expected = executor->processedCount();
    for (const int ask : asks) {
        clock.advanceBy(1s);
        quote(QByteArray("1.1" + QByteArray::number(ask).rightJustified(3, '0')).constData(), "1.1000");
        ++expected;
        ASSERT_TRUE(advanceUntil([&] { return executor->processedCount() == expected && !executor->inFlight(); }));
    }
    const std::vector<JsonObject> &columns = executor->chart().columns();
    const auto column = std::find_if(columns.begin(), columns.end(),
                                     [&](const JsonObject &c) { return c.value(u"node").toString() == average; });
    ASSERT_NE(column, columns.end());
    const size_t index = size_t(column - columns.begin());
    const std::vector<qint64> times = executor->chart().sampleTimes(source->datasetId);
    ASSERT_EQ(times.size(), std::size(asks));
    for (size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(i);
        const QuantLiveChart::Sample *sample = executor->chart().sample(source->datasetId, times[i]);
        ASSERT_TRUE(sample);
        ASSERT_GT(sample->values.size(), index);
        if (i == 0) {
            EXPECT_FALSE(sample->values[index]); // one quote: no average yet
            continue;
        }
        ASSERT_TRUE(sample->values[index]);
        EXPECT_NEAR(*sample->values[index], 1.1 + (asks[i - 1] + asks[i]) / 20000.0, 1e-12);
    }
    EXPECT_TRUE(callsOf(QStringLiteral("order/create-order")).isEmpty());
    ASSERT_EQ(drive(executor->stop()), QString());
    EXPECT_EQ(bundled.methods().last(), QStringLiteral("signals.close"));
}

TEST_F(QuantLiveExecutionBackendTest, OnTheBundledEngineAFedRunEntersAndLaterExitsWithJournalRecordsAndLogAgreeing)
{
    // An ask above 1.2 enters, one below 1.0 exits; quotes between keep the
    // feed alive and decide nothing.
    test::LiveRunScene::decideByQuote(*composition, QStringLiteral("1.2"), QStringLiteral("1.0"));
    ASSERT_EQ(CompositionIssues::issues(*composition), QStringList());
    ASSERT_NO_FATAL_FAILURE(startFedOnBundledEngine());
    // Time moves on a step a turn, with a quote that decides nothing every
    // 500 ms, as a live feed keeps coming while orders are confirmed.
    qint64 quotedAt = clock.nowMs();
    const auto feedUntil = [&](const std::function<bool()> &condition, std::chrono::milliseconds step = 10ms) {
        return test::waitUntil([&] {
            if (condition())
                return true;
            clock.advanceBy(step);
            if (clock.nowMs() - quotedAt >= 500) {
                quotedAt = clock.nowMs();
                quote("1.0852", "1.0850");
            }
            return false;
        });
    };
    const auto quietFor = [&](qint64 ms) {
        const qint64 until = clock.nowMs() + ms;
        ASSERT_TRUE(feedUntil([&] { return clock.nowMs() >= until && !executor->inFlight(); }, 100ms));
    };
    quietFor(2000);
    EXPECT_TRUE(callsOf(QStringLiteral("order/create-order")).isEmpty());

    // The entry: sent once, its protection set from the fill and read back;
    // journal, records and log agree.
    clock.advanceBy(100ms);
    quote("1.2500", "1.2498");
    ASSERT_TRUE(feedUntil([&] { return executor->ownedOrders().size() == 1 && !executor->inFlight(); }))
        << lastLog(QStringLiteral("策略执行停止")).toStdString();
    const QString opened = *executor->ownedOrders().begin();
    std::optional<OrderItemDTO> held;
    for (const OrderItemDTO &position : heldEurusd()) {
        if (position.orderId == opened)
            held = position;
    }
    ASSERT_TRUE(held && held->stopLose && held->stopProfit);
    EXPECT_EQ(callsOf(QStringLiteral("order/create-order")).size(), 1);
    const QString stop = held->stopLose->decimal().toString();
    const QString take = held->stopProfit->decimal().toString();
    QuantLiveJournal j = journal();
    EXPECT_FALSE(j.pending);
    EXPECT_EQ(test::storedOwned(j.owned, opened).value(u"node"), JsonValue(QStringLiteral("entry")));
    EXPECT_EQ(test::storedOwned(j.owned, opened).value(u"protection"),
              JsonValue(JsonObject{{QStringLiteral("stop"), stop},
                                   {QStringLiteral("take"), take},
                                   {QStringLiteral("state"), QStringLiteral("confirmed")}}));
    ASSERT_FALSE(positions->records.isEmpty());
    EXPECT_EQ(positions->records.first().state, QStringLiteral("holding"));
    EXPECT_EQ(lastLog(QStringLiteral("服务端止损止盈已核验")), QStringLiteral("EURUSD · ") + opened
                                                                  + QStringLiteral(" · 止损 ") + stop
                                                                  + QStringLiteral(" · 止盈 ") + take);

    // Held while the quotes decide nothing, then closed once by a later
    // quote below 1.0; the journal and records show it gone.
    quietFor(2000);
    EXPECT_EQ(executor->ownedOrders(), QSet<QString>{opened});
    EXPECT_TRUE(callsOf(QStringLiteral("order/close-order")).isEmpty());
    clock.advanceBy(100ms);
    quote("0.9500", "0.9498");
    ASSERT_TRUE(feedUntil([&] { return executor->ownedOrders().isEmpty() && !executor->inFlight(); }))
        << lastLog(QStringLiteral("策略执行停止")).toStdString();
    EXPECT_EQ(callsOf(QStringLiteral("order/close-order")).size(), 1);
    EXPECT_EQ(callsOf(QStringLiteral("order/create-order")).size(), 1);
    EXPECT_TRUE(lastLog(QStringLiteral("策略平仓已确认")).contains(opened));
    j = journal();
    EXPECT_FALSE(j.pending);
    EXPECT_FALSE(j.owned.contains(OrderId(opened)));
    EXPECT_EQ(positions->records.first().state, QStringLiteral("closed"));
    for (const OrderItemDTO &position : heldEurusd())
        EXPECT_NE(position.orderId, opened);
    EXPECT_EQ(executor->confirmedCount(), 2);

    // On past the next close: the feed's polls bring the new bar while the
    // quotes keep coming, and the run goes on without trading.
    quietFor(60000 - clock.nowMs() % 60000 + 4000);
    EXPECT_TRUE(executor->running()) << lastLog(QStringLiteral("策略执行停止")).toStdString();
    EXPECT_EQ(callsOf(QStringLiteral("order/create-order")).size(), 1);

    ASSERT_EQ(drive(executor->stop()), QString());
    EXPECT_EQ(lastLog(QStringLiteral("策略已停止")), QStringLiteral("已停止新信号和新下单；现有持仓保留"));
}

TEST_F(QuantLiveExecutionBackendTest, AFedRunWhoseQuotesStopIsStoppedByItsPollWithoutTrading)
{
    // A poll that fails before its first wait ends at once: the poll step
    // must not wait for an operation that never stayed in flight.
    test::LiveRunScene::decideByQuote(*composition, QStringLiteral("1.2"), QStringLiteral("1.0"));
    ASSERT_NO_FATAL_FAILURE(startFedOnBundledEngine());
    for (int step = 0; step < 120 && executor->running(); ++step) {
        clock.advanceBy(500ms);
        ASSERT_TRUE(advanceUntil([&] { return !executor->inFlight(); }));
    }
    EXPECT_FALSE(executor->running());
    EXPECT_EQ(lastLog(QStringLiteral("策略执行停止")), QStringLiteral("Bad state: EURUSD 实时报价中断，策略已停止"));
    EXPECT_TRUE(callsOf(QStringLiteral("order/create-order")).isEmpty());
}

TEST_F(QuantLiveExecutionBackendTest, OnTheBundledEngineAFedRunDrainsEveryQuoteBatchAndOverflowsPast256Waiting)
{
    addQuotes();
    ASSERT_NO_FATAL_FAILURE(startFedOnBundledEngine());
    const qint64 warmed = executor->processedCount();
    EXPECT_GE(warmed, 2);
    EXPECT_EQ(bundled.methods().count(QStringLiteral("signals.advance_multi")), warmed);

    // Each quote is a batch (the bus delivers it from the event loop),
    // drained at once: one decision step each.
    qint64 expected = warmed;
    for (const char *ask : {"1.1001", "1.1002", "1.1003"}) {
        clock.advanceBy(100ms);
        quote(ask, "1.1000");
        ++expected;
        ASSERT_TRUE(advanceUntil([&] { return executor->processedCount() == expected && !executor->inFlight(); }));
    }
    EXPECT_EQ(executor->processedCount(), warmed + 3);
    EXPECT_EQ(executor->backlogSize(), 0);
    const JsonObject last = bundled.params().last();
    EXPECT_TRUE(last.value(u"decision").toBool());
    EXPECT_EQ(last.value(u"events").toArray().at(0).toObject().value(u"values").toObject().value(u"ask"),
              JsonValue(QStringLiteral("1.1003")));
    EXPECT_EQ(bundled.answers().last().value(u"bars").toString().toLongLong(), warmed + 3);

    // While a drain waits for the engine, batches wait: 256 of them are
    // kept, the next stops the run without trading.
    bundled.hold(QStringLiteral("signals.advance_multi"));
    clock.advanceBy(100ms);
    quote("1.1004", "1.1000");
    ASSERT_TRUE(advanceUntil([&] { return bundled.waiting() == 1; }));
    for (int i = 0; i < QuantLiveExecution::maximumBacklog; ++i) {
        clock.advanceBy(1ms);
        quote("1.1005", "1.1000");
    }
    ASSERT_TRUE(test::waitUntil([&] { return executor->backlogSize() == QuantLiveExecution::maximumBacklog; }));
    EXPECT_TRUE(executor->running());
    clock.advanceBy(1ms);
    quote("1.1006", "1.1000");
    ASSERT_TRUE(test::waitUntil([&] { return !executor->running(); }));
    EXPECT_EQ(lastLog(QStringLiteral("策略执行停止")), QStringLiteral("Bad state: 实时行情处理积压，策略已停止"));
    bundled.release();
    // The stop waited for the held drain, which ended at its next check;
    // then the session was released.
    ASSERT_TRUE(test::waitUntil([&] { return bundled.methods().last() == u"signals.close"; }));
    EXPECT_EQ(executor->status(), QStringLiteral("已停止"));
    EXPECT_FALSE(executor->inFlight());
    EXPECT_EQ(executor->processedCount(), warmed + 3);
    EXPECT_TRUE(callsOf(QStringLiteral("order/create-order")).isEmpty());
}

} // namespace
} // namespace tavrin
