// Start-up time of the terminal: runs the start-up probe 20 times, each in a
// fresh process with fresh data and settings folders, and reports the
// median and the worst time from starting the process to the start
// screen's first painted frame. Needs a display (run it under xvfb-run).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 20;
constexpr int kTimeoutMs = 30000;

// Milliseconds to the probe's "painted", or -1 when it did not get there.
qint64 oneStart(const QString &probe)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(probe, {});
    qint64 painted = -1;
    while (painted < 0 && process.waitForReadyRead(kTimeoutMs)) {
        if (process.readAll().contains("painted"))
            painted = clock.elapsed();
    }
    if (!process.waitForFinished(kTimeoutMs))
        process.kill();
    return painted;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_probe");
    std::vector<qint64> times;
    for (int run = 0; run < kRuns; ++run) {
        const qint64 ms = oneStart(probe);
        if (ms < 0) {
            std::fprintf(stderr, "start-up run %d did not paint the start screen\n", run + 1);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const qint64 median = (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2;
    std::printf("start-up to the start screen's first frame, %d fresh processes: median %lld ms, worst %lld ms\n",
                kRuns, static_cast<long long>(median), static_cast<long long>(times.back()));
    return 0;
}
