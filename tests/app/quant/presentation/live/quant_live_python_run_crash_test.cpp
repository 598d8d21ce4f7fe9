// A live Python run in a child process (the runner and its python3 worker
// over the real order, snapshot and journal layers) killed at each exposed
// moment of an entry and an exit: every restart takes over exactly the
// journal's positions, and its worker sees only those; nothing is sent
// twice; the worker of a killed process ends with it, so the next start
// confirms that run's clean-up and launches a worker of its own.

#include "app/quant/presentation/live/quant_live_python.h"

#include "helpers/live_backend_harness/live_python_host.h"
#include "live_run_child_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

class QuantLivePythonRunCrashTest : public test::LiveRunChildFixture {
protected:
    void SetUp() override
    {
        test::LiveRunChildFixture::SetUp();
        // The worker of a killed child comes to this process, which reaps it.
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        QFile strategy(support.filePath(u"strategy.py"_s));
        ASSERT_TRUE(strategy.open(QIODevice::WriteOnly));
        strategy.write(test::HoldingTrader{}.source().toUtf8());
    }
    static QString assets() { return QDir::cleanPath(test::dataPath(u"../../assets/quant_host"_s)); }
    QString runStep(const QString &command) { return runChild(command, {assets()}); }
    void launchStep(const QString &command) { launch(command, {assets()}); }
    // The output of a child that has ended.
    QString outputOf() { return QString::fromUtf8(child->readAllStandardOutput()); }
    // The journal scope of the child's run: its model with the strategy's
    // identity, as a start computes it.
    QuantLiveRecovery::Run scope() const
    {
        const QuantLivePython python(u"Live"_s, std::nullopt,
                                     JsonObject{{u"strategy.py"_s, test::HoldingTrader{}.source()}}, nullptr,
                                     JsonObject(), QuantLivePython::Guard());
        JsonObject identity{{u"context"_s, linearMargin()},
                            {u"nodes"_s, JsonArray{JsonObject{{u"id"_s, "bars1"}, {u"kind"_s, "bars"}}}}};
        identity.insert(u"python_snapshot"_s, python.identityDigest());
        return test::LiveRunScene::recoveryRun(identity);
    }
    // The worker of the killed child ends once its channel closes, with
    // its process group; its members come to this process to be reaped.
    void expectWorkerGone(const QString &output)
    {
        const qint64 group = line(output, u"group: "_s).toLongLong();
        ASSERT_GT(group, 1) << output.toStdString();
        EXPECT_TRUE(test::waitUntil([&] {
            while (::waitpid(-pid_t(group), nullptr, WNOHANG) > 0) {
            }
            return test::processGroupGone(group);
        }, 30000)) << "the worker " << group << " outlived its process";
    }
    // A trading step killed as the operation reaches the back end: its
    // output, its worker gone.
    QString killedOn(const QString &operation)
    {
        killOn(operation);
        launchStep(u"python-bar"_s);
        EXPECT_TRUE(ended());
        const QString output = outputOf();
        expectWorkerGone(output);
        return output;
    }
    // A trading step whose next order the back end carries out and holds
    // the reply of; the child is killed meanwhile.
    void killWhileReplyHeld()
    {
        backend.orderControls().nextOrderReply = BackendResponse::Delivery::hold;
        launchStep(u"python-bar"_s);
        ASSERT_TRUE(test::waitUntil([&] { return backend.heldReplyCount() == 1; }, 60000));
        kill();
        expectWorkerGone(outputOf());
    }
    void expectRefused(const QString &refusal)
    {
        const QString output = runStep(u"python-snapshot"_s);
        EXPECT_EQ(line(output, u"result: "_s), refusal) << output.toStdString();
    }
};

TEST_F(QuantLivePythonRunCrashTest, EachRestartTakesOverExactlyTheJournalsPositionsAndItsWorkerSeesOnlyThose)
{
    ASSERT_EQ(heldCount(), 1);
    QString output = runStep(u"python-snapshot"_s);
    ASSERT_EQ(line(output, u"result: "_s), u"ok"_s) << output.toStdString();

    // Killed between the durable announcement of the worker's buy and the
    // order: nothing was carried out; the next start refuses until the
    // pending entry is settled.
    output = killedOn(createOrder);
    EXPECT_TRUE(output.contains(u"log: Python · held 0"_s)) << output.toStdString();
    ASSERT_TRUE(journal().pending) << output.toStdString();
    EXPECT_EQ(journal().pending->toJson().value(u"state"), JsonValue("prepared"));
    EXPECT_EQ(journal().pending->toJson().value(u"node"), JsonValue("python.entry"));
    EXPECT_EQ(heldCount(), 1);
    const QString entryRefusal = u"Bad state: 上一笔开仓结果尚未确认"_s;
    output = runStep(u"python-snapshot"_s);
    EXPECT_TRUE(line(output, u"result: "_s).startsWith(entryRefusal)) << output.toStdString();
    EXPECT_EQ(callsOf(createOrder).size(), 1);
    EXPECT_EQ(resolve(scope()), QuantLiveRecovery::Resolution::cleared);

    // Executed, its reply held when the child dies; a position opened by
    // hand meanwhile is never taken over.
    killWhileReplyHeld();
    EXPECT_EQ(callsOf(createOrder).size(), 2);
    ASSERT_TRUE(journal().pending);
    EXPECT_EQ(journal().pending->toJson().value(u"state"), JsonValue("prepared"));
    const QString byHand = openByHand(1, u"5"_s);
    EXPECT_EQ(heldCount(), 3);
    output = runStep(u"python-snapshot"_s);
    EXPECT_TRUE(line(output, u"result: "_s).startsWith(entryRefusal)) << output.toStdString();
    EXPECT_EQ(resolve(scope()), QuantLiveRecovery::Resolution::opened);
    output = runStep(u"python-snapshot"_s);
    ASSERT_EQ(line(output, u"result: "_s), u"ok"_s) << output.toStdString();
    const QString opened = line(output, u"owned: "_s);
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_NE(opened, byHand);
    EXPECT_FALSE(opened.contains(u','));
    EXPECT_EQ(callsOf(createOrder).size(), 2);

    // Killed before its sell is carried out: the worker saw only the
    // position taken over, not the seeded or the hand-opened one; the close
    // is refused until settled.
    output = killedOn(closeOrder);
    EXPECT_TRUE(output.contains(u"log: Python · held 100"_s)) << output.toStdString();
    ASSERT_TRUE(journal().pending);
    EXPECT_EQ(journal().pending->toJson().value(u"kind"), JsonValue("exit"));
    expectRefused(u"Bad state: 上一笔平仓结果尚未确认："_s + opened + u"，禁止重复提交"_s);
    EXPECT_EQ(callsOf(closeOrder).size(), 1);
    EXPECT_EQ(resolve(scope()), QuantLiveRecovery::Resolution::cleared);
    EXPECT_EQ(heldCount(), 3);

    // Killed after the close was carried out: the next start settles it
    // from the account by itself.
    killWhileReplyHeld();
    EXPECT_EQ(heldCount(), 2);
    output = runStep(u"python-snapshot"_s);
    EXPECT_EQ(line(output, u"result: "_s), u"ok"_s) << output.toStdString();
    EXPECT_EQ(line(output, u"owned: "_s), QString());
    EXPECT_FALSE(journal().pending);
    EXPECT_TRUE(journal().owned.isEmpty());
    EXPECT_EQ(callsOf(closeOrder).size(), 2);
    EXPECT_EQ(callsOf(createOrder).size(), 2);
    // The seeded and the hand-opened positions were never touched.
    EXPECT_EQ(heldCount(), 2);

    // Each killed child's run was marked interrupted by the next start and
    // its clean-up confirmed, so that no start was held up by it.
    const std::shared_ptr<QuantApplicationService> host =
        test::openLivePythonHost(support.filePath(u"quant-host"_s), assets());
    qsizetype interrupted = 0;
    for (const JsonValue &item : host->runs()) {
        const JsonObject run = item.toObject();
        SCOPED_TRACE(run.value(u"run_id").toString().toStdString());
        EXPECT_EQ(run.value(u"cleanup_confirmed"), JsonValue(true));
        interrupted += run.value(u"interrupted").toBool();
    }
    EXPECT_EQ(interrupted, 4);
    test::runTask(host->shutdown());
}

TEST_F(QuantLivePythonRunCrashTest, AProcessKilledInsideItsWorkersCallbackTakesTheWorkerAndWhatItForkedAlong)
{
    // The live bar leaves a sleeping child behind and waits in the
    // callback, having said so.
    QFile strategy(support.filePath(u"strategy.py"_s));
    ASSERT_TRUE(strategy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    strategy.write(test::liveBarStrategy({}, test::forkSleeper + uR"(        with open(")"_s + support.filePath(u"waiting"_s)
                                                  + uR"(", "w") as waiting:
            waiting.write(str(sleeper))
        while True:
            time.sleep(0.01)
)"_s)
                       .toUtf8());
    strategy.close();
    launchStep(u"python-bar"_s);
    QFile waiting(support.filePath(u"waiting"_s));
    ASSERT_TRUE(test::waitUntil([&] { return waiting.exists() && waiting.size() > 0; }, 60000))
        << child->readAllStandardError().toStdString();
    kill();
    const QString output = outputOf();
    expectWorkerGone(output);
    ASSERT_TRUE(waiting.open(QIODevice::ReadOnly));
    const pid_t sleeper = pid_t(waiting.readAll().toLongLong());
    ASSERT_GT(sleeper, 1);
    EXPECT_TRUE(::kill(sleeper, 0) == -1 && errno == ESRCH) << "the forked child outlived the run";
    // Nothing is left to hold up the next start.
    const QString next = runStep(u"python-snapshot"_s);
    EXPECT_EQ(line(next, u"result: "_s), u"ok"_s) << next.toStdString();
}

} // namespace
} // namespace tavrin
