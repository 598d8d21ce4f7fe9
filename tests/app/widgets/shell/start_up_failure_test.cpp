#include "app/utils/lease/desktop_process_lease.h"
#include "support/test_support.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The terminal as a process, with its data folder under a scratch home.
struct TerminalRun {
    int exitCode = -1;
    QByteArray errors;
};

TerminalRun runTerminal(const QString &dataHome)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(test::buildPath(QStringLiteral("src/tavrin-trader")), {});
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1, program.readAllStandardError()};
}

// A lock file that cannot be made stops the start with the reason and
// code 73, not an abort.
TEST(StartUpFailure, ALockFileThatCannotBeMadeStopsWithItsReason)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dataFolder = home.filePath(QStringLiteral("Tavrin/tavrin-trader"));
    // The lock's name is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(dataFolder + QLatin1Char('/') + DesktopProcessLease::lockFileName()));

    const TerminalRun run = runTerminal(home.path());
    EXPECT_EQ(run.exitCode, 73) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("cannot start: the data folder")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(DesktopProcessLease::lockFileName().toUtf8())) << run.errors.toStdString();
}

} // namespace
} // namespace tavrin
