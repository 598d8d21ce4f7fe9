#include "app/utils/lease/desktop_process_lease.h"
#include "support/test_support.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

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

// Every entry under the folder (links not followed) with what it is and,
// for a regular file, a digest of its bytes and its time of change.
QStringList entriesUnder(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString entry = info.filePath();
        if (info.isSymLink()) {
            entry += QStringLiteral(" -> ") + info.symLinkTarget();
        } else if (info.isFile()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                entry += QLatin1Char(' ')
                         + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())
                         + QLatin1Char(' ') + QString::number(info.lastModified().toMSecsSinceEpoch());
        }
        entries << entry;
    }
    entries.sort();
    return entries;
}

// What is no settings file, or one with a byte-order mark before its text,
// stops the start with the file named, its problem and exit code 78, at
// once (a pipe used to block the start for ever, /dev/zero to fill the
// memory), and no file of the user's changes.
TEST(StartUpFailure, ASettingsFileThatIsNoFileStopsTheStartAtOnce)
{
    const struct {
        const char *name;
        std::function<void(const QString &)> make;
        const char *problem;
    } cases[] = {
        {"/dev/zero", [](const QString &path) { QFile::link(QStringLiteral("/dev/zero"), path); }, "is a device"},
        {"a pipe", [](const QString &path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); }, "named pipe"},
        {"a loop", [](const QString &path) { QFile::link(path, path); }, "loop of links"},
        {"a byte-order mark",
         [](const QString &path) {
             QFile file(path);
             if (file.open(QIODevice::WriteOnly))
                 file.write("\xEF\xBB\xBF{\"apiOrigin\": 5}");
         },
         // Read past the mark: the JSON is parsed and its value judged.
         "\"apiOrigin\" must be a text"},
    };
    for (const auto &c : cases) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString settings = home.filePath(QStringLiteral("config/Tavrin/tavrin-trader/tavrin-trader.json"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
        c.make(settings);
        ASSERT_TRUE(QFileInfo(settings).isSymLink() || QFileInfo::exists(settings)) << c.name;
        const QStringList before = entriesUnder(home.path());
        QElapsedTimer elapsed;
        elapsed.start();
        const TerminalRun run = runTerminal(home);
        const qint64 took = elapsed.elapsed();
        EXPECT_EQ(run.exitCode, 78) << c.name << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("tavrin-trader.json")) << c.name << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.problem)) << c.name << ": " << run.errors.toStdString();
        // A second on a quiet machine; the bound leaves room for a loaded one.
        EXPECT_LT(took, 10000) << c.name;
        std::printf("[ start-up ] %s stopped in %lld ms\n", c.name, static_cast<long long>(took));
        EXPECT_EQ(entriesUnder(home.path()), before) << c.name;
    }
}

} // namespace
} // namespace tavrin
