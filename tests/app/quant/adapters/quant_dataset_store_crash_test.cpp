#include "dataset_store_fixture.h"

#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

namespace tavrin::storetest {
namespace {

using namespace Qt::StringLiterals;

constexpr int kFiles = 30;

class DatasetStoreCrashTest : public DatasetStoreTest {
protected:
    DatasetStoreCrashTest()
    {
        writeFile(outside(u"schema.json"_s), schemaJson().toUtf8());
        writeFile(outside(u"spec.json"_s), specificationText().toUtf8());
        QDir().mkpath(outside(u"csv"_s));
        for (int file = 0; file < kFiles; ++file) {
            writeFile(csvPath(file), csvVariant(file));
            expectedIds.insert(file, idOf(file));
        }
    }

    QString csvPath(int file) const { return outside(u"csv/%1.csv"_s.arg(file)); }

    // Starts the child on the given files; the files whose import and
    // selection it reported as finished, by the output it wrote before
    // it ended.
    void startChild(QProcess &child, const QList<int> &files) const
    {
        QStringList arguments{root, outside(u"schema.json"_s), outside(u"spec.json"_s)};
        for (int file : files)
            arguments.append(csvPath(file));
        child.start(test::buildPath(u"tests/dataset-import-child"_s), arguments);
        ASSERT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
    }

    QList<int> finishedFiles(QProcess &child, const QList<int> &files) const
    {
        QList<int> finished;
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        // The last piece has no line end: a line cut off by the kill, or
        // nothing.
        for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
            const QList<QByteArray> fields = lines.at(line).split(' ');
            EXPECT_EQ(fields.size(), 2) << lines.at(line).toStdString();
            if (fields.size() != 2)
                continue;
            const int file = files.value(fields.at(0).toInt(), -1);
            EXPECT_EQ(QString::fromLatin1(fields.at(1)), expectedIds.value(file));
            finished.append(file);
        }
        return finished;
    }

    // What "load" must find after any crash: every finished import, only
    // datasets of the given files, and a selection of a listed one.
    void verifyStore(const QSet<int> &finished) const
    {
        const QuantDatasetJobResult loaded = job(u"load"_s);
        QSet<QString> listed;
        for (const JsonValue &item : *loaded.items)
            listed.insert(item.asObject().value(u"dataset_id"_s).toString());
        for (int file : finished)
            EXPECT_TRUE(listed.contains(expectedIds.value(file))) << "lost: file " << file;
        const QList<QString> known = expectedIds.values();
        for (const QString &id : listed)
            EXPECT_TRUE(known.contains(id)) << id.toStdString();
        EXPECT_TRUE(loaded.selectedId.isNull() || listed.contains(loaded.selectedId.toString()));
    }

    QMap<int, QString> expectedIds;
};

// A process killed at any moment of an import or a selection leaves the
// store readable with everything it had finished: files are replaced only
// by a rename of a complete pending file, and leftover pending files are
// skipped.
TEST_F(DatasetStoreCrashTest, KillsAtRandomMomentsLoseNothingStored)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);

    QSet<int> finished;
    QElapsedTimer clock;
    clock.start();
    int rounds = 0;
    while (clock.elapsed() < 8000 && rounds < 60 && finished.size() < kFiles) {
        ++rounds;
        // The files not stored yet, and one that is (an import that writes
        // nothing, then a selection).
        QList<int> files;
        for (int file = 0; file < kFiles; ++file) {
            if (!finished.contains(file))
                files.append(file);
        }
        if (!finished.isEmpty())
            files.prepend(*finished.begin());
        QProcess child;
        ASSERT_NO_FATAL_FAILURE(startChild(child, files));
        QThread::msleep(random.bounded(5, 150));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));
        for (int file : finishedFiles(child, files))
            finished.insert(file);
        ASSERT_NO_FATAL_FAILURE(verifyStore(finished));
    }

    // The rest without a kill: all stored, the last one selected.
    QList<int> rest;
    for (int file = 0; file < kFiles; ++file) {
        if (!finished.contains(file))
            rest.append(file);
    }
    if (!rest.isEmpty()) {
        QProcess child;
        ASSERT_NO_FATAL_FAILURE(startChild(child, rest));
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        EXPECT_EQ(finishedFiles(child, rest), rest);
        const QuantDatasetJobResult loaded = job(u"load"_s);
        EXPECT_EQ(loaded.selectedId.toString(), expectedIds.value(rest.last()));
    }
    const QuantDatasetJobResult loaded = job(u"load"_s);
    EXPECT_EQ(loaded.items->size(), kFiles);
    const QStringList leftovers = QDir(layout.snapshots()).entryList({u"*.pending"_s}, QDir::Files);
    RecordProperty("rounds", rounds);
    RecordProperty("pending_leftovers", static_cast<int>(leftovers.size()));
}

} // namespace
} // namespace tavrin::storetest
