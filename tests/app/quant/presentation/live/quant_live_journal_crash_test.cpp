#include "app/quant/presentation/live/quant_live_journal.h"

#include "live_fixtures.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A writer killed at any moment of an update leaves a journal that loads
// strictly and holds at least every update that had returned.
TEST(QuantLiveJournalCrashTest, KillsAtRandomMomentsLeaveTheCommittedJournal)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    QTemporaryDir folder;
    const QuantLiveJournalStore store(folder.path());
    qint64 reported = 0;
    for (int round = 0; round < 10; ++round) {
        QProcess child;
        child.start(test::buildPath(QStringLiteral("tests/live-journal-child")), {folder.path()});
        ASSERT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
        // The first update must have returned, so that the file exists.
        ASSERT_TRUE(child.waitForReadyRead(30000)) << "the child reported no update";
        QThread::msleep(random.bounded(0, 60));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (qsizetype line = 0; line + 1 < lines.size(); ++line)
            reported = std::max(reported, lines.at(line).toLongLong());
        ASSERT_TRUE(child.readAllStandardError().isEmpty());

        const QuantLiveJournal reopened = test::runTask(store.load(QStringLiteral("W1"), 100));
        const qint64 committed =
            test::storedOwned(reopened.owned, QStringLiteral("o1")).value(u"item").toObject().value(u"qty").toString().toLongLong();
        // Either the last returned update or the one after it, whose rename
        // may have reached the disk before the kill.
        EXPECT_GE(committed, reported) << "round " << round;
        EXPECT_LE(committed, reported + 1) << "round " << round;
    }
    EXPECT_GT(reported, 0);
}

} // namespace
} // namespace tavrin
