#include "app/utils/storage/atomic_file_writer.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tavrin {
namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(AtomicFileWriter, ReplacesTheContentAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nested/state.json"));
    EXPECT_EQ(AtomicFileWriter::write(path, "first"), QString());
    EXPECT_EQ(AtomicFileWriter::write(path, "second"), QString());
    EXPECT_EQ(contentOf(path), QByteArray("second"));
    EXPECT_FALSE(QFile::exists(AtomicFileWriter::temporaryPath(path)));
}

TEST(AtomicFileWriter, ACommitWithoutItsTemporaryFailsAndKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.json"));
    put(path, "kept");
    const QString error = AtomicFileWriter::commitTemporary(path);
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot rename"))) << error.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("kept"));
}

// A process killed between writing the temporary and renaming it leaves
// the sibling behind; the next open removes it and reads the last
// complete save.
TEST(AtomicFileWriter, TheStoreRemovesAStaleTemporaryAtOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.json"));
    put(path, R"({"theme":"dark"})");
    put(AtomicFileWriter::temporaryPath(path), R"({"theme":"li)");

    auto store = test::runTask(KeyValueStore::open(path));
    EXPECT_EQ(store->openReport().outcome, StoreOpenReport::Outcome::Loaded);
    EXPECT_EQ(store->keys(), QStringList{QStringLiteral("theme")});
    EXPECT_FALSE(QFile::exists(AtomicFileWriter::temporaryPath(path)));
    EXPECT_EQ(AtomicFileWriter::removeStaleTemporary(path), QString());
}

} // namespace
} // namespace tavrin
