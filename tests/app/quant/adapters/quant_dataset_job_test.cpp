/*
 * Runs dataset jobs by kind against a store folder on disk and checks three things: the result,
 * the exact failure text and the files left behind. An import writes one snapshot file named after
 * the dataset's identity, a load lists and verifies these files, a select writes the selection
 * record, and a freeze writes a run's own file for later reading. State passes between jobs
 * through the folder, so many tests alter files between two jobs to see what the next one accepts.
 * A refused job must leave the store as it was.
 */
#include "dataset_store_fixture.h"

#include "app/quant/adapters/quant_dataset_catalogue.h"
#include "app/quant/market/market_fixture.h"
#include "app/quant/persistence/quant_encoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <sys/types.h>

namespace tavrin::storetest {
namespace {

using namespace Qt::StringLiterals;

// Cuts the seven characters of a prefix such as "csv-v1:", leaving the part that names the file in
// the snapshots folder.
QString hexOf(const QString &id)
{
    return id.mid(7);
}

// Keeps the order of the listing, so tests can check it. The result must carry items: the optional
// is read without a check, and kinds such as "read-run" leave it empty.
QStringList listedIds(const QuantDatasetJobResult &result)
{
    QStringList ids;
    for (const JsonValue &item : *result.items)
        ids.append(item.asObject().value(u"dataset_id").toString());
    return ids;
}

// Hidden and system entries are included, so leftover pending files, pipes and broken links show
// up too. A missing folder gives an empty list, which is why tests that need to know whether a
// folder exists ask for that separately.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST_F(DatasetStoreTest, StoresDocumentsSelectionAndRunsInTheirExactBytes)
{
    const QString id = import(1);
    // The expected snapshot comes straight from the provider, without the store, so the comparison
    // covers what the job wrote and not just what it reads back.
    const QuantDatasetSnapshot expected =
        markettest::provider().importCsv(csvVariant(1), markettest::specification());
    EXPECT_EQ(fileBytes(layout.snapshots() + u"/"_s + hexOf(id) + u".json"_s), expected.stored().toUtf8());

    job(u"select"_s, {{u"id"_s, id}});
    // The record is compared as bytes: keys in sorted order, no spaces and no line end.
    EXPECT_EQ(fileBytes(layout.selection()),
              (u"{\"dataset_id\":\""_s + id + u"\",\"format\":\"tavrin.quant.dataset-selection/1\"}"_s).toUtf8());

    const QString runId = u"run:1767225600000000:42"_s;
    const QuantDatasetJobResult frozen = job(u"freeze"_s, {{u"id"_s, id}, {u"run_id"_s, runId}});
    // A run's file is named by the SHA-256 of the run identity, not by the identity itself, and
    // holds the same bytes as the dataset when no range is given.
    EXPECT_EQ(fileBytes(root + u"/runs/"_s + quantSha256(runId.toUtf8()) + u".json"_s), expected.stored().toUtf8());
    EXPECT_EQ(frozen.frozen->storedSha256(), expected.storedSha256());

    // The listing item: the dataset record and four values of the document.
    const JsonObject item = frozen.items->at(0).asObject();
    JsonObject record = expected.dataset();
    for (const char *key : {"duplicate_rows", "source_sha256"})
        record.insert(QString::fromLatin1(key), expected.toJson().value(QString::fromLatin1(key)));
    for (const char *key : {"acquired_at", "performance_start"})
        record.insert(QString::fromLatin1(key), expected.specification().value(QString::fromLatin1(key)));
    // Both sides go through the canonical text, so the order in which the keys were inserted does
    // not matter.
    EXPECT_EQ(quantCanonical(item), quantCanonical(record));
    EXPECT_EQ(frozen.selectedId, JsonValue(id));
}

TEST_F(DatasetStoreTest, ImportingTheSameBytesTwiceWritesOneFileAndListsInFileOrder)
{
    const QString first = import(1);
    const QuantDatasetJobResult once = job(u"load"_s);
    EXPECT_EQ(import(1), first);
    const QuantDatasetJobResult twice = job(u"load"_s);
    EXPECT_EQ(quantCanonical(*twice.items), quantCanonical(*once.items));
    EXPECT_EQ(entriesOf(layout.snapshots()).size(), 1);

    // The identities share one prefix, so sorting them gives the order of the file names. The
    // expected list therefore does not depend on the order of the imports.
    QStringList ids{first, import(2), import(3)};
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(listedIds(job(u"load"_s)), ids);
}

// Entries the store did not write make every listing fail and stay where
// they are; leftovers of interrupted writes are skipped.
TEST_F(DatasetStoreTest, ForeignEntriesInTheSnapshotsFolderFailTheListingAndStay)
{
    const QString id = import(1);
    const QString stored = layout.datasetFile(id);
    // A well-formed dataset file name that belongs to no imported content, so a refusal must come
    // from what lies under the name and not from the name's shape.
    const QString other = layout.snapshots() + u"/"_s + QString(64, u'a') + u".json"_s;
    struct Case {
        const char *name;
        std::function<void()> plant;
        QString planted;
        QString failure;
    };
    // The plant functions capture by reference and run one at a time in the loop below. No two
    // foreign entries are present together, so a failure belongs to its own case.
    const QList<Case> cases{
        {"a stray text file", [&] { writeFile(layout.snapshots() + u"/notes.txt"_s, "hello"); },
         layout.snapshots() + u"/notes.txt"_s, u"FormatException: 数据目录出现未知文件；保留现场"_s},
        {"a dataset under another valid name", [&] { QFile::copy(stored, other); }, other,
         u"FormatException: 数据集文件名与内容身份不符"_s},
        {"a link to a valid dataset file", [&] { QFile::link(stored, other); }, other,
         u"FormatException: 数据文件缺失或为链接"_s},
        {"a folder under a dataset file name", [&] { QDir().mkdir(other); }, other,
         u"FormatException: 数据文件缺失或为链接"_s},
        {"a pipe under a dataset file name", [&] { ::mkfifo(QFile::encodeName(other).constData(), 0600); }, other,
         u"FormatException: 数据文件缺失或为链接"_s},
        {"a truncated dataset file", [&] { writeFile(other, fileBytes(stored).left(100)); }, other,
         u"DATA_SNAPSHOT: Invalid snapshot encoding or structure"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        for (const char *kind : {"load", "select", "delete", "import"}) {
            SCOPED_TRACE(kind);
            // One set of values serves all four kinds: "select" and "delete" use the identity,
            // "import" the specification and the CSV bytes. Even an import of content that is
            // already stored must report the foreign entry.
            JsonObject values{{u"id"_s, id}, {u"spec"_s, specificationText()}};
            EXPECT_EQ(failureOf([&] { quantDatasetJob(root, schemaJson(), QString::fromLatin1(kind),
                                                      {values, csvVariant(1)}); }),
                      c.failure);
            if (c.failure == u"ok"_s && QByteArrayView(kind) == "delete")
                import(1);
        }
        // exists() follows links and is false for a link whose target is gone, so isSymLink() is
        // asked as well to tell a broken link from a removed one.
        EXPECT_TRUE(QFileInfo(c.planted).exists() || QFileInfo(c.planted).isSymLink());
        if (QFileInfo(c.planted).isDir())
            QDir(c.planted).removeRecursively();
        else
            QFile::remove(c.planted);
        // With the entry gone the store lists the first dataset again, which shows that the
        // refused delete did not touch it.
        EXPECT_EQ(listedIds(job(u"load"_s)), QStringList{id});
    }
}

// A write cut short by a kill leaves its pending file: the next listing
// removes it once its writer is gone, and leaves a pending file of a
// running writer (this process, or another) where it is.
TEST_F(DatasetStoreTest, PendingFilesOfGoneWritersAreRemovedAtLoad)
{
    const QString id = import(1);
    const QString stored = layout.datasetFile(id);
    QProcess gone;
    gone.start(u"true"_s, {});
    ASSERT_TRUE(gone.waitForFinished(30000));
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 0;
    QProcess running;
    running.start(u"sleep"_s, {u"600"_s});
    // The process must have started before its identifier is used in a file name below.
    ASSERT_TRUE(running.waitForStarted(30000));
    // A pending file is named after its target, with the writer's process identifier and a number
    // added: process 812 with number 5 would give "<target>.812_5.pending". The listing decides by
    // the process identifier, not by the number or the content.
    const struct {
        const char *name;
        QString path;
        bool stays;
    } cases[] = {
        {"of a process that ended", stored + u".%1_17.pending"_s.arg(deadPid), false},
        {"of the selection's write", layout.selection() + u".%1_3.pending"_s.arg(deadPid), true}, // not a listed folder
        {"of another dataset", layout.snapshots() + u"/"_s + QString(64, u'b') + u".json.%1_9.pending"_s.arg(deadPid),
         false},
        {"of a running process", stored + u".%1_5.pending"_s.arg(running.processId()), true},
        {"of this process", stored + u".%1_6.pending"_s.arg(QCoreApplication::applicationPid()), true},
    };
    for (const auto &c : cases)
        writeFile(c.path, "{\"trunc");
    // The contents are cut-off JSON, so a listing that tried to read any of these files as a
    // dataset would fail here.
    EXPECT_EQ(listedIds(job(u"load"_s)), QStringList{id});
    for (const auto &c : cases)
        EXPECT_EQ(QFileInfo::exists(c.path), c.stays) << c.name;
    // The process is ended after the checks, because its pending file stays just as long as its
    // writer runs.
    running.kill();
    running.waitForFinished();
}

// A rewritten store file keeps the mode the user gave the old one.
TEST_F(DatasetStoreTest, ARewrittenFileKeepsItsMode)
{
    const QString id = import(1);
    job(u"select"_s, {{u"id"_s, id}});
    // The mask keeps the permission bits with the set-user, set-group and sticky bits, and drops
    // the file type that st_mode also holds.
    const auto modeOf = [](const QString &path) {
        struct stat status {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        return status.st_mode & 07777;
    };
    // Mode 0444 gives the owner no write permission, and the selection must still be replaced
    // without an error. Each mode goes through two rewrites, to null and back to the dataset, so
    // the content really changes both times.
    for (const mode_t mode : {mode_t(0444), mode_t(0640), mode_t(0600)}) {
        ASSERT_EQ(::chmod(QFile::encodeName(layout.selection()).constData(), mode), 0);
        job(u"select"_s, {{u"id"_s, JsonValue()}});
        EXPECT_EQ(modeOf(layout.selection()), mode);
        // The load reads the rewritten record back, which shows that the kept mode does not come
        // from a write that was skipped.
        EXPECT_EQ(job(u"load"_s).selectedId, JsonValue());
        job(u"select"_s, {{u"id"_s, id}});
        EXPECT_EQ(modeOf(layout.selection()), mode);
    }
}

// A stored dataset is verified once: a listing after the first knows it by
// its file's identity. Any change of the file (bytes edited, even to the
// same size) is checked afresh; the same bytes back pass again.
TEST_F(DatasetStoreTest, AVerifiedDatasetIsKnownUntilItsFileChanges)
{
    const QString id = import(2);
    const QString stored = layout.datasetFile(id);
    const QByteArray original = fileBytes(stored);
    EXPECT_EQ(listedIds(job(u"load"_s)), QStringList{id});
    // The second load meets an unchanged file that the first one has verified, and must list the
    // same dataset.
    EXPECT_EQ(listedIds(job(u"load"_s)), QStringList{id});

    QByteArray edited = original;
    const qsizetype volume = edited.indexOf("\"volume\":\"");
    ASSERT_GT(volume, 0);
    // The searched text "volume":" with its quotes is ten characters long, so this is the first
    // character of the volume's value. Replacing one digit by another keeps the JSON valid and the
    // size equal, leaving the change of content as the thing to detect.
    const qsizetype digit = volume + 10;
    edited[digit] = edited.at(digit) == '1' ? '2' : '1'; // same size, other bytes
    writeFile(stored, edited);
    EXPECT_EQ(failureOf([&] { job(u"load"_s); }), u"DATA_SNAPSHOT: Stored snapshot differs from its verified source"_s);
    writeFile(stored, original);
    // The earlier failure must not stick to the file: with the original bytes back, the dataset
    // verifies again.
    EXPECT_EQ(listedIds(job(u"load"_s)), QStringList{id});
}

TEST_F(DatasetStoreTest, TheSelectionRecordMustNameAListedDataset)
{
    const QString id = import(1);
    const QByteArray valid = QuantDatasetCatalogue::selectionRecord(id).toUtf8();
    struct Case {
        const char *name;
        QByteArray record;
        QString failure;
    };
    // Spaces after the record bring its size to the wanted number: a record of 130 bytes gets 894
    // spaces to reach 1024, and 895 to reach 1025. The first still parses, since JSON allows
    // trailing spaces, and the second is refused for its size.
    const QList<Case> cases{
        {"exactly the bound, padded", valid + QByteArray(1024 - valid.size(), ' '), u"ok"_s},
        {"one byte above the bound", valid + QByteArray(1025 - valid.size(), ' '),
         u"DATA_LIMIT: 数据文件超过大小限制"_s},
        {"null", QuantDatasetCatalogue::selectionRecord(JsonValue()).toUtf8(), u"ok"_s},
        {"a dataset no longer present", QuantDatasetCatalogue::selectionRecord(idOf(2)).toUtf8(),
         u"FormatException: 数据集选择记录无效或引用丢失"_s},
        {"a further key", "{\"dataset_id\":null,\"format\":\"tavrin.quant.dataset-selection/1\",\"x\":1}",
         u"FormatException: 数据集选择记录无效或引用丢失"_s},
        {"another format", "{\"dataset_id\":null,\"format\":\"tavrin.quant.dataset-selection/2\"}",
         u"FormatException: 数据集选择记录无效或引用丢失"_s},
        {"not an object", "[]", u"FormatException: 数据集选择记录无效或引用丢失"_s},
        {"not UTF-8", "\xff", u"FormatException: 数据集选择记录无效或引用丢失"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(layout.selection(), c.record);
        // The selection is read as part of a load, so a bad record makes the whole listing fail
        // although the dataset itself is intact.
        EXPECT_EQ(failureOf([&] { job(u"load"_s); }), c.failure);
    }
    // The old record has to go first, because QFile::link does not replace an existing file. Its
    // first argument is the target and its second the name of the link.
    QFile::remove(layout.selection());
    QFile::link(layout.datasetFile(id), layout.selection());
    EXPECT_EQ(failureOf([&] { job(u"load"_s); }), u"FormatException: 数据文件缺失或为链接"_s);
}

TEST_F(DatasetStoreTest, SelectAndDeleteKeepTheSelectionConsistent)
{
    const QString first = import(1);
    const QString second = import(2);
    EXPECT_EQ(failureOf([&] { job(u"select"_s, {{u"id"_s, idOf(3)}}); }),
              u"FormatException: 不能选择不存在或未核验的数据集"_s);
    // A refused select must not leave an empty or partial record behind.
    EXPECT_FALSE(QFileInfo::exists(layout.selection()));

    job(u"select"_s, {{u"id"_s, first}});
    job(u"freeze"_s, {{u"id"_s, first}, {u"run_id"_s, u"run:1:1"_s}});
    EXPECT_EQ(failureOf([&] { job(u"delete"_s, {{u"id"_s, idOf(3)}}); }), u"FormatException: 数据集不存在"_s);

    // Deleting another dataset keeps the selection; deleting the selected
    // one clears it, and the frozen run stays.
    EXPECT_EQ(job(u"delete"_s, {{u"id"_s, second}}).selectedId, JsonValue(first));
    const QuantDatasetJobResult deleted = job(u"delete"_s, {{u"id"_s, first}});
    EXPECT_TRUE(deleted.items->isEmpty());
    EXPECT_TRUE(deleted.selectedId.isNull());
    // Clearing the selection writes a record that holds null; the file is not removed.
    EXPECT_EQ(fileBytes(layout.selection()), QuantDatasetCatalogue::selectionRecord(JsonValue()).toUtf8());
    EXPECT_TRUE(QFileInfo::exists(layout.runFile(u"run:1:1"_s)));
    // Selecting nothing is allowed even when the store holds no dataset, unlike selecting an
    // unknown identity.
    EXPECT_TRUE(job(u"select"_s, {{u"id"_s, JsonValue()}}).selectedId.isNull());
}

TEST_F(DatasetStoreTest, ExportsTheImportedBytesOnlyOutsideTheStore)
{
    const QString id = import(1);
    const QString target = outside(u"out/export.csv"_s);
    QDir().mkpath(outside(u"out"_s));
    job(u"export"_s, {{u"id"_s, id}, {u"path"_s, target}});
    EXPECT_EQ(fileBytes(target), csvVariant(1));
    // The export is the one entry in the target folder, so no pending file is left next to it.
    EXPECT_EQ(entriesOf(outside(u"out"_s)), QStringList{u"export.csv"_s});

    // Both links lie outside the store but lead into it, so a check of the path's text alone would
    // let the exports below through.
    QFile::link(root, outside(u"into-store"_s));
    QFile::link(layout.snapshots(), outside(u"into-snapshots"_s));
    const QString refused = u"FormatException: 请导出到数据目录以外的位置"_s;
    // A target is judged by the place it leads to: directly, through a link or through "..". A
    // missing target folder outside the store is a different failure and comes from the file
    // system.
    const QList<std::pair<QString, QString>> cases{
        {root + u"/x.csv"_s, refused},
        {layout.snapshots() + u"/x.csv"_s, refused},
        {layout.datasetFile(id), refused},
        {outside(u"into-store/x.csv"_s), refused},
        {outside(u"into-snapshots/x.csv"_s), refused},
        {outside(u"out/../datasets/x.csv"_s), refused},
        {outside(u"missing/x.csv"_s), u"FileSystemException"_s},
    };
    for (const auto &[path, failure] : cases) {
        SCOPED_TRACE(path.toStdString());
        // The comparison covers the start of the text, because the file system failure carries
        // further details after its type.
        EXPECT_TRUE(failureOf([&] { job(u"export"_s, {{u"id"_s, id}, {u"path"_s, path}}); }).startsWith(failure));
    }
    // None of the refused exports left a file in the store, and the dataset that one of them named
    // as its target is still there.
    EXPECT_EQ(entriesOf(root), (QStringList{u"snapshots"_s}));
    EXPECT_EQ(entriesOf(layout.snapshots()), QStringList{hexOf(id) + u".json"_s});

    // A link at the target is refused, never followed or replaced.
    QFile::link(outside(u"out/export.csv"_s), outside(u"out/link.csv"_s));
    EXPECT_EQ(failureOf([&] { job(u"export"_s, {{u"id"_s, id}, {u"path"_s, outside(u"out/link.csv"_s)}}); }),
              u"FormatException: 数据目标不能是链接或目录"_s);
    EXPECT_TRUE(QFileInfo(outside(u"out/link.csv"_s)).isSymLink());
    // The identity's shape is checked too: "xyz" after the prefix is not a valid hash.
    EXPECT_EQ(failureOf([&] { job(u"export"_s, {{u"id"_s, u"csv-v1:xyz"_s}, {u"path"_s, target}}); }),
              u"FormatException: Invalid dataset identity"_s);
}

TEST_F(DatasetStoreTest, FreezesARunOnceAndReadsItBackVerified)
{
    const QString id = import(1);
    const QString runId = u"run:1767225600000000:7"_s;
    const QuantDatasetSnapshot whole = *job(u"freeze"_s, {{u"id"_s, id}, {u"run_id"_s, runId}}).frozen;
    // A run is frozen once. A second freeze is refused even with the same dataset, so an existing
    // run file is never written again.
    EXPECT_EQ(failureOf([&] { job(u"freeze"_s, {{u"id"_s, id}, {u"run_id"_s, runId}}); }),
              u"FormatException: Run dataset identity differs or already frozen"_s);

    const QuantDatasetSnapshot range =
        *job(u"freeze"_s, {{u"id"_s, id}, {u"run_id"_s, u"run:2:2"_s}, {u"range"_s, lastTwoBars()}}).frozen;
    // A cut to a range is a dataset of its own: it has other bars and so another identity, and the
    // run file holds the cut document.
    EXPECT_NE(range.id(), id);
    EXPECT_EQ(range.bars().size(), 2);
    EXPECT_EQ(fileBytes(layout.runFile(u"run:2:2"_s)), range.stored().toUtf8());

    // "verify-run" checks what "read-run" does, twice in a row as once,
    // and hands back no snapshot.
    const auto readRun = [&](const QString &run, const QString &dataset, const QString &digest) {
        const QString read = failureOf([&] {
            const QuantDatasetJobResult read =
                job(u"read-run"_s, {{u"run_id"_s, run}, {u"id"_s, dataset}, {u"digest"_s, digest}});
            EXPECT_FALSE(read.items.has_value());
            EXPECT_EQ(read.frozen->stored(), whole.stored());
        });
        // The second pass repeats the verification of a file that has just been checked, so a
        // remembered result must not change the answer.
        for (int time = 0; time < 2; ++time) {
            EXPECT_EQ(failureOf([&] {
                          const QuantDatasetJobResult verified =
                              job(u"verify-run"_s, {{u"run_id"_s, run}, {u"id"_s, dataset}, {u"digest"_s, digest}});
                          EXPECT_FALSE(verified.items.has_value());
                          EXPECT_FALSE(verified.frozen.has_value());
                      }),
                      read);
        }
        return read;
    };
    EXPECT_EQ(readRun(runId, id, whole.storedSha256()), u"ok"_s);
    // The digest matches the file but the identity is that of the cut, so one correct value is not
    // enough.
    EXPECT_EQ(readRun(runId, range.id(), whole.storedSha256()),
              u"FormatException: Frozen run dataset identity/digest mismatch"_s);
    // "run:x" is refused for its shape, before any file is looked for, while "run:3:3" is well
    // formed but was never frozen and so fails on the missing file.
    EXPECT_EQ(readRun(u"run:x"_s, id, whole.storedSha256()), u"FormatException: Invalid run identity"_s);
    EXPECT_EQ(readRun(u"run:3:3"_s, id, whole.storedSha256()), u"FormatException: 数据文件缺失或为链接"_s);

    QByteArray changed = fileBytes(layout.runFile(runId));
    // Changes one byte and keeps the size, so the digest has to reveal the difference.
    changed[changed.size() - 2] = changed[changed.size() - 2] == '0' ? '1' : '0';
    writeFile(layout.runFile(runId), changed);
    EXPECT_EQ(readRun(runId, id, whole.storedSha256()), u"FormatException: Frozen run snapshot bytes changed"_s);
}

// The run host cuts a run's input from a stored dataset without listing
// the store, so the document itself must match its name.
TEST_F(DatasetStoreTest, FreezeInputCutsARangeAndWritesNothing)
{
    const QString id = import(1);
    const QStringList before = entriesOf(root);
    const QuantDatasetJobResult cut = job(u"freeze-input"_s, {{u"id"_s, id}, {u"range"_s, lastTwoBars()}});
    EXPECT_FALSE(cut.items.has_value());
    EXPECT_NE(cut.frozen->id(), id);
    EXPECT_EQ(cut.frozen->bars().size(), 2);
    // The store's top folder is unchanged, so the cut created no runs folder, unlike "freeze".
    EXPECT_EQ(entriesOf(root), before);

    EXPECT_EQ(failureOf([&] { job(u"freeze-input"_s, {{u"id"_s, u"x"_s}, {u"range"_s, lastTwoBars()}}); }),
              u"FormatException: Invalid dataset identity"_s);
    // The copied file is valid in itself but lies under the name of dataset 2 while its content is
    // dataset 1.
    QFile::copy(layout.datasetFile(id), layout.datasetFile(idOf(2)));
    EXPECT_EQ(failureOf([&] { job(u"freeze-input"_s, {{u"id"_s, idOf(2)}, {u"range"_s, lastTwoBars()}}); }),
              u"FormatException: 行情数据身份不一致"_s);
}

TEST_F(DatasetStoreTest, ReadingARunOfAStoreWithoutRunsCreatesNothing)
{
    const auto readRun = [&] {
        return failureOf([&] {
            job(u"read-run"_s, {{u"run_id"_s, u"run:1:1"_s}, {u"id"_s, idOf(1)}, {u"digest"_s, QString(64, u'0')}});
        });
    };
    EXPECT_EQ(readRun(), u"FormatException: 冻结数据目录缺失"_s);
    // The failed read must not create the store's folder on its way to the missing runs folder.
    EXPECT_FALSE(QFileInfo::exists(root));
    import(1);
    // After an import the store exists but has no runs folder, and the failure stays the same.
    EXPECT_EQ(readRun(), u"FormatException: 冻结数据目录缺失"_s);
    EXPECT_EQ(entriesOf(root), (QStringList{u"snapshots"_s}));
}

TEST_F(DatasetStoreTest, RefusesLinksAndFilesInPlaceOfItsFolders)
{
    QDir().mkpath(outside(u"elsewhere"_s));
    // The link leads to a real, empty folder, so the load is refused for the link itself and not
    // for what it would find there.
    QFile::link(outside(u"elsewhere"_s), root);
    EXPECT_EQ(failureOf([&] { job(u"load"_s); }), u"FormatException: 数据目录不能是链接或普通文件"_s);
    // Removes the link, not the folder it points to, so that a real folder can take its place for
    // the second case.
    QFile::remove(root);
    QDir().mkpath(root);
    writeFile(layout.snapshots(), "not a folder");
    EXPECT_EQ(failureOf([&] { job(u"load"_s); }), u"FormatException: 数据目录不能是链接或普通文件"_s);
}

TEST_F(DatasetStoreTest, BoundsTheSpecificationTheKindAndTheCsv)
{
    // The text is 1,048,577 spaces, one byte above 1 MiB. It is not valid JSON either, so the
    // limit message shows that the size is checked before the parsing.
    QuantDatasetJobInput oversized{{{u"spec"_s, QString(1024 * 1024 + 1, u' ')}}, csvVariant(1)};
    EXPECT_EQ(failureOf([&] { quantDatasetJob(root, schemaJson(), u"import"_s, oversized); }),
              u"DATA_LIMIT: 规格 JSON 超过 1 MiB"_s);
    QuantDatasetJobInput duplicated{{{u"spec"_s, u"{\"a\":1,\"a\":1}"_s}}, csvVariant(1)};
    // A repeated key is refused even though both values are equal.
    EXPECT_EQ(failureOf([&] { quantDatasetJob(root, schemaJson(), u"import"_s, duplicated); }),
              u"FormatException: Invalid or duplicate JSON"_s);
    EXPECT_EQ(failureOf([&] { job(u"compact"_s); }), u"FormatException: 未知数据集操作"_s);

    // The CSV bound applies to the file read, before any parsing.
    const QString big = outside(u"big.csv"_s);
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Growing the file by resize gives 67,108,865 bytes, one above 64 MiB, without writing that
    // content from memory.
    ASSERT_TRUE(file.resize(64LL * 1024 * 1024 + 1));
    file.close();
    EXPECT_EQ(failureOf([&] { job(u"inspect"_s, {{u"path"_s, big}}); }), u"DATA_LIMIT: 数据文件超过大小限制"_s);
    EXPECT_EQ(failureOf([&] { job(u"import"_s, {{u"path"_s, big}, {u"spec"_s, specificationText()}}); }),
              u"DATA_LIMIT: 数据文件超过大小限制"_s);
    EXPECT_TRUE(entriesOf(layout.snapshots()).isEmpty());

    const QString small = outside(u"small.csv"_s);
    writeFile(small, csvVariant(1));
    const QuantDatasetJobResult inspected = job(u"inspect"_s, {{u"path"_s, small}});
    // An inspection returns a preview that agrees with the provider's own, and an empty listing
    // because nothing was stored.
    EXPECT_EQ(inspected.preview->value(u"row_count"_s), markettest::provider().inspectCsv(csvVariant(1)).value(u"row_count"_s));
    EXPECT_TRUE(inspected.items->isEmpty());
}

// At most 1,000 datasets and 1,000 entries: the limits of one listing's
// memory and time.
TEST_F(DatasetStoreTest, RefusesThe1001stDatasetAndThe1001stEntry)
{
    QDir().mkpath(layout.snapshots());
    // The files are written directly, since an import also goes through the listing and would read
    // a growing store a thousand times.
    for (int variant = 0; variant < 1000; ++variant) {
        const QuantDatasetSnapshot snapshot =
            markettest::provider().importCsv(csvVariant(variant), markettest::specification());
        writeFile(layout.datasetFile(snapshot.id()), snapshot.stored().toUtf8());
    }
    // Variants 0 to 999 fill the store, so variant 1000 would be the 1,001st dataset.
    EXPECT_EQ(failureOf([&] { import(1000); }), u"DATA_LIMIT: 最多支持 1000 份数据集"_s);
    EXPECT_EQ(import(999), idOf(999)); // already stored: nothing to write
    // The empty pending file is no dataset, but it counts as an entry: 1,000 datasets and this
    // file make 1,001, and the load is refused before it lists them.
    writeFile(layout.datasetFile(idOf(0)) + u".1_1.pending"_s, "");
    EXPECT_EQ(failureOf([&] { job(u"load"_s); }), u"DATA_LIMIT: 最多支持 1000 份数据文件"_s);
}

} // namespace
} // namespace tavrin::storetest
