/*
 * Checks that a workspace snapshot written through GetStorageWorkspaceStore lands in a shared
 * KeyValueStore under a key of its own account. The fixture opens one key-value store in a
 * temporary directory, and the tests lay workspace stores over it that differ only in the key
 * function they are given. Results are checked through those stores and, for the exact full key,
 * in the key-value store itself.
 */
#include "app/modules/home/workbench/persistence/get_storage_workspace_store.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tavrin {
namespace {

GetStorageWorkspaceStore::AccountKey accountKey(const char *accountNamespace)
{
    const QString prefix = QStringLiteral("account.v1.") + QString::fromUtf8(accountNamespace) + QLatin1Char('.');
    // Captures the prefix by value, so the function stays valid after this call returns.
    return [prefix](const QString &key) { return prefix + key; };
}

class GetStorageWorkspaceStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storage = test::runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
    }

    // Declared before storage, so that destruction in reverse order ends the store before its
    // directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> storage;
    const QString key = QStringLiteral("workbench.tavrin-desk.trade");
};

TEST_F(GetStorageWorkspaceStoreTest, EachAccountKeepsItsOwnSnapshots)
{
    GetStorageWorkspaceStore first(*storage, accountKey("aaa"));
    GetStorageWorkspaceStore sameAccount(*storage, accountKey("aaa"));
    GetStorageWorkspaceStore otherAccount(*storage, accountKey("bbb"));
    EXPECT_TRUE(first.read(key).isNull());

    // Written as given: a store never rewrites what it is handed.
    const JsonObject snapshot{{QStringLiteral("schemaVersion"), 1},
                              {QStringLiteral("z"), JsonNumber::fromText(QStringLiteral("1.50")).value()},
                              {QStringLiteral("a"), JsonArray{}}};
    test::runTask(first.write(key, snapshot));
    EXPECT_EQ(sameAccount.read(key), JsonValue(snapshot));
    EXPECT_TRUE(otherAccount.read(key).isNull());
    EXPECT_EQ(storage->read(QStringLiteral("account.v1.aaa.workbench.tavrin-desk.trade")), JsonValue(snapshot));
}

TEST_F(GetStorageWorkspaceStoreTest, StoredNullReadsAsNothing)
{
    // Written past the workspace store, whose write takes an object and so cannot store a null.
    test::runTask(storage->write(QStringLiteral("account.v1.aaa.") + key, JsonValue()));
    EXPECT_TRUE(GetStorageWorkspaceStore(*storage, accountKey("aaa")).read(key).isNull());
}

} // namespace
} // namespace tavrin
