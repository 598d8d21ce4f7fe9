// Workers of a live Python run that die or fork in the middle of it: the
// run stops with the host's text, what the worker asked for in its last bar
// is never sent nor made up, positions stay open and owned by the journal,
// and the worker's process group is gone, with whatever it started.

#include "app/quant/presentation/live/quant_live_python.h"

#include "helpers/live_backend_harness/live_python_host.h"
#include "live_python_run_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A Python text literal of the path.
QString pythonText(const QString &path)
{
    return u'"' + path + u'"';
}

bool processGone(qint64 pid)
{
    return pid > 1 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

class QuantLivePythonWorkerFaultsTest : public test::LivePythonRunFixture {
protected:
    void SetUp() override
    {
        test::LivePythonRunFixture::SetUp();
        ASSERT_TRUE(control.isValid());
    }
    QString controlFile(const QString &name) const { return control.filePath(name); }
    void touch(const QString &name) const
    {
        QFile file(controlFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Files the test and the strategy share; the same path in every run,
    // so that each run's strategy (and so its model) is the same.
    QTemporaryDir control;
};

TEST_F(QuantLivePythonWorkerFaultsTest, AKilledWorkerStopsTheRunItsLastOrderIsNeverSentAndANewStartTakesThePositionOver)
{
    // On each live bar: buys 100 while the run holds nothing, else sells
    // what it holds; with "wait" in the control folder it then says so and
    // waits inside the callback.
    const QString source =
        test::HoldingTrader{.header = u"CONTROL = "_s + pythonText(control.path()) + u"\n"_s,
                            .afterOrder = uR"(        if os.path.exists(os.path.join(CONTROL, "wait")):
            # Written aside and renamed, so the file the test waits for
            # holds its text the moment it exists.
            waiting = os.path.join(CONTROL, "waiting")
            with open(waiting + ".part", "w") as part:
                part.write("held %d" % held)
            os.replace(waiting + ".part", waiting)
            while True:
                time.sleep(0.01)
)"_s}
            .source();
    const Opened first = startAndOpen(source);
    ASSERT_FALSE(first.orderId.isEmpty());
    const QString opened = first.orderId;

    // Killed between two bars: the next bar finds it gone.
    ASSERT_EQ(::kill(pid_t(first.group), SIGKILL), 0);
    pollNextClose();
    expectStoppedBy(u"Bad state: Python 进程意外结束"_s, first.group);
    const JsonObject record = endedRun(first.runId);
    EXPECT_EQ(record.value(u"state"), JsonValue("FAILED")) << "the run failed before its stop";
    EXPECT_TRUE(record.value(u"failure").toString().contains(u"Python 进程意外结束"_s));
    EXPECT_TRUE(stillHeld(opened)) << "the position stays open";
    QuantLiveJournal book = journal();
    EXPECT_TRUE(book.owned.contains(OrderId(opened)));
    EXPECT_FALSE(book.pending);

    // A new start takes the position over and its worker sees it; killed
    // inside the bar after it asked to sell, its sell is never sent.
    touch(u"wait"_s);
    std::shared_ptr<QuantLivePython> python = runner(source);
    start(python);
    ASSERT_TRUE(executor->running()) << lastLog(u"策略启动失败"_s).toStdString();
    EXPECT_EQ(executor->ownedOrders(), QSet<QString>{opened});
    const QString secondRun = *python->runId();
    const qint64 secondGroup = workerGroup(secondRun);
    ASSERT_GT(secondGroup, 1);
    bool killed = false;
    pollNextClose([&] {
        if (!killed && QFileInfo::exists(controlFile(u"waiting"_s)))
            killed = ::kill(pid_t(secondGroup), SIGKILL) == 0;
    });
    EXPECT_TRUE(killed);
    expectStoppedBy(u"Bad state: Python 进程意外结束"_s, secondGroup);
    QFile waiting(controlFile(u"waiting"_s));
    ASSERT_TRUE(waiting.open(QIODevice::ReadOnly));
    EXPECT_EQ(waiting.readAll(), "held 100") << "the worker saw the position taken over";
    EXPECT_TRUE(callsOf(u"order/close-order"_s).isEmpty()) << "the sell of a failed bar is not carried out";
    EXPECT_TRUE(stillHeld(opened));
    book = journal();
    EXPECT_TRUE(book.owned.contains(OrderId(opened)));
    EXPECT_FALSE(book.pending);

    // A third start sells it, once.
    ASSERT_TRUE(QFile::remove(controlFile(u"wait"_s)));
    start(runner(source));
    ASSERT_TRUE(executor->running()) << lastLog(u"策略启动失败"_s).toStdString();
    pollNextClose();
    EXPECT_TRUE(executor->ownedOrders().isEmpty()) << lastLog(u"策略执行停止"_s).toStdString();
    EXPECT_EQ(lastLog(u"策略平仓已确认"_s), u"EURUSD · "_s + opened + u" · 100"_s);
    EXPECT_FALSE(stillHeld(opened));
    EXPECT_EQ(callsOf(u"order/create-order"_s).size(), 1);
    EXPECT_EQ(callsOf(u"order/close-order"_s).size(), 1);
    EXPECT_TRUE(journal().owned.isEmpty());
}

TEST_F(QuantLivePythonWorkerFaultsTest, AStrategyThatForksStopsWithoutTradingAndNothingItStartedOutlivesTheRun)
{
    // On its first live bar the strategy leaves a sleeping child, a
    // sleeping program and a sleeper in a session of its own behind, then
    // forks a copy of itself that buys and ends, and buys in turn: one
    // callback, two of the same request.
    const QString source = test::liveBarStrategy(u"CONTROL = "_s + pythonText(control.path()) + u"\n"_s,
                                                 test::forkSleeper + uR"(        program = subprocess.Popen(["/bin/sleep", "600"])
        escaped = os.fork()
        if escaped == 0:
            os.setsid()
            time.sleep(600)
            os._exit(0)
        copy = os.fork()
        if copy == 0:
            ctx.buy("b", "100")
            os._exit(0)
        with open(os.path.join(CONTROL, "pids"), "w") as pids:
            pids.write("%d %d %d %d" % (sleeper, program.pid, escaped, copy))
        os.waitpid(copy, 0)
        ctx.buy("b", "100")
)"_s);
    const std::shared_ptr<QuantLivePython> python = runner(source);
    start(python);
    ASSERT_TRUE(executor->running()) << lastLog(u"策略启动失败"_s).toStdString();
    const QString runId = *python->runId();
    const qint64 group = workerGroup(runId);
    ASSERT_GT(group, 1);
    pollNextClose();
    expectStoppedBy(u"Bad state: Python 协议消息无效：请求编号不符"_s, group);
    EXPECT_TRUE(callsOf(u"order/create-order"_s).isEmpty()) << "no order of the forked bar is sent";
    EXPECT_TRUE(executor->ownedOrders().isEmpty());
    EXPECT_FALSE(journal().pending);
    EXPECT_EQ(endedRun(runId).value(u"state"), JsonValue("FAILED"));
    QFile pids(controlFile(u"pids"_s));
    ASSERT_TRUE(pids.open(QIODevice::ReadOnly));
    const QList<QByteArray> started = pids.readAll().split(' ');
    ASSERT_EQ(started.size(), 4);
    for (const QByteArray &pid : started)
        EXPECT_TRUE(processGone(pid.toLongLong())) << "process " << pid.toStdString() << " outlived the run";
}

} // namespace
} // namespace tavrin
