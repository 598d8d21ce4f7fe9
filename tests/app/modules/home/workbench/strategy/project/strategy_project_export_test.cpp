/*
 * Checks how a strategy project gets to disk by two routes: as an exported file under a path the
 * user picks, and as a draft in the account's key-value storage. The export tests freeze a draft,
 * answer the two questions of save with prepared replies and then read the folder. The storage
 * tests write several drafts, open the same file anew and look the drafts up by id and by name.
 */
#include "app/modules/home/workbench/strategy/draft/draft_test_support.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_export.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_store.h"
#include "app/utils/storage/atomic_file_writer.h"
#include "app/utils/storage/key_value_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using test::q;

TEST(StrategyProjectExport, ProposedFileNamesAreSafeOnEveryFileSystem)
{
    struct Case {
        QString name;
        QString file;
    };
    // Each forbidden character becomes one underscore, and blanks and dots at the ends go. The cut
    // depends on more than the number of characters: 90 letters shrink to 80, but the three-byte
    // character stops at 73, which is 219 bytes in UTF-8. Windows reserves device names even
    // before a dot, so COM1.backup gets an underscore and console, a different name, does not.
    const Case cases[] = {
        {q(" . Report: Q1/Q2 .. "), q("Report_ Q1_Q2.tstrategy")},
        {q("...."), q("Strategy.tstrategy")},
        {q("Model.TSTRATEGY"), q("Model.tstrategy")},
        {q("a\tb|c*d?e\"f<g>h\\i"), q("a_b_c_d_e_f_g_h_i.tstrategy")},
        {QString(100, QChar(u'策')), QString(73, QChar(u'策')) + q(".tstrategy")},
        {QString(90, u'a'), QString(80, u'a') + q(".tstrategy")},
        {q("con"), q("_con.tstrategy")},
        {q("COM1.backup"), q("_COM1.backup.tstrategy")},
        {q("console"), q("console.tstrategy")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrategyProjectExport::fileNameFor(c.name), c.file) << c.name.toStdString();
    EXPECT_EQ(StrategyProjectExport::destination(q("/x/a")), q("/x/a.tstrategy"));
    EXPECT_EQ(StrategyProjectExport::destination(q("/x/a.TStrategy")), q("/x/a.TStrategy"));
}

class StrategyProjectExportSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        draft.rename(q("Exported"));
    }
    // Answers the file question with picked and the overwrite question with replace, noting what
    // each was given. The task is run to its end inside one statement, so the export and the
    // captures of both coroutine lambdas live as long as the task needs them.
    std::optional<QString> save(std::optional<QString> picked, bool replace)
    {
        const StrategyProjectExport exported = StrategyProjectExport::freeze(draft);
        return test::runTask(exported.save(
            [this, picked](QString fileName) -> QCoro::Task<std::optional<QString>> {
                proposed = fileName;
                co_return picked;
            },
            [this, replace](QString path) -> QCoro::Task<bool> {
                asked.append(path);
                co_return replace;
            }));
    }
    QByteArray contents(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    VisualStrategyDocument draft;
    QString proposed;
    QStringList asked;
};

TEST_F(StrategyProjectExportSave, AsksOnlyWhenTheAddedExtensionMeetsAFile)
{
    const QString typed = dir.filePath(q("model"));
    EXPECT_EQ(save(typed, false), typed + q(".tstrategy"));
    EXPECT_EQ(proposed, q("Exported.tstrategy"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(contents(typed + q(".tstrategy")), StrategyProjectFile::encode(draft));

    EXPECT_EQ(save(typed, false), std::nullopt); // exists: asked, refused
    EXPECT_EQ(asked, QStringList{typed + q(".tstrategy")});
    EXPECT_EQ(save(typed, true), typed + q(".tstrategy"));
    const QString capital = dir.filePath(q("model.TSTRATEGY"));
    QFile(capital).open(QIODevice::WriteOnly);
    // The list grows across saves, so it is emptied here to let the next check see only its own
    // questions.
    asked.clear();
    EXPECT_EQ(save(capital, false), capital); // typed with the extension: no question
    EXPECT_TRUE(asked.isEmpty());
    // No picked path ends the save without a result, whereas a path of blanks is an error.
    EXPECT_EQ(save(std::nullopt, true), std::nullopt);
    EXPECT_THROW(save(q("  "), true), FormatException);
}

TEST_F(StrategyProjectExportSave, AFailedWriteLeavesTheExistingFileWhole)
{
    const QString path = dir.filePath(q("kept.tstrategy"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    // The temporary sibling cannot be made: a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(AtomicFileWriter::temporaryPath(path)));
    EXPECT_THROW(save(path, true), StateError);
    EXPECT_EQ(contents(path), QByteArray("old"));
}

TEST(StrategyProjectExport, FromContentsChecksTheFile)
{
    EXPECT_THROW(StrategyProjectExport::fromContents("{}"), FormatException);
    VisualStrategyDocument draft;
    const QByteArray text = StrategyProjectFile::encode(draft);
    const StrategyProjectExport exported = StrategyProjectExport::fromContents(text);
    EXPECT_EQ(exported.contents(), text);
    EXPECT_EQ(exported.fileName(), q("EMA 趋势 + RSI 过滤策略.tstrategy"));
}

class StrategyProjectStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storage = test::runTask(KeyValueStore::open(path()));
    }
    QString path() const { return dir.filePath(q("store.json")); }
    // Reads storage at the moment of the call, so it must not be called between the reset and the
    // reopening; afterwards it works on the new store.
    AccountLocalStorage account() const { return AccountLocalStorage(*storage, AccountLocalScope(q("https://a"), q("1"))); }

    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> storage;
};

TEST_F(StrategyProjectStoreTest, DraftsPersistPerIdAndNamesFindTheirOnlyProject)
{
    StrategyProjectStore store(account());
    VisualStrategyDocument one;
    one.rename(q("One"));
    VisualStrategyDocument two;
    two.rename(q("Two"));
    // The three saves are started before any is waited for. Each must keep the drafts of the
    // others, which the lookups after reopening confirm.
    QCoro::Task<void> first = store.save(q("a"), one.toJson());
    QCoro::Task<void> second = store.save(q("b"), two.toJson());
    QCoro::Task<void> third = store.save(q("c"), two.toJson());
    test::runTask(std::move(first));
    test::runTask(std::move(second));
    test::runTask(std::move(third));
    // Destroying the old store first leaves only the file, so what reopened finds has really been
    // written. The first project store is not used again after this.
    storage.reset();
    storage = test::runTask(KeyValueStore::open(path()));
    StrategyProjectStore reopened(account());
    EXPECT_EQ(VisualStrategyDocument(*reopened.load(q("a"))).name(), q("One"));
    EXPECT_EQ(reopened.uniqueIdForName(q("One")), q("a"));
    EXPECT_EQ(reopened.uniqueIdForName(q("Two")), std::nullopt);
    EXPECT_EQ(reopened.uniqueIdForName(q("Three")), std::nullopt);
    test::runTask(reopened.remove(q("c")));
    EXPECT_EQ(reopened.uniqueIdForName(q("Two")), q("b"));
    EXPECT_FALSE(reopened.load(q("c")));

    // Unreadable text under the key counts as no drafts, and the next save must still work instead
    // of failing on it.
    test::runTask(storage->write(account().scope().key(StrategyProjectStore::storageKey), "broken"));
    EXPECT_FALSE(reopened.load(q("a")));
    test::runTask(reopened.save(q("d"), one.toJson()));
    EXPECT_TRUE(reopened.load(q("d")));
}

} // namespace
} // namespace tavrin
