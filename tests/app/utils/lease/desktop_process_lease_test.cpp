#include "app/utils/lease/desktop_process_lease.h"

#include "app/utils/lease/file_system_exception.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace tavrin {
namespace {

// The two-process tests run this test binary again as a child that takes
// the lease in the directory named by the environment, the way a second
// start of the terminal would, and reports by its exit code.
const char *childDirVariable = "TAVRIN_LEASE_CHILD_DIR";
const char *childModeVariable = "TAVRIN_LEASE_CHILD_MODE"; // "once" or "hold"

enum ChildExit { childAcquired = 40, childRefused = 41, childFailed = 42 };

TEST(DesktopProcessLeaseChild, TakesLease)
{
    const QString dir = qEnvironmentVariable(childDirVariable);
    if (dir.isEmpty())
        GTEST_SKIP() << "runs only as the child of the two-process lease tests";
    bool acquired = false;
    try {
        acquired = DesktopProcessLease::acquireForApplication(dir);
    } catch (const FileSystemException &) {
        std::_Exit(childFailed);
    }
    if (!acquired)
        std::_Exit(childRefused);
    if (qEnvironmentVariable(childModeVariable) == QLatin1String("hold")) {
        std::printf("\nlease-held\n");
        std::fflush(stdout);
        // Holds the lease until the parent kills this process (a crash:
        // nothing is cleaned up) or closes stdin.
        while (std::getchar() != EOF) {
        }
    }
    std::_Exit(childAcquired);
}

class DesktopProcessLeaseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    void startChild(QProcess &child, const char *mode)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(childDirVariable), dir);
        env.insert(QString::fromLatin1(childModeVariable), QString::fromLatin1(mode));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DesktopProcessLeaseChild.TakesLease")});
        ASSERT_TRUE(child.waitForStarted(10000));
    }

    // Exit code of a child that tries once and ends.
    int childTakesLease()
    {
        QProcess child;
        startChild(child, "once");
        EXPECT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        return child.exitCode();
    }

    QString lockPath() const { return QDir(dir).filePath(DesktopProcessLease::lockFileName()); }

    QTemporaryDir temp;
    const QString dir = temp.filePath(QStringLiteral("support"));
};

TEST_F(DesktopProcessLeaseTest, SecondProcessIsRefusedWhileTheLeaseIsHeld)
{
    std::optional<DesktopProcessLease> lease = DesktopProcessLease::tryAcquire(dir);
    ASSERT_TRUE(lease.has_value());
    EXPECT_EQ(childTakesLease(), childRefused);
    EXPECT_EQ(childTakesLease(), childRefused);

    lease.reset();
    EXPECT_EQ(childTakesLease(), childAcquired);
    // The child's exit released the lock for the next start.
    EXPECT_TRUE(DesktopProcessLease::tryAcquire(dir).has_value());
    EXPECT_TRUE(QFile::exists(lockPath()));
}

TEST_F(DesktopProcessLeaseTest, KilledHolderLeavesTheLockFree)
{
    QProcess holder;
    startChild(holder, "hold");
    // The child's stdout also carries the test framework's own lines.
    QByteArray output;
    while (!output.contains("\nlease-held\n") && holder.waitForReadyRead(30000))
        output += holder.readAllStandardOutput();
    ASSERT_TRUE(output.contains("\nlease-held\n")) << output.toStdString();

    EXPECT_FALSE(DesktopProcessLease::tryAcquire(dir).has_value());

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_TRUE(QFile::exists(lockPath()));
    EXPECT_TRUE(DesktopProcessLease::tryAcquire(dir).has_value());
}

TEST_F(DesktopProcessLeaseTest, ApplicationKeepsItsLeaseForLaterCalls)
{
    ASSERT_TRUE(DesktopProcessLease::acquireForApplication(dir));
    EXPECT_TRUE(DesktopProcessLease::acquireForApplication(dir));
    EXPECT_EQ(childTakesLease(), childRefused);
}

TEST_F(DesktopProcessLeaseTest, MissingDirectoryIsCreated)
{
    const QString nested = temp.filePath(QStringLiteral("a/b/c"));
    ASSERT_FALSE(QDir(nested).exists());
    EXPECT_TRUE(DesktopProcessLease::tryAcquire(nested).has_value());
    EXPECT_TRUE(QFile::exists(QDir(nested).filePath(DesktopProcessLease::lockFileName())));
}

TEST_F(DesktopProcessLeaseTest, StaleLockFileIsReusedUntouched)
{
    ASSERT_TRUE(QDir().mkpath(dir));
    {
        QFile stale(lockPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("left by a crashed start");
    }
#ifdef Q_OS_UNIX
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(lockPath()).constData(), &before), 0);
#endif
    {
        const std::optional<DesktopProcessLease> lease = DesktopProcessLease::tryAcquire(dir);
        ASSERT_TRUE(lease.has_value());
    }
    QFile after(lockPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), "left by a crashed start");
#ifdef Q_OS_UNIX
    struct stat now {};
    ASSERT_EQ(::stat(QFile::encodeName(lockPath()).constData(), &now), 0);
    EXPECT_EQ(now.st_ino, before.st_ino);
#endif
}

TEST_F(DesktopProcessLeaseTest, FileSystemFailuresPropagate)
{
    // A file where the directory should be, and a directory where the lock
    // file should be: neither is "held by another process".
    const QString blocked = temp.filePath(QStringLiteral("not-a-dir"));
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(DesktopProcessLease::tryAcquire(blocked), FileSystemException);

    ASSERT_TRUE(QDir().mkpath(lockPath()));
    try {
        DesktopProcessLease::tryAcquire(dir);
        ADD_FAILURE() << "a directory in place of the lock file was accepted";
    } catch (const FileSystemException &error) {
        EXPECT_EQ(error.path(), lockPath());
        EXPECT_TRUE(error.osErrorCode().has_value());
    }
}

} // namespace
} // namespace tavrin
