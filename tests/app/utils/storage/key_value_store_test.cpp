#include "app/utils/errors/exceptions.h"
#include "app/utils/storage/atomic_file_writer.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tavrin {
namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

JsonObject fileObject(const QString &path)
{
    return Json::parse(QByteArrayView(fileBytes(path))).asObject();
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<KeyValueStore> open() { return test::runTask(KeyValueStore::open(path)); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("data/store.json"));
};

TEST_F(KeyValueStoreTest, WritesOfOneTurnBecomeOnePersistAndReadsSeeThemAtOnce)
{
    auto store = open();
    store->write(QStringLiteral("a"), QStringLiteral("text"));
    store->write(QStringLiteral("b"), 42);
    store->write(QStringLiteral("c"), true);
    auto last = store->remove(QStringLiteral("c"));

    // In memory at once, on disk not yet.
    EXPECT_EQ(store->read<QString>(QStringLiteral("a")), QStringLiteral("text"));
    EXPECT_EQ(store->read<qint64>(QStringLiteral("b")), 42);
    EXPECT_FALSE(store->contains(QStringLiteral("c")));
    EXPECT_FALSE(QFile::exists(path));

    test::runTask(std::move(last));
    EXPECT_EQ(store->persistCount(), 1u);
    EXPECT_EQ(fileObject(path), (JsonObject{{QStringLiteral("a"), QStringLiteral("text")}, {QStringLiteral("b"), 42}}));
    EXPECT_FALSE(QFile::exists(AtomicFileWriter::temporaryPath(path)));

    // The file reads back into an equal store.
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->openReport().outcome, StoreOpenReport::Outcome::Loaded);
    EXPECT_EQ(reopened->read<QString>(QStringLiteral("a")), QStringLiteral("text"));
    EXPECT_EQ(reopened->read<qint64>(QStringLiteral("b")), 42);
}

TEST_F(KeyValueStoreTest, APersistStartedLaterRunsAfterTheOneInFlight)
{
    auto store = open();
    auto first = store->write(QStringLiteral("k"), 1);
    QCoreApplication::processEvents(); // starts the first persist on a worker
    auto second = store->write(QStringLiteral("k"), 2);
    test::runTask(std::move(second));
    EXPECT_TRUE(first.isReady());
    EXPECT_EQ(store->persistCount(), 2u);
    EXPECT_EQ(fileObject(path).value(u"k"), JsonValue(2));
}

TEST_F(KeyValueStoreTest, ACrashBetweenTheTemporaryFileAndTheRenameLeavesTheOldFileIntact)
{
    {
        auto store = open();
        test::runTask(store->write(QStringLiteral("k"), QStringLiteral("old")));
    }
    const QByteArray before = fileBytes(path);

    // The first step of a later persist, then the process dies.
    ASSERT_TRUE(AtomicFileWriter::writeTemporary(path, R"({"k": "new", "trunc)").isEmpty());
    EXPECT_EQ(fileBytes(path), before);

    auto store = open();
    EXPECT_EQ(store->openReport().outcome, StoreOpenReport::Outcome::Loaded);
    EXPECT_EQ(store->read<QString>(QStringLiteral("k")), QStringLiteral("old"));
    // The next persist replaces the stale temporary file.
    test::runTask(store->write(QStringLiteral("k"), QStringLiteral("next")));
    EXPECT_EQ(fileObject(path).value(u"k"), JsonValue(QStringLiteral("next")));
    EXPECT_FALSE(QFile::exists(AtomicFileWriter::temporaryPath(path)));
}

TEST_F(KeyValueStoreTest, ChangesNotYetPersistedAreSavedWhenTheStoreCloses)
{
    auto store = open();
    store->write(QStringLiteral("k"), QStringLiteral("late"));
    store.reset();
    EXPECT_EQ(fileObject(path).value(u"k"), JsonValue(QStringLiteral("late")));
}

TEST_F(KeyValueStoreTest, AFailedPersistFailsTheWriteInsteadOfReportingSuccess)
{
    // The folder of the file is a plain file, so nothing can be created there.
    QFile blocker(dir.filePath(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto store = open();
    EXPECT_THROW(test::runTask(store->write(QStringLiteral("k"), 1)), StateError);
    EXPECT_EQ(store->read<qint64>(QStringLiteral("k")), 1); // still readable in this run
}

TEST_F(KeyValueStoreTest, TypedReadsNameTheKeyOfAValueOfAnotherType)
{
    auto store = open();
    store->write(QStringLiteral("text"), QStringLiteral("1"));
    store->write(QStringLiteral("decimal"), JsonNumber::fromDouble(1.5));
    store->write(QStringLiteral("null"), nullptr);

    EXPECT_EQ(store->read<double>(QStringLiteral("decimal")), 1.5);
    EXPECT_FALSE(store->read<QString>(QStringLiteral("null")).has_value());
    EXPECT_FALSE(store->read<bool>(QStringLiteral("absent")).has_value());

    const auto expectFailure = [&](auto read, const char *key) {
        try {
            read();
            ADD_FAILURE() << "no failure for " << key;
        } catch (const FormatException &error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(key))) << error.message().toStdString();
        }
    };
    expectFailure([&] { return store->read<qint64>(QStringLiteral("text")); }, "text");
    expectFailure([&] { return store->read<bool>(QStringLiteral("text")); }, "text");
    expectFailure([&] { return store->read<qint64>(QStringLiteral("decimal")); }, "decimal");
    expectFailure([&] { return store->read<QString>(QStringLiteral("decimal")); }, "decimal");
}

TEST_F(KeyValueStoreTest, ListenersHearRealChangesOfTheirKeyUntilCancelled)
{
    auto store = open();
    std::vector<std::optional<JsonValue>> heard;
    QStringList heardKeys;
    Subscription forKey = store->subscribeKey(QStringLiteral("k"), [&](const auto &value) { heard.push_back(value); });
    Subscription forAll = store->subscribe([&](const QString &key, const auto &) { heardKeys << key; });

    store->write(QStringLiteral("k"), 1);
    store->write(QStringLiteral("k"), 1); // no change
    store->write(QStringLiteral("other"), 1);
    store->remove(QStringLiteral("k"));
    store->remove(QStringLiteral("k")); // nothing to remove
    forKey.cancel();
    store->write(QStringLiteral("k"), 2);

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::optional<JsonValue>(1));
    EXPECT_EQ(heard[1], std::nullopt);
    EXPECT_EQ(heardKeys, (QStringList{QStringLiteral("k"), QStringLiteral("other"), QStringLiteral("k"), QStringLiteral("k")}));
    test::runTask(store->flush());
}

} // namespace
} // namespace tavrin
