/*
 * Checks that model orders saved for one scope come back unchanged, that a file which does not fit
 * is refused, and that a failed save leaves later saves working. Each test gets its own temporary
 * folder with a store over it, and runs the store's tasks to their end with test::runTask. Broken
 * input is planted by writing the scope's file directly, past the store.
 */
#include "app/quant/presentation/live/quant_model_order_store.h"

#include "app/utils/errors/exceptions.h"
#include "live_fixtures.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

JsonObject orderRecord(const QString &orderId)
{
    return JsonObject{{QStringLiteral("item"), test::livePosition(orderId)},
                      {QStringLiteral("state"), QStringLiteral("holding")},
                      {QStringLiteral("confirmedAt"), nullptr},
                      {QStringLiteral("executionKey"), nullptr}};
}

class QuantModelOrderStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared after dir, since members are built in order and the store needs the folder's path.
    QuantModelOrderStore store{dir.path()};
    const QuantModelOrderScope scope{QStringLiteral("W1"), 100, QStringLiteral("P1")};

    void writeRaw(const QByteArray &bytes)
    {
        QFile file(store.file(scope));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Folds both outcomes into one string, so a table can name either a refusal's message or the
    // marker for a load that went through. An exception of another type passes on and fails the
    // test.
    QString loadFailure()
    {
        try {
            test::runTask(store.load(scope));
        } catch (const TavrinException &error) {
            return error.message();
        }
        return QStringLiteral("(loaded)");
    }
};

TEST_F(QuantModelOrderStoreTest, KeyIsTheCompactScopeArray)
{
    EXPECT_EQ(scope.key(), QByteArray(R"(["W1",100,"P1"])"));
}

TEST_F(QuantModelOrderStoreTest, NeverSavedScopeLoadsEmptyWithoutAFile)
{
    EXPECT_TRUE(test::runTask(store.load(scope)).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(store.file(scope)));
    // A lone temporary twin is not this store's business.
    writeRaw({});
    QFile::rename(store.file(scope), store.file(scope) + QStringLiteral(".tmp"));
    EXPECT_TRUE(test::runTask(store.load(scope)).isEmpty());
}

TEST_F(QuantModelOrderStoreTest, QuickSavesLeaveTheLastListAndALaterLoadSeesIt)
{
    auto first = store.save(scope, {orderRecord(QStringLiteral("o1"))});
    // This save comes from a second store object over the same folder, so the order of the saves
    // must hold across objects. All three tasks are started before the first is awaited, and the
    // load, started last, must see both records.
    auto second = QuantModelOrderStore(dir.path()).save(scope, {orderRecord(QStringLiteral("o1")), orderRecord(QStringLiteral("o2"))});
    auto load = store.load(scope);
    const QList<JsonObject> loaded = test::runTask(std::move(load));
    test::runTask(std::move(first));
    test::runTask(std::move(second));
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded.at(1), orderRecord(QStringLiteral("o2")));
    EXPECT_EQ(test::runTask(store.load(scope)), loaded);
}

TEST_F(QuantModelOrderStoreTest, FilesThatDoNotHoldTogetherAreRefused)
{
    const QString invalid = QStringLiteral("模型订单本地记录格式无效");
    const struct {
        const char *bytes;
        const char *expected;
    } cases[] = {
        {R"({"version":1,"scope":"[\"W1\",100,\"P2\"]","orders":[]})", "模型订单本地记录格式无效"},
        {R"({"version":2,"scope":"[\"W1\",100,\"P1\"]","orders":[]})", "模型订单本地记录格式无效"},
        {R"({"version":1,"scope":"[\"W1\",100,\"P1\"]","orders":{}})", "模型订单本地记录格式无效"},
        {R"({"version":1,"scope":"[\"W1\",100,\"P1\"]","orders":[1]})", "模型订单本地记录格式无效"},
        {R"([])", "模型订单本地记录格式无效"},
        {R"({"version":1,"scope":"[\"W1\",100,\"P1\"]","orders":[{}]})", "(loaded)"},
    };
    // The first case differs from the fixture's scope only in P2 against P1 and is refused; the
    // last shows that an empty record loads, as its fields are not checked here.
    for (const auto &c : cases) {
        writeRaw(c.bytes);
        EXPECT_EQ(loadFailure(), QString::fromUtf8(c.expected)) << c.bytes;
    }
    // Cut-off JSON also fails, but with a message other than the format one.
    writeRaw("{\"version\":");
    EXPECT_NE(loadFailure(), QStringLiteral("(loaded)"));
    EXPECT_NE(loadFailure(), invalid);
}

TEST_F(QuantModelOrderStoreTest, SaveFailureReachesTheCallerAndTheChainGoesOn)
{
    // A folder where the file belongs makes the rename fail.
    const QString path = store.file(scope);
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_TRUE(QFile(path + QStringLiteral("/x")).open(QIODevice::WriteOnly));
    auto failing = store.save(scope, {orderRecord(QStringLiteral("o1"))});
    EXPECT_THROW(test::runTask(std::move(failing)), TavrinException);
    // The inner file goes first, because rmdir removes only empty folders.
    QFile::remove(path + QStringLiteral("/x"));
    QDir().rmdir(path);
    test::runTask(store.save(scope, {orderRecord(QStringLiteral("o3"))}));
    EXPECT_EQ(test::runTask(store.load(scope)).at(0), orderRecord(QStringLiteral("o3")));
}

TEST_F(QuantModelOrderStoreTest, LiveJournalIsMadeOnceOverTheSameFolder)
{
    const QuantLiveJournalStore &journal = store.liveJournal();
    EXPECT_EQ(&journal, &store.liveJournal());
    EXPECT_TRUE(journal.file(QStringLiteral("W1"), 100).startsWith(dir.path()));
}

} // namespace
} // namespace tavrin
