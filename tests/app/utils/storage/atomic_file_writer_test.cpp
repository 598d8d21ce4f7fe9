#include "app/utils/storage/atomic_file_writer.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>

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

QStringList siblingsOf(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Writers that may meet (threads, processes) each write their own pending
// file: the name carries the process id and a secure random number, and an
// existing file of that name is never reused.
TEST(AtomicFileWriter, WritesThroughAPendingFileOfItsOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.json"));
    const QRegularExpression pending(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(path) + QStringLiteral("\\.%1_([0-9]+)\\.pending").arg(QCoreApplication::applicationPid())));
    const QRegularExpressionMatch name = pending.match(AtomicFileWriter::pendingPath(path));
    ASSERT_TRUE(name.hasMatch()) << AtomicFileWriter::pendingPath(path).toStdString();
    EXPECT_LE(name.captured(1).toULongLong(), 0xFFFFFFFFULL);
    EXPECT_NE(AtomicFileWriter::pendingPath(path), AtomicFileWriter::pendingPath(path));

    const QString otherWriter = path + QStringLiteral(".1_2.pending");
    put(otherWriter, "half");
    EXPECT_EQ(AtomicFileWriter::writeThroughPending(path, "first"), QString());
    EXPECT_EQ(AtomicFileWriter::writeThroughPending(path, "second"), QString());
    EXPECT_EQ(contentOf(path), QByteArray("second"));
    EXPECT_EQ(contentOf(otherWriter), QByteArray("half"));
    EXPECT_EQ(siblingsOf(dir), (QStringList{QStringLiteral("data.json"), QStringLiteral("data.json.1_2.pending")}));
}

// Lowers the largest file size this process may write, so that a write
// fails half way as on a full disk; restored at the end of the scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(AtomicFileWriter, AFailedPendingWriteKeepsTheOldFileAndRemovesItsPendingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.json"));
    put(path, "old");
    {
        const FileSizeLimit limit(8);
        const QString error = AtomicFileWriter::writeThroughPending(path, QByteArray(64, 'x'));
        EXPECT_TRUE(error.startsWith(QStringLiteral("cannot write"))) << error.toStdString();
    }
    EXPECT_EQ(contentOf(path), QByteArray("old"));
    EXPECT_EQ(siblingsOf(dir), QStringList{QStringLiteral("data.json")});

    // A rename that fails (a folder with content in the file's place)
    // removes the pending file too.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(folder + QStringLiteral("/inside"));
    const QString error = AtomicFileWriter::writeThroughPending(folder, "new");
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot rename"))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(siblingsOf(dir), QStringList{QStringLiteral("data.json")});
}

} // namespace
} // namespace tavrin
