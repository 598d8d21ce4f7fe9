#include "dataset_store_fixture.h"

#include "app/quant/adapters/quant_file_journal.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A writer killed at any moment of an append leaves a journal that opens:
// every append that had returned is there, a torn last line is cut, and the
// next append chains on cleanly.
TEST(QuantFileJournalCrashTest, KillsAtRandomMomentsLoseNoReturnedAppend)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"events.jsonl"_s);

    qint64 reported = 0;
    int torn = 0;
    for (int round = 0; round < 12; ++round) {
        QProcess child;
        child.start(test::buildPath(u"tests/journal-append-child"_s), {path, QString::number(random.generate())});
        ASSERT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
        // Every other round waits for the child's first report before its
        // random moment, so that appends are reached however slowly a
        // loaded machine starts the child.
        if (round % 2 == 1) {
            ASSERT_TRUE(child.waitForReadyRead(30000)) << "the child reported no append";
        }
        QThread::msleep(random.bounded(20, 120));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        // The last piece has no line end: cut off by the kill, or nothing.
        for (qsizetype line = 0; line + 1 < lines.size(); ++line)
            reported = std::max(reported, lines.at(line).toLongLong());
        ASSERT_TRUE(child.readAllStandardError().isEmpty());

        if (!QFileInfo::exists(path)) {
            // Killed before its first append.
            EXPECT_EQ(reported, 0);
            continue;
        }
        const qint64 sizeBefore = QFileInfo(path).size();
        QuantFileJournal reopened = QuantFileJournal::open(path);
        const QByteArray bytes = storetest::fileBytes(path);
        if (bytes.size() < sizeBefore)
            ++torn;
        EXPECT_GE(reopened.lastEventSeq(), reported) << "round " << round;
        qint64 event = 0;
        for (const JsonObject &payload : QuantFileJournal::recover(bytes)) {
            for (const JsonValue &value : payload.value(u"events").asArray())
                ASSERT_EQ(value.asObject().value(u"n"), JsonValue(++event)) << "round " << round;
        }
        EXPECT_EQ(event, reopened.lastEventSeq());
        EXPECT_EQ(QuantFileJournal::scanFile(path, {}), bytes.size()) << "the torn tail is cut";
    }
    EXPECT_GT(reported, 0);
    RecordProperty("torn_tails_cut", torn);
}

} // namespace
} // namespace tavrin
