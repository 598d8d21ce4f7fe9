/*
 * Kills a separate process in the middle of a backtest and checks that the next service can take
 * over its folder. Each test first imports bars and saves a strategy through a service of its own,
 * shuts it down to free the folder, then starts the backtest-child program on the same folder and
 * reads the run id from its output. After the kill, a new service must show the run as interrupted
 * and unconfirmed, and confirm its clean-up through the Python probe. The first test scans the
 * journal after kills at random moments; the second has a real Python worker that must end by
 * itself.
 */
#include "backtest_fixture.h"

#include "app/quant/adapters/quant_file_journal.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrin::servicetest {
namespace {

using namespace Qt::StringLiterals;

// A service process killed at a random moment of a backtest leaves a
// folder that the next service opens: the run is marked interrupted and
// its journal scans clean up to its last whole line.
TEST(QuantBacktestCrashTest, KilledBacktestIsInterruptedAndItsJournalScansClean)
{
    // The seed is printed with any failure, so that the same delays can be used again.
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    // The run has to outlast the longest delay before the kill, or the state checked below would
    // no longer be RUNNING.
    constexpr int kBars = 8000;
    PreparedBacktest prepared;
    {
        std::shared_ptr<QuantApplicationService> service =
            openBacktestService(host, [](const QuantStrategyCall &, QuantStrategyContext &, int) {});
        prepared = prepareBacktest(*service, folder.path(), flatPrices(kBars));
        test::runTask(service->shutdown());
    }
    // The end is one minute per bar after the start: 8000 * 60 = 480000 seconds, which gives
    // 2026-01-06T13:20:00Z.
    const QString end = QDateTime::fromSecsSinceEpoch(1767225600 + kBars * 60, Qt::UTC).toString(Qt::ISODate);
    // The rounds share one folder, so each has to confirm its clean-up and shut its service down
    // before the next child starts.
    for (int round = 0; round < 3; ++round) {
        QProcess child;
        // Its own process group, as a worker of the application would be,
        // so that the probe asks about this child alone.
        child.setChildProcessModifier([] { setsid(); });
        child.start(test::buildPath(u"tests/backtest-child"_s),
                    {host, prepared.strategyId, prepared.datasetId, u"/usr/bin/python3"_s, u"2026-01-01T00:00:00Z"_s, end});
        ASSERT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
        ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
        // The run id follows the first space of the child's first line. Reading it also shows that
        // the run exists before the delay begins.
        const QString runId = QString::fromUtf8(child.readLine()).trimmed().section(u' ', 1);
        // The upper bound is exclusive, so the delay is 0 to 149 ms.
        QThread::msleep(random.bounded(0, 150));
        // On Unix this sends SIGKILL, so the child gets no chance to shut down. Waiting for the
        // end also reaps it; as a zombie it would keep its process group in existence and the
        // probe could not confirm the clean-up.
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));

        std::shared_ptr<QuantApplicationService> service =
            openBacktestService(host, [](const QuantStrategyCall &, QuantStrategyContext &, int) {});
        // The newest run comes first, so in later rounds this is the run just killed and not an
        // earlier one.
        const JsonObject run = service->runs().at(0).asObject();
        EXPECT_EQ(run.value(u"run_id"), JsonValue(runId)) << "round " << round;
        // The interruption is a flag of its own; the state stays the last one recorded.
        EXPECT_EQ(run.value(u"state"), JsonValue("RUNNING")) << "killed mid-run, round " << round;
        EXPECT_EQ(run.value(u"interrupted"), JsonValue(true)) << "round " << round;
        EXPECT_EQ(run.value(u"cleanup_confirmed"), JsonValue(false)) << "round " << round;
        EXPECT_TRUE(service->hasUnconfirmedInterrupted());
        const QString journal = quantRunDirectory(host, runId) + u"/events.jsonl"_s;
        EXPECT_EQ(failureOf([&] { QuantFileJournal::scanFile(journal, {}); }), u"ok"_s) << "round " << round;
        // The child's group is gone: the probe confirms the clean-up, and
        // the strategy may start again.
        test::runTask(service->selectEnvironment(pythonEnvironment()));
        EXPECT_EQ(failureOf([&] { test::runTask(service->retryCleanup(runId)); }), u"ok"_s) << "round " << round;
        EXPECT_FALSE(service->hasUnconfirmedInterrupted());
        test::runTask(service->shutdown());
    }
}

// A service process killed (SIGKILL) while its Python worker runs a
// backtest: the worker exits once its input closes, and the next service
// marks the run interrupted and confirms its clean-up.
TEST(QuantBacktestCrashTest, APythonWorkerEndsWithItsKilledServiceAndTheNextServiceConfirmsItsCleanUp)
{
    // The worker's orphan comes to this process, which reaps it.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    const QString assets = QDir::cleanPath(test::dataPath(u"../../assets/quant_host"_s));
    constexpr int kBars = 4000;
    PreparedBacktest prepared;
    {
        std::shared_ptr<QuantApplicationService> service =
            openBacktestService(host, [](const QuantStrategyCall &, QuantStrategyContext &, int) {});
        // The strategy sleeps 2 ms on each bar, so 4000 bars take at least 8 seconds and the kill
        // falls well within the run.
        QuantStrategyDraft draft = strategyDraft();
        draft.className = u"Slow"_s;
        draft.source = uR"(import time
from tavrin_trader.hosted import Strategy


class Slow(Strategy):
    def on_bar(self, ctx, bar):
        time.sleep(0.002)
)"_s;
        prepared = prepareBacktest(*service, folder.path(), flatPrices(kBars), draft, pythonEnvironment());
        test::runTask(service->shutdown());
    }
    const QString end = QDateTime::fromSecsSinceEpoch(1767225600 + kBars * 60, Qt::UTC).toString(Qt::ISODate);
    QProcess child;
    child.setChildProcessModifier([] { setsid(); });
    // Compared with the first test, the child also gets the worker script and the SDK source
    // folder.
    child.start(test::buildPath(u"tests/backtest-child"_s),
                {host, prepared.strategyId, prepared.datasetId, u"/usr/bin/python3"_s, u"2026-01-01T00:00:00Z"_s, end,
                 assets + u"/worker/tavrin_worker.py"_s, assets + u"/sdk/src"_s});
    ASSERT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
    ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
    const QString runId = QString::fromUtf8(child.readLine()).trimmed().section(u' ', 1);
    const QString journal = quantRunDirectory(host, runId) + u"/events.jsonl"_s;
    // Opens the file afresh on each call, as another process is still appending to it. A journal
    // that does not exist yet counts as not having the text.
    const auto journalHas = [&](const QByteArray &text) {
        QFile file(journal);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    };
    // Mid-run: the worker runs and has ended a callback.
    ASSERT_TRUE(test::waitUntil([&] { return journalHas("runtime.spawned") && journalHas("callback.committed"); }, 60000));
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));

    std::shared_ptr<QuantApplicationService> service =
        openBacktestService(host, [](const QuantStrategyCall &, QuantStrategyContext &, int) {});
    const JsonObject run = service->runs().at(0).asObject();
    EXPECT_EQ(run.value(u"run_id"), JsonValue(runId));
    EXPECT_EQ(run.value(u"interrupted"), JsonValue(true));
    EXPECT_EQ(run.value(u"cleanup_confirmed"), JsonValue(false));
    const qint64 pid = run.value(u"pid").asNumber().toInt64().value_or(0);
    // A pid of 0 or 1 must not reach the calls below: waitpid takes 0 as any child in the caller's
    // group, and kill takes -1 as every process it may signal.
    ASSERT_GT(pid, 1);
    // The process that would have recorded the worker's exit is dead, so the journal cannot tell
    // that the worker ended.
    EXPECT_FALSE(journalHas("runtime.exited"));
    EXPECT_TRUE(test::waitUntil(
        [&] {
            ::waitpid(pid_t(pid), nullptr, WNOHANG);
            // Signal 0 sends nothing and just asks whether the group exists. The waitpid before it
            // has to run on each poll, because a dead worker that is not reaped still counts as a
            // member; ESRCH means that none is left.
            return ::kill(pid_t(-pid), 0) == -1 && errno == ESRCH;
        },
        30000))
        << "the worker ends as its input closes";
    test::runTask(service->selectEnvironment(pythonEnvironment()));
    // Comes after the wait, since a group that still exists would make the retry fail.
    EXPECT_EQ(failureOf([&] { test::runTask(service->retryCleanup(runId)); }), u"ok"_s);
    EXPECT_FALSE(service->hasUnconfirmedInterrupted());
    EXPECT_EQ(service->runs().at(0).asObject().value(u"cleanup_confirmed"), JsonValue(true));
    test::runTask(service->shutdown());
}

} // namespace
} // namespace tavrin::servicetest
