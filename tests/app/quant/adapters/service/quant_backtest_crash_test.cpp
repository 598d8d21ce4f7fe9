#include "backtest_fixture.h"

#include "app/quant/adapters/quant_file_journal.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace tavrin::servicetest {
namespace {

using namespace Qt::StringLiterals;

// A service process killed at a random moment of a backtest leaves a
// folder that the next service opens: the run is marked interrupted and
// its journal scans clean up to its last whole line.
TEST(QuantBacktestCrashTest, KilledBacktestIsInterruptedAndItsJournalScansClean)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    constexpr int kBars = 8000;
    PreparedBacktest prepared;
    {
        std::shared_ptr<QuantApplicationService> service =
            openBacktestService(host, [](const QuantStrategyCall &, QuantStrategyContext &, int) {});
        prepared = prepareBacktest(*service, folder.path(), flatPrices(kBars));
        test::runTask(service->shutdown());
    }
    const QString end = QDateTime::fromSecsSinceEpoch(1767225600 + kBars * 60, Qt::UTC).toString(Qt::ISODate);
    for (int round = 0; round < 3; ++round) {
        QProcess child;
        // Its own process group, as a worker of the application would be,
        // so that the probe asks about this child alone.
        child.setChildProcessModifier([] { setsid(); });
        child.start(test::buildPath(u"tests/backtest-child"_s),
                    {host, prepared.strategyId, prepared.datasetId, u"/usr/bin/python3"_s, u"2026-01-01T00:00:00Z"_s, end});
        ASSERT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
        ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
        const QString runId = QString::fromUtf8(child.readLine()).trimmed().section(u' ', 1);
        QThread::msleep(random.bounded(0, 150));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));

        std::shared_ptr<QuantApplicationService> service =
            openBacktestService(host, [](const QuantStrategyCall &, QuantStrategyContext &, int) {});
        const JsonObject run = service->runs().at(0).asObject();
        EXPECT_EQ(run.value(u"run_id"), JsonValue(runId)) << "round " << round;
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

} // namespace
} // namespace tavrin::servicetest
