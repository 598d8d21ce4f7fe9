// A live Python run on the host: the real worker and SDK under python3, fed
// bar records one at a time through the run's live session.

#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>


namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Finds the asset relative to the test data folder. The path is tidied as text only, so a missing
// file shows up later, when python3 or the worker needs it.
QString hostAsset(const QString &relative)
{
    return QDir::cleanPath(test::dataPath(u"../../assets/quant_host/"_s + relative));
}

// One closed one-minute bar of the run, as the live runner builds it.
JsonObject barRecord(int minute, const QString &close, bool warmup)
{
    // Minute 0 opens at 2026-01-01T00:00:00Z and closes at 00:01:00; minute 3 runs from 00:03 to
    // 00:04. Callers count minutes upwards so that the bars arrive in time order.
    const QDateTime open = QDateTime::fromSecsSinceEpoch(1767225600 + qint64(minute) * 60, Qt::UTC);
    return JsonObject{{u"instrument_id"_s, "EURUSD"},
                      {u"timeframe"_s, "1m"},
                      {u"open_time"_s, open.toString(Qt::ISODate)},
                      {u"close_time"_s, open.addSecs(60).toString(Qt::ISODate)},
                      {u"open"_s, close},
                      {u"high"_s, close},
                      {u"low"_s, close},
                      {u"close"_s, close},
                      {u"volume"_s, "10"},
                      {u"is_closed"_s, true},
                      {u"is_warmup"_s, warmup}};
}

// Holds one live run and what it reports. launch registers a plan and returns the session; a test
// then delivers bars and reads the journal through logged, count and group. The plan's callbacks
// write into events and output through this object, and those members are destroyed before the
// runtime, so each test ends its run with stop or cleanup before it returns.
class QuantPythonLiveTest : public ::testing::Test {
protected:
    // Launches the strategy class `Live` of the source as a live run.
    std::shared_ptr<QuantLiveRunSession> launch(const QString &source, int callbackTimeoutMs = 10000)
    {
        QuantPythonPlan plan;
        plan.runId = u"livepy:1"_s;
        plan.mode = u"live"_s;
        plan.python = u"/usr/bin/python3"_s;
        plan.worker = hostAsset(u"worker/tavrin_worker.py"_s);
        plan.sdkRoot = hostAsset(u"sdk/src"_s);
        plan.runDirectory = folder.filePath(u"runs/livepy"_s);
        plan.source = source.toUtf8();
        plan.className = u"Live"_s;
        plan.instrument = JsonObject{{u"instrument_id"_s, "EURUSD"}, {u"quote_currency"_s, "USD"}, {u"price_step"_s, "0.00001"},
                                     {u"quantity_step"_s, "1"}, {u"minimum_quantity"_s, "1"}, {u"minimum_notional"_s, "0"},
                                     {u"money_step"_s, "0.00000001"}, {u"timezone"_s, "UTC"},
                                     {u"calendar_id"_s, "broker-closed-bars:1"}};
        plan.timeframe = u"1m"_s;
        plan.startTime = QDateTime::fromSecsSinceEpoch(1767225600, Qt::UTC);
        const JsonObject assets = quantHostAssets();
        // Only these four host assets go into the plan, under the same names they have in the full
        // set.
        for (const QStringView name : {u"schema", u"methods", u"python-api", u"policy"})
            plan.assets.insert(name.toString(), assets.value(name));
        plan.callbackTimeoutMs = callbackTimeoutMs;
        plan.capabilities = {u"history.read"_s, u"account.read"_s, u"orders.write"_s, u"indicators.read"_s, u"plots.write"_s};
        plan.record = JsonObject{{u"schema_version"_s, 1},       {u"run_id"_s, plan.runId},
                                 {u"strategy_id"_s, "s1"},       {u"source_sha256"_s, QString(64, u'0')},
                                 {u"parameters_sha256"_s, QString(64, u'0')}, {u"binding_id"_s, "bundle:test"},
                                 {u"dataset_id"_s, "trading-api:bound"}, {u"model"_s, "trading-api-python/1"},
                                 {u"state"_s, "CREATED"}};
        // Journal messages and printed text arrive by separate callbacks, so a finished delivery
        // doesn't prove that the text it printed is already in output.
        plan.onMessages = [this](const QList<JsonObject> &committed) { events.append(committed); };
        plan.onOutput = [this](const QString &text) { output += text; };
        // The plan has to be registered before the launch, which looks it up by run id; the record
        // passed on must therefore carry the same id as the plan.
        runtime->registerPlan(plan);
        QuantRunSnapshot run;
        run.record = plan.record;
        // The runtime session is kept for stop and cleanup, while the caller gets the live session
        // for delivering bars. They are two handles on the same run.
        running = test::runTask(runtime->launch(run));
        return runtime->session(plan.runId);
    }
    // Reads the strategy's log lines from the journal in the order they were made. A refused log
    // request never reaches the journal, so it is missing here too.
    QStringList logged() const
    {
        QStringList lines;
        for (const JsonObject &event : events) {
            const JsonObject message = event.value(u"message").toObject();
            if (event.value(u"kind") == JsonValue("context.request") && message.value(u"method") == JsonValue("context.log"))
                lines.append(message.value(u"params").toObject().value(u"payload").toObject().value(u"message").toString());
        }
        return lines;
    }
    qsizetype count(const char *method) const
    {
        qsizetype n = 0;
        for (const JsonObject &event : events) {
            if (event.value(u"kind") == JsonValue("context.request")
                && event.value(u"message").toObject().value(u"method") == JsonValue(method))
                ++n;
        }
        return n;
    }
    // The pid in the spawn event doubles as the process group id. Without such an event the result
    // is 0, so the run must have been launched first.
    qint64 group() const
    {
        for (const JsonObject &event : events) {
            if (event.value(u"kind") == JsonValue("runtime.spawned"))
                return event.value(u"pid").asNumber().toInt64().value_or(0);
        }
        return 0;
    }
    // Runs the delivery to its end and returns the failure message, or an empty text if it went
    // through. The task is moved in and can't be used again; exceptions of other types pass on to
    // the test.
    QString failureOf(QCoro::Task<QList<JsonObject>> delivery)
    {
        try {
            test::runTask(std::move(delivery));
        } catch (const TavrinException &failure) {
            return failure.message();
        }
        return {};
    }

    QTemporaryDir folder;
    std::shared_ptr<QuantPythonRuntime> runtime = createQuantPythonRuntime();
    std::shared_ptr<QuantRuntimeSession> running;
    QList<JsonObject> events;
    QString output;
};

// Every bar is plotted, but an order in warm-up is expected to be refused and is caught, so the
// callback goes on. Closes from warm-up are kept, which gives the first live bar a predecessor for
// closes[-2]; at least one bar must come before it. The order id counts closes, so a buy on the
// fourth bar is b4.
const char *liveSource = R"(from decimal import Decimal
from tavrin_trader.hosted import RequestError, Strategy


class Live(Strategy):
    def on_start(self, ctx):
        self.closes = []

    def on_bar(self, ctx, bar):
        self.closes.append(Decimal(bar["close"]))
        ctx.plot("close", bar["close"])
        if ctx.phase == "warmup":
            try:
                ctx.buy("early", "1")
            except RequestError as refused:
                ctx.log("refused " + refused.code)
            return
        account = ctx.account()
        ctx.log("equity " + account["equity"])
        if self.closes[-1] > self.closes[-2]:
            queued = ctx.buy("b%d" % len(self.closes), "2")
            ctx.log("buy " + queued["status"])
)";

TEST_F(QuantPythonLiveTest, WarmsUpBarByBarThenQueuesItsBuyAndPlotsWhileTheAccountIsTheExecutors)
{
    const std::shared_ptr<QuantLiveRunSession> session = launch(QString::fromUtf8(liveSource));
    ASSERT_TRUE(session);
    const JsonObject account{{u"equity"_s, "1000"}, {u"cash"_s, "900"}};
    // Each warm-up bar tries to buy. The delivery must still succeed and return no order, because
    // the strategy catches the refusal itself.
    for (int minute = 0; minute < 3; ++minute) {
        const QList<JsonObject> orders = test::runTask(session->deliver(barRecord(minute, u"1.1"_s, true), account));
        EXPECT_TRUE(orders.isEmpty()) << minute;
    }
    EXPECT_EQ(logged(), (QStringList{u"refused PERMISSION_DENIED"_s, u"refused PERMISSION_DENIED"_s, u"refused PERMISSION_DENIED"_s}));
    // A live bar above the last: the buy comes back to the executor.
    const QList<JsonObject> orders = test::runTask(session->deliver(barRecord(3, u"1.2"_s, false), account));
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.at(0).value(u"side"), JsonValue("buy"));
    EXPECT_EQ(orders.at(0).value(u"quantity"), JsonValue("2"));
    EXPECT_EQ(orders.at(0).value(u"kind"), JsonValue("market"));
    // The first three lines are the warm-up refusals. After them the equity line precedes the buy
    // line, and its value is the one handed over with this delivery.
    EXPECT_EQ(logged().mid(3), (QStringList{u"equity 1000"_s, u"buy queued"_s}));
    // One below: nothing to trade.
    EXPECT_TRUE(test::runTask(session->deliver(barRecord(4, u"1.15"_s, false), account)).isEmpty());
    // Three warm-up bars and two live ones make five plots: warm-up forbids orders, not charts.
    EXPECT_EQ(count("context.plot"), 5);
    EXPECT_EQ(count("context.submit_order"), 1) << "refused requests are not journalled";

    // Stop ends the run and cleanup waits for what remains; only then may the group be expected to
    // be gone and the session to be withdrawn.
    test::runTask(running->stop());
    test::runTask(running->cleanup());
    EXPECT_TRUE(test::processGroupGone(group()));
    EXPECT_FALSE(runtime->session(u"livepy:1"_s)) << "a stopped run has no session";
}

TEST_F(QuantPythonLiveTest, OrdersTheExecutorCannotCarryOutGetErrorResultsAndNeverComeBack)
{
    // Each attempt is caught on its own, so one refusal doesn't hide the next. The bar is live,
    // which rules out warm-up as the reason. The quantity 1.5 doesn't fit the instrument's step of
    // 1, and 0 lies below its minimum of 1. The limit order and the side "short" are refused as
    // arguments too, while cancelling and protected exits are reported as unsupported.
    const std::shared_ptr<QuantLiveRunSession> session = launch(uR"(from tavrin_trader.hosted import RequestError, Strategy


class Live(Strategy):
    def on_bar(self, ctx, bar):
        tries = (lambda: ctx.submit_order("l", "buy", "1", kind="limit", price="1.1"),
                 lambda: ctx.buy("f", "1.5"),
                 lambda: ctx.buy("z", "0"),
                 lambda: ctx.submit_order("s", "short", "1"),
                 lambda: ctx.cancel_order("o1"),
                 lambda: ctx.exit_protected("g1", "1"))
        for attempt in tries:
            try:
                attempt()
                ctx.log("accepted")
            except RequestError as refused:
                ctx.log(refused.code)
)"_s);
    ASSERT_TRUE(session);
    const QList<JsonObject> orders =
        test::runTask(session->deliver(barRecord(0, u"1.1"_s, false), JsonObject{{u"equity"_s, "1000"}}));
    EXPECT_TRUE(orders.isEmpty());
    EXPECT_EQ(logged(), (QStringList{u"INVALID_ARGUMENT"_s, u"INVALID_ARGUMENT"_s, u"INVALID_ARGUMENT"_s,
                                     u"INVALID_ARGUMENT"_s, u"UNSUPPORTED"_s, u"UNSUPPORTED"_s}));
    EXPECT_EQ(count("context.submit_order") + count("context.cancel_order") + count("context.exit_protected"), 0)
        << "refused requests are not journalled";
    test::runTask(running->stop());
    EXPECT_TRUE(test::processGroupGone(group())) << "a stop reaps the worker";
}

TEST_F(QuantPythonLiveTest, AStrategyLoopingInALiveBarFailsItsDeliveryAndItsGroupIsKilled)
{
    // The loop runs only while the phase is "bar", so the warm-up delivery returns and shows a
    // working worker before the live bar hangs. The 300 ms limit keeps the wait short.
    const std::shared_ptr<QuantLiveRunSession> session = launch(
        u"from tavrin_trader.hosted import Strategy\n\n\nclass Live(Strategy):\n    def on_bar(self, ctx, bar):\n"
        "        while ctx.phase == 'bar':\n            pass\n"_s,
        300);
    ASSERT_TRUE(session);
    const JsonObject account{{u"equity"_s, "1000"}, {u"cash"_s, "900"}};
    EXPECT_TRUE(test::runTask(session->deliver(barRecord(0, u"1.1"_s, true), account)).isEmpty());
    // The message is compared whole, so it must name the limit given to launch.
    EXPECT_EQ(failureOf(session->deliver(barRecord(1, u"1.1"_s, false), account)), u"策略回调超时（300 ms）"_s);
    // The timeout has already ended the run, so cleanup follows without a stop.
    test::runTask(running->cleanup());
    EXPECT_TRUE(test::processGroupGone(group()));
    EXPECT_FALSE(runtime->session(u"livepy:1"_s));
}

TEST_F(QuantPythonLiveTest, AFloodOfChartAndLogRequestsKeepsThePolicysLimitAndCountsWhatItRefused)
{
    // Forty rounds of one plot and one log make 80 requests. They alternate, so the shared limit
    // is used up evenly by both kinds. The closing print isn't one of the counted requests and
    // still gets through after the limit is reached.
    const std::shared_ptr<QuantLiveRunSession> session = launch(uR"(from tavrin_trader.hosted import RequestError, Strategy


class Live(Strategy):
    def on_bar(self, ctx, bar):
        refused = []
        for i in range(40):
            for request in (lambda: ctx.plot("p", str(i)), lambda: ctx.log("line %d" % i)):
                try:
                    request()
                except RequestError as error:
                    refused.append(error.code)
        print("refused %d %s" % (len(refused), sorted(set(refused))))
)"_s);
    ASSERT_TRUE(session);
    const JsonObject account{{u"equity"_s, "1000"}, {u"cash"_s, "900"}};
    EXPECT_TRUE(test::runTask(session->deliver(barRecord(0, u"1.1"_s, false), account)).isEmpty());
    // 50 outputs a callback: 25 plots and 25 lines; the other 30 refused.
    EXPECT_EQ(count("context.plot"), 25);
    EXPECT_EQ(count("context.log"), 25);
    // Printed text comes separately from the delivery's result, so the test waits for the end of
    // the line before comparing all of it.
    ASSERT_TRUE(test::waitUntil([&] { return output.contains(u'\n'); }));
    EXPECT_EQ(output, u"refused 30 ['RESOURCE_LIMIT']\n"_s);
    // Takes the first summary in the journal. Searching before the second delivery ensures that
    // the count belongs to the first callback alone.
    const auto summary = std::find_if(events.begin(), events.end(), [](const JsonObject &event) {
        return event.value(u"kind") == JsonValue("logs.summary");
    });
    ASSERT_NE(summary, events.end());
    EXPECT_EQ(summary->value(u"value").toObject().value(u"dropped_outputs"), JsonValue(30));
    // The next callback has its own 50.
    EXPECT_TRUE(test::runTask(session->deliver(barRecord(1, u"1.1"_s, false), account)).isEmpty());
    // The second flood adds another 25 plots to the first 25. A limit counted over the whole run
    // would have left the number at 25.
    EXPECT_EQ(count("context.plot"), 50);
    test::runTask(running->stop());
}

// The SDK's own live session, for running a strategy outside the host,
// keeps the host's rules: the same strategy asks for the same things.
TEST(QuantPythonLiveSdk, TheRunnersSessionQueuesLiveOrdersAndRefusesWarmUpOnesAsTheHostDoes)
{
    // The path line must come before the strategy source, whose import needs it. With -c, the
    // first extra argument is argv[1], here the SDK folder. The bars carry only a close and the
    // warm-up flag, which is all this strategy needs.
    const QString script = u"import sys\nsys.path.insert(0, sys.argv[1])\n"_s + QString::fromUtf8(liveSource) + uR"(
from tavrin_trader import StrategyRunner
session = StrategyRunner(Live).session({"equity": "1000", "cash": "900"})
bars = [{"close": close, "is_warmup": warm} for close, warm in
        (("1.1", True), ("1.1", True), ("1.1", True), ("1.2", False), ("1.15", False))]
print([session.deliver(bar) for bar in bars])
print([payload["message"] for method, payload in session._runner.client.requests if method == "context.log"])
session.close()
)"_s;
    QProcess python;
    // -I makes Python ignore environment variables and the user's packages, so the SDK can come
    // only from the path given; -B keeps it from writing bytecode into the asset folder.
    python.start(u"/usr/bin/python3"_s, {u"-I"_s, u"-B"_s, u"-c"_s, script, hostAsset(u"sdk/src"_s)});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Compares Python's own printed form, so quotes, spaces and key order matter. The five lists
    // match the five bars: only the fourth, 1.2 after 1.1, returns an order, with the id b4. The
    // second line ends with the fifth bar's equity, as 1.15 is below 1.2 and brings no buy.
    EXPECT_EQ(python.readAllStandardOutput().toStdString(),
              QString(u"[[], [], [], [{'client_order_id': 'b4', 'side': 'buy', 'kind': 'market', 'quantity': '2'}], []]\n"
              "['refused PERMISSION_DENIED', 'refused PERMISSION_DENIED', 'refused PERMISSION_DENIED', 'equity 1000', "
              "'buy queued', 'equity 1000']\n"_s).toStdString());
}

} // namespace
} // namespace tavrin
