/*
 * Runs Python strategies through the cash backtest service from source text to settled run, then
 * checks the result, the journal and what is left of the worker process. A test opens a service on
 * a temporary folder, builds a draft around a strategy class and hands both to runBacktest, which
 * prepares the data, waits for the run to settle and reads the result back only when the run
 * completed. The fixed price series, cash rules and range are shared, so two runs differ only in
 * how the strategy was executed. Services are shut down while their folder still exists.
 */
#include "backtest_fixture.h"

#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/quant/adapters/replay/quant_replay_task.h"
#include "app/quant/persistence/quant_encoding.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>

namespace tavrin::servicetest {
namespace {

using namespace Qt::StringLiterals;

// The batch size goes straight to the Python runtime, so a test can vary how many callbacks travel
// in a message and leave the rest of the service alone.
std::shared_ptr<QuantApplicationService> openPythonService(
    const QString &host, qsizetype callbacksPerMessage = QuantPythonProgram::defaultCallbacksPerMessage)
{
    return QuantApplicationService::create(host, {.assets = quantHostAssets(),
                                                  .runtime = createQuantPythonRuntime(callbacksPerMessage),
                                                  .environments = std::make_shared<FileEnvironmentCheck>()});
}

// The class name must match the class defined in the source. The parameters travel as strings and
// the strategy converts them itself: fast 2 and slow 3, the same window lengths that
// scriptedMovingAverage has written into its code.
QuantStrategyDraft pythonDraft(const QString &className, const QString &source, int callbackTimeoutMs = 10000)
{
    QuantStrategyDraft draft = strategyDraft();
    draft.className = className;
    draft.source = source;
    draft.parameters = JsonObject{{u"fast"_s, "2"}, {u"slow"_s, "3"}};
    draft.callbackTimeoutMs = callbackTimeoutMs;
    return draft;
}

// Amounts are decimal strings. Fees and slippage are non-zero, so comparing two results also
// compares the cost arithmetic, and 500 of cash is enough for the single unit near 100 that the
// moving average holds at a time.
JsonObject waveCash()
{
    return JsonObject{{u"initial_cash"_s, "500"}, {u"buy_fee_rate"_s, "0.002"}, {u"sell_fee_rate"_s, "0.002"},
                      {u"minimum_fee"_s, "0.1"},  {u"slippage_bps"_s, "5"}};
}

// Fifteen flat bars: each close is repeated four times, as in "104 104 104 104", so open, high,
// low and close agree. The wave rises, falls and rises again to make the averages cross several
// times. The closes must stay whole numbers, because the C++ strategy parses them as integers.
QStringList wavePrices()
{
    QStringList prices;
    for (const int close : {100, 102, 104, 103, 101, 99, 98, 100, 103, 106, 108, 105, 102, 101, 104})
        prices.append(QStringList(4, QString::number(close)).join(u' '));
    return prices;
}

// The base second 1767225600 is 2026-01-01T00:00:00Z, so 15 bars end at 00:15:00. The start lies
// one minute after the base and one warm-up bar is asked for. The count must match the number of
// prices supplied, or the range and the data part ways.
JsonObject wholeRange(int bars)
{
    return JsonObject{{u"start"_s, "2026-01-01T00:01:00Z"},
                      {u"end"_s, QDateTime::fromSecsSinceEpoch(1767225600 + qint64(bars) * 60, Qt::UTC).toString(Qt::ISODate)},
                      {u"warmup_bars"_s, 1}};
}

// The state stays empty unless the run completed, so a test has to check the run's own state
// before it reads fills or compares results.
struct Outcome {
    JsonObject run;
    JsonObject state;
};

Outcome runBacktest(QuantApplicationService &service, const QString &folder, const QuantStrategyDraft &draft,
                    const JsonObject &environment)
{
    const QStringList prices = wavePrices();
    const PreparedBacktest prepared = prepareBacktest(service, folder, prices, draft, environment);
    const QString runId = test::runTask(service.startCashBacktest(prepared.strategyId, prepared.datasetId,
                                                                  waveCash(), QuantBacktestAccount::standard(u"USDT"_s),
                                                                  wholeRange(int(prices.size()))));
    // Waits until the run has settled, whether it completed or failed. A failed run is returned
    // like any other, which lets the misbehaving strategies be judged by their failure text.
    Outcome outcome{awaitSettledRun(service, runId), {}};
    if (outcome.run.value(u"state") == JsonValue("COMPLETED")) {
        // Reading a result is a task of its own: its result is awaited first, then its cleanup,
        // and only then is the value handed to the service, which reports whether it is complete.
        const std::shared_ptr<QuantReplayTask> read = service.startCashResultRead(runId);
        const JsonObject result = test::runTask(read->result());
        test::runTask(read->cleanup());
        const JsonObject status = service.cashResultStatus(runId, result);
        EXPECT_EQ(status.value(u"complete"), JsonValue(true));
        outcome.state = status.value(u"state").toObject();
    }
    return outcome;
}

// Closes seen in warm-up are stored but never traded on, so they count towards the first averages.
// One counter numbers buys and sells alike, giving b1, s2, b3, s4. The line printed in on_start is
// what the comparison test looks for in the captured output.
const char *movingAverageSource = R"(from decimal import Decimal
from tavrin_trader.hosted import Strategy


class MovingAverage(Strategy):
    def on_start(self, ctx):
        self.fast = int(self.parameters.get("fast"))
        self.slow = int(self.parameters.get("slow"))
        self.closes = []
        self.holding = False
        self.orders = 0
        print("moving average", self.fast, self.slow)

    def on_bar(self, ctx, bar):
        self.closes.append(Decimal(bar["close"]))
        if ctx.phase == "warmup" or len(self.closes) < self.slow:
            return
        fast = sum(self.closes[-self.fast:]) / self.fast
        slow = sum(self.closes[-self.slow:]) / self.slow
        if fast > slow and not self.holding:
            self.orders += 1
            ctx.buy(f"b{self.orders}", "1")
            ctx.log(f"buy at {bar['close']}")
            self.holding = True
        elif fast < slow and self.holding:
            self.orders += 1
            ctx.sell(f"s{self.orders}", "1")
            ctx.log(f"sell at {bar['close']}")
            self.holding = False
)";

// The same strategy scripted in C++ (whole prices: the averages compare as
// cross-multiplied sums).
ScriptedStrategy::Script scriptedMovingAverage()
{
    // The state sits behind shared pointers because the lambda captures by value and cannot change
    // its own copies; every copy of the script then works on the same closes. Nothing resets it,
    // so one script serves one run.
    auto closes = std::make_shared<QList<qint64>>();
    auto holding = std::make_shared<bool>(false);
    auto orders = std::make_shared<int>(0);
    return [=](const QuantStrategyCall &call, QuantStrategyContext &context, int) {
        // The stop call must leave before the append, otherwise the list would gain an entry that
        // the Python version, which appends only in on_bar, doesn't have.
        if (call.phase == u"stop")
            return;
        // Warm-up closes are stored before the phase is checked, in the same order as in Python. A
        // price with a fraction would parse as 0 here and upset the sums.
        closes->append(call.bar.value(u"close").toString().toLongLong());
        if (call.phase == u"warmup" || closes->size() < 3)
            return;
        const qint64 fast = closes->at(closes->size() - 1) + closes->at(closes->size() - 2);
        const qint64 slow = fast + closes->at(closes->size() - 3);
        const QString close = call.bar.value(u"close").toString();
        // fast/2 > slow/3 becomes fast*3 > slow*2, with no rounding. Closes 100, 102, 104 give
        // 206*3 = 618 against 306*2 = 612, a buy at 104; 104, 103, 101 give 612 against 616, a
        // sell at 101. For 99, 98, 100 both sides are 594, and equality trades in neither
        // direction.
        if (fast * 3 > slow * 2 && !*holding) {
            // The order goes out before the log line, as in the Python source, and the counter is
            // raised while the id is built, so the first order is b1. Swapping the two requests
            // would change the sequence being compared.
            context.request(u"context.submit_order"_s, marketOrder(u"b%1"_s.arg(++*orders), u"buy"_s, u"1"_s));
            context.request(u"context.log"_s, JsonObject{{u"message"_s, u"buy at "_s + close}, {u"level"_s, "INFO"}});
            *holding = true;
        } else if (fast * 3 < slow * 2 && *holding) {
            context.request(u"context.submit_order"_s, marketOrder(u"s%1"_s.arg(++*orders), u"sell"_s, u"1"_s));
            context.request(u"context.log"_s, JsonObject{{u"message"_s, u"sell at "_s + close}, {u"level"_s, "INFO"}});
            *holding = false;
        }
    };
}

// Signal 0 delivers nothing and only asks whether the group exists. The guard has to come first: a
// missing pid arrives as 0, which would address the caller's own group, and 1 would become -1,
// which addresses every process the caller may signal. Only ESRCH counts as gone; a group that
// exists but may not be signalled still counts as present.
bool groupGone(qint64 pid)
{
    return pid > 1 && ::kill(pid_t(-pid), 0) == -1 && errno == ESRCH;
}

TEST(QuantPythonBacktestTest, MovingAverageInPythonEqualsTheSameStrategyInCpp)
{
    QTemporaryDir pythonFolder;
    std::shared_ptr<QuantApplicationService> python = openPythonService(pythonFolder.filePath(u"host-v1"_s));
    const Outcome hosted = runBacktest(*python, pythonFolder.path(),
                                       pythonDraft(u"MovingAverage"_s, QString::fromUtf8(movingAverageSource)),
                                       treePythonEnvironment());
    ASSERT_EQ(hosted.run.value(u"state"), JsonValue("COMPLETED")) << hosted.run.value(u"failure").toString().toStdString();
    EXPECT_EQ(hosted.run.value(u"cleanup_confirmed"), JsonValue(true));
    const qint64 pid = hosted.run.value(u"pid").asNumber().toInt64().value_or(0);
    // The worker's pid also serves as its group id. If it equalled the group of the test process,
    // killing the group would take the test down too.
    EXPECT_NE(pid, qint64(::getpgrp())) << "a process group of its own";
    EXPECT_TRUE(groupGone(pid));
    // Polled rather than read once, so the check doesn't depend on the printed text being stored
    // by the time the run settles.
    EXPECT_TRUE(test::waitUntil([&] {
        return test::at(python->runs().at(0), u"output"_s).toString().contains(u"moving average 2 3\n"_s);
    })) << "prints are output";
    test::runTask(python->shutdown());

    QTemporaryDir scriptedFolder;
    std::shared_ptr<QuantApplicationService> scripted =
        openBacktestService(scriptedFolder.filePath(u"host-v1"_s), scriptedMovingAverage());
    // Takes the same draft as the hosted run, although the scripted service decides the trades in
    // C++, so the strategy's stored description is equal on both sides.
    const Outcome reference = runBacktest(*scripted, scriptedFolder.path(),
                                          pythonDraft(u"MovingAverage"_s, QString::fromUtf8(movingAverageSource)),
                                          pythonEnvironment());
    ASSERT_EQ(reference.run.value(u"state"), JsonValue("COMPLETED"));
    test::runTask(scripted->shutdown());

    // The wave yields b1 at 104, s2 at 101, b3 at 103 and s4 at 102. A fifth order, a buy at 104,
    // arises on the last bar; the bound holds whether or not that one is filled. It also keeps two
    // empty results from passing as equal.
    EXPECT_GE(hosted.state.value(u"fills").toArray().size(), 4);
    // The whole result, the run ids aside.
    const QString hostedRun = hosted.run.value(u"run_id").toString();
    const QString referenceRun = reference.run.value(u"run_id").toString();
    // The run id occurs inside the state and differs between the runs, so it is swapped before the
    // canonical texts are compared. Any other difference, down to a single digit, fails the test.
    EXPECT_EQ(quantCanonical(hosted.state).replace(hostedRun, referenceRun).toStdString(),
              quantCanonical(reference.state).toStdString());
    EXPECT_EQ(hosted.run.value(u"messages").asArray().size(), reference.run.value(u"messages").asArray().size());
}


TEST(QuantPythonBacktestTest, BarsSentInBatchesGiveTheSameRunAsOneBarPerMessage)
{
    struct Outcomes {
        qsizetype perMessage;
        QString state;
        qsizetype messages;
        qsizetype fills;
    };
    std::vector<Outcomes> outcomes;
    // One bar per message comes first because the later comparisons take the front entry as their
    // baseline. Each size gets a fresh folder and service, so no run can see the data of another.
    for (const qsizetype perMessage : {qsizetype(1), qsizetype(4), QuantPythonProgram::defaultCallbacksPerMessage}) {
        SCOPED_TRACE(perMessage);
        QTemporaryDir folder;
        std::shared_ptr<QuantApplicationService> service = openPythonService(folder.filePath(u"host-v1"_s), perMessage);
        const Outcome outcome = runBacktest(*service, folder.path(),
                                            pythonDraft(u"MovingAverage"_s, QString::fromUtf8(movingAverageSource)),
                                            treePythonEnvironment());
        ASSERT_EQ(outcome.run.value(u"state"), JsonValue("COMPLETED"))
            << outcome.run.value(u"failure").toString().toStdString();
        const QString runId = outcome.run.value(u"run_id").toString();
        // A fixed word takes the place of the run id, which makes states from separate services
        // comparable as plain text.
        outcomes.push_back({perMessage, quantCanonical(outcome.state).replace(runId, u"run"_s),
                            outcome.run.value(u"messages").asArray().size(),
                            outcome.state.value(u"fills").toArray().size()});
        test::runTask(service->shutdown());
    }
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_GE(outcomes.front().fills, 4);
    for (const Outcomes &batched : outcomes) {
        EXPECT_EQ(batched.state.toStdString(), outcomes.front().state.toStdString()) << batched.perMessage;
        // The journal must also have the same length: batching may change how bars travel, but not
        // how many messages are recorded.
        EXPECT_EQ(batched.messages, outcomes.front().messages) << batched.perMessage;
    }
}

// Strategies that misbehave: each run ends with its reason (or capped
// output), its worker's process group gone, reaped and confirmed, and no
// slot held.
TEST(QuantPythonBacktestTest, HostileStrategiesEndTheirRunAndLeaveNothingBehind)
{
    // The failure is matched as a part of the run's reason, so a short text also accepts a reason
    // that goes on to name the message type. The two output fields are checked only when set; the
    // 65,536-byte ceiling applies to every case.
    struct Case {
        const char *name;
        const char *body; // the class body
        const char *state;
        const char *failure;
        int outputBytes = 0; // the output it leaves, when it matters
        const char *outputText = nullptr; // the same, as text
    };
    // Descriptor 4 carries the worker's protocol and descriptor 2 ends up in the captured output.
    // That is why the same bad byte ends the run on 4 but is merely replaced on 2, where 0xFF
    // becomes the three bytes EF BF BD. The forked child sleeps for 600 seconds, so that run can
    // only finish cleanly if the whole group is ended, not just the worker.
    const Case cases[] = {
        {"an endless bar", "    def on_bar(self, ctx, bar):\n        while True: pass\n", "FAILED", "策略回调超时（300 ms）"},
        {"an output flood", "    def on_bar(self, ctx, bar):\n        print('x' * 100000)\n", "COMPLETED", "", 65536},
        {"a write to the protocol", "    def on_bar(self, ctx, bar):\n        os.write(4, b'not json\\n')\n", "FAILED",
         "Python 协议消息无效"},
        {"an unknown message in its callback",
         "    def on_start(self, ctx):\n"
         "        os.write(4, b'{\"type\":\"surprise\",\"callback_id\":\"callback:1\"}\\n')\n",
         "FAILED", "Python 协议消息无效：surprise"},
        {"invalid UTF-8 in the output", "    def on_start(self, ctx):\n        os.write(2, b'\\xffx\\n')\n", "COMPLETED", "",
         0, "\xef\xbf\xbdx\n"},
        {"invalid UTF-8 on the protocol",
         "    def on_bar(self, ctx, bar):\n        os.write(4, b'{\"type\":\"done\",\"callback_id\":\"\\xff\"}\\n')\n",
         "FAILED", "Python 协议消息无效"},
        {"a forked sleeping child",
         "    def on_start(self, ctx):\n        if os.fork() == 0:\n            time.sleep(600)\n            os._exit(0)\n",
         "COMPLETED", ""},
        {"an exit mid-run", "    n = 0\n    def on_bar(self, ctx, bar):\n        self.n += 1\n        if self.n == 3:\n"
                            "            os._exit(3)\n",
         "FAILED", "Python 进程意外结束"},
        {"an exception", "    def on_bar(self, ctx, bar):\n        raise ValueError('boom')\n", "FAILED",
         "ValueError: boom"},
        {"an oversized request", "    def on_bar(self, ctx, bar):\n        ctx.log('x' * 2000000)\n", "FAILED",
         "Python 协议消息过长"},
        {"an ignored stop", "    def on_stop(self, ctx):\n        while True: pass\n", "FAILED", "策略回调超时（300 ms）"},
        {"a strategy that does not load", "    def on_bar(self, ctx, bar) oops\n", "FAILED", "策略加载失败"},
    };
    for (const Case &c : cases) {
        QTemporaryDir folder;
        std::shared_ptr<QuantApplicationService> service = openPythonService(folder.filePath(u"host-v1"_s));
        // The bodies bring their own four-space indentation and rely on os and time being imported
        // here. Hostile must stay in step with the class name given to the draft.
        const QString source = u"import os, time\nfrom tavrin_trader.hosted import Strategy\n\n\nclass Hostile(Strategy):\n"_s +
                               QString::fromUtf8(c.body);
        // Only the cases about the callback limit run at a short one: the
        // others must end the same way however loaded the machine is.
        const QString failure = QString::fromUtf8(c.failure);
        // The expected timeout text contains "300 ms", so this number and the text in the table
        // have to change together.
        const int limitMs = failure.startsWith(u"策略回调超时"_s) ? 300 : 10000;
        const Outcome outcome =
            runBacktest(*service, folder.path(), pythonDraft(u"Hostile"_s, source, limitMs), treePythonEnvironment());
        const JsonObject &run = outcome.run;
        EXPECT_EQ(run.value(u"state"), JsonValue(c.state)) << c.name << ": " << run.value(u"failure").toString().toStdString();
        EXPECT_TRUE(run.value(u"failure").toString().contains(failure))
            << c.name << ": " << run.value(u"failure").toString().toStdString();
        EXPECT_EQ(run.value(u"cleanup_confirmed"), JsonValue(true)) << c.name;
        EXPECT_EQ(run.value(u"slot_held"), JsonValue(false)) << c.name;
        EXPECT_TRUE(groupGone(run.value(u"pid").asNumber().toInt64().value_or(0))) << c.name;
        // The output is read after shutdown, so no polling is needed. Each case has its own
        // service, which makes entry 0 its only run.
        test::runTask(service->shutdown());
        const QString output = test::at(service->runs().at(0), u"output"_s).toString();
        EXPECT_LE(output.toUtf8().size(), 65536) << c.name;
        if (c.outputBytes > 0) {
            EXPECT_EQ(output.toUtf8().size(), c.outputBytes) << c.name;
        }
        if (c.outputText) {
            EXPECT_EQ(output, QString::fromUtf8(c.outputText)) << c.name;
        }
    }
}

} // namespace
} // namespace tavrin::servicetest
