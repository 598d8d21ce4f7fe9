#include "app/utils/lease/desktop_process_lease.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

TerminalRun runTerminal(const QTemporaryDir &home)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(test::buildPath(QStringLiteral("bundle/MacOS/tavrin-trader")), {});
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1, program.readAllStandardError()};
}

// Both failures stop the start with the reason on stderr and their own
// code, not an abort; with no display there is no message box to wait for.
TEST(StartUpFailure, ABadSettingsFileOrAnUnwritableDataFolderStopsWithItsReasonAndCode)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The lock's name is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("data/Tavrin/tavrin-trader/")) +
                              DesktopProcessLease::lockFileName()));
    TerminalRun run = runTerminal(home);
    EXPECT_EQ(run.exitCode, 73) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("data folder")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(DesktopProcessLease::lockFileName().toUtf8())) << run.errors.toStdString();

    const QString settings = home.filePath(QStringLiteral("config/Tavrin/tavrin-trader/tavrin-trader.json"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    run = runTerminal(home);
    EXPECT_EQ(run.exitCode, 78) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("settings")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("tavrin-trader.json")) << run.errors.toStdString();
}

} // namespace
} // namespace tavrin
