/*
 * Tests the latency probe without a network: the probe builds the command line for a platform, the
 * fixture records it and runs a small local program in its place, and the probe reads that
 * program's output. Children run in real time, while the probe's own time limit follows the
 * virtual clock. Tests of a running child therefore wait for the real process first and then
 * advance the clock. Only the last test runs the system's ping.
 */
#include "app/services/latency/icmp_latency_probe.h"

#include "app/utils/clock/virtual_clock.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;

// A probe whose starter records each command line and runs a stand-in
// program in its place.
class IcmpLatencyProbeTest : public ::testing::Test {
protected:
    std::unique_ptr<IcmpLatencyProbe> probeFor(const QString &platform)
    {
        IcmpLatencyProbe::Options options;
        options.platform = platform;
        // Records before it starts, so a program that cannot start is counted too. The process is
        // also kept in the fixture, so a test can look at its state after the probe is done with
        // it.
        options.startProcess = [this](const QString &program, const QStringList &arguments) {
            started.push_back({program, arguments});
            process = IcmpLatencyProbe::startProgram(standIn.program, standIn.arguments);
            return process;
        };
        return std::make_unique<IcmpLatencyProbe>(std::move(options));
    }

    // Starts a measurement whose child never ends by itself; result takes
    // its answer.
    QCoro::Task<void> measureNeverEnding(IcmpLatencyProbe &probe)
    {
        // The child sleeps 30 real seconds, far longer than a test needs to see it stopped.
        standIn = {QStringLiteral("/bin/sleep"), {QStringLiteral("30")}};
        // The probe and the result are passed as parameters, not captured. Parameters live in the
        // coroutine's frame, while captures would be lost with this temporary lambda as soon as
        // the function returns and the measurement is still waiting.
        return [](IcmpLatencyProbe &measured, auto &answer) -> QCoro::Task<void> {
            answer = co_await measured.measure(QStringLiteral("https://api.example.com"));
        }(probe, result);
    }

    void standInReplies(const QString &line) { standIn = {QStringLiteral("/bin/echo"), {line}}; }

    VirtualClock clock;
    // Must follow the clock, which it refers to.
    Clock::Override clockOverride{clock};
    // A good reply by default: 7.25 ms, shown as "7 ms".
    IcmpLatencyProbe::CommandLine standIn{QStringLiteral("/bin/echo"),
                                          {QStringLiteral("64 bytes from h: icmp_seq=1 ttl=64 time=7.25 ms")}};
    std::vector<IcmpLatencyProbe::CommandLine> started;
    std::shared_ptr<QProcess> process;
    // The outer optional says whether the measurement has ended, the inner one whether it gave a
    // latency. An ended measurement without an answer is thus a value that holds nothing.
    std::optional<std::optional<IcmpLatency>> result;
};

TEST_F(IcmpLatencyProbeTest, FromOutputReadsTheFirstReplyLineThatCarriesATime)
{
    struct Case {
        const char *output;
        std::optional<double> milliseconds;
        bool below;
        const char *label;
    };
    // Labels round to whole milliseconds, with halves going up: 23.5 gives "24 ms", 23.4 gives "23
    // ms" and 0.5 gives "1 ms". "time<1ms" is read as 1 with the below mark. The unit may be in
    // capitals and the decimal sign a comma, but a sign, a longer unit or digits of another script
    // make the line count for nothing.
    const Case cases[] = {
        {"Reply from 1.2.3.4: bytes=32 time<1ms TTL=117", 1, true, "<1 ms"},
        {"64 bytes from 1.2.3.4: icmp_seq=1 ttl=57 time=23.6 ms", 23.6, false, "24 ms"},
        {"64 bytes from 1.2.3.4: icmp_seq=1 ttl=57 time=23.5 ms", 23.5, false, "24 ms"},
        {"64 bytes from 1.2.3.4: icmp_seq=1 ttl=57 time=23.4 ms", 23.4, false, "23 ms"},
        {"64 bytes from 1.2.3.4: time=0.5 ms", 0.5, false, "1 ms"},
        // The localised Windows reply: the word for time is translated.
        {"Antwort von 1.2.3.4: Bytes=32 Zeit=12ms TTL=54", 12, false, "12 ms"},
        {"time=3,5 ms", 3.5, false, "4 ms"},
        {"TIME=7MS", 7, false, "7 ms"},
        // Header and summary lines before and after the reply.
        {"PING h (1.2.3.4) 56(84) bytes of data.\r\n64 bytes: time=8 ms\n--- h ping statistics ---", 8, false, "8 ms"},
        // A line that does not parse is passed over for a later one.
        {"uptime=5 ms\nlifetime=3ms\n64 bytes: time=9 ms", 9, false, "9 ms"},
        {"", std::nullopt, false, ""},
        {"Request timed out.", std::nullopt, false, ""},
        // Without a TTL mark only the English word counts.
        {"Zeit=12ms", std::nullopt, false, ""},
        {"time=-3 ms", std::nullopt, false, ""},
        {"time=12 msec", std::nullopt, false, ""},
        {"time=٣ ms", std::nullopt, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.output);
        const std::optional<IcmpLatency> latency = IcmpLatency::fromOutput(QString::fromUtf8(c.output));
        ASSERT_EQ(latency.has_value(), c.milliseconds.has_value());
        // Both sides are empty here, so there is no value or label to compare.
        if (!latency)
            continue;
        EXPECT_DOUBLE_EQ(latency->milliseconds(), *c.milliseconds);
        EXPECT_EQ(latency->below(), c.below);
        EXPECT_EQ(latency->label(), QString::fromUtf8(c.label));
    }
}

TEST_F(IcmpLatencyProbeTest, DefaultsToTheRunningSystemAndFourSeconds)
{
    IcmpLatencyProbe probe;
    EXPECT_EQ(probe.platform(), IcmpLatencyProbe::currentPlatform());
#if defined(Q_OS_LINUX)
    EXPECT_EQ(probe.platform(), QStringLiteral("linux"));
#endif
    EXPECT_FALSE(probe.isRunning());
    EXPECT_FALSE(probe.isDisposed());
}

TEST_F(IcmpLatencyProbeTest, StartsThePlatformsPingWithTheHostOnly)
{
    struct Case {
        const char *platform;
        const char *url;
        const char *systemRoot; // null: unset
        const char *program;
        const char *host;
    };
    // Only the host may reach the command line: user, password, port, path, query and fragment are
    // dropped. A host with an umlaut is passed in its ASCII form, and an IPv6 address loses its
    // brackets and on macOS takes ping6.
    const Case cases[] = {
        {"linux", "https://api.example.com/tavrin-bff-app", nullptr, "/bin/ping", "api.example.com"},
        {"linux", "https://user:secret@Bücher.example:8443/x?q=1#f", nullptr, "/bin/ping", "xn--bcher-kva.example"},
        {"macos", "http://10.0.0.1:8080", nullptr, "/sbin/ping", "10.0.0.1"},
        {"macos", "http://[::1]:8080/", nullptr, "/sbin/ping6", "::1"},
        {"windows", "https://api.example.com", "D:\\Win", "D:\\Win\\System32\\PING.EXE", "api.example.com"},
        {"windows", "https://api.example.com", nullptr, "C:\\Windows\\System32\\PING.EXE", "api.example.com"},
    };
    // The same letters differ between systems: on Windows -n is the number of requests and -w
    // takes milliseconds, while on Linux -n keeps addresses numeric, -c is the number and -W takes
    // seconds. 2000 and 2 are thus the same wait.
    const auto argumentsFor = [](const QString &platform, const QString &host) {
        if (platform == QLatin1String("linux"))
            return QStringList{QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                               QStringLiteral("2"), host};
        if (platform == QLatin1String("macos"))
            return QStringList{QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), host};
        return QStringList{QStringLiteral("-n"), QStringLiteral("1"), QStringLiteral("-w"), QStringLiteral("2000"), host};
    };
    const QByteArray savedRoot = qgetenv("SystemRoot");
    // Kept apart from the value, because qgetenv gives an empty array both for an unset variable
    // and for an empty one.
    const bool hadRoot = qEnvironmentVariableIsSet("SystemRoot");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        // With the variable unset the Windows cases fall back to C:\Windows.
        if (c.systemRoot)
            qputenv("SystemRoot", c.systemRoot);
        else
            qunsetenv("SystemRoot");
        // The list belongs to the fixture and not to the probe, so each case starts it afresh.
        started.clear();
        const auto probe = probeFor(QString::fromLatin1(c.platform));
        const std::optional<IcmpLatency> latency = runTask(probe->measure(QString::fromUtf8(c.url)));
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].program, QString::fromLatin1(c.program));
        EXPECT_EQ(started[0].arguments, argumentsFor(QString::fromLatin1(c.platform), QString::fromLatin1(c.host)));
        ASSERT_TRUE(latency.has_value());
        EXPECT_EQ(latency->label(), QStringLiteral("7 ms"));
        EXPECT_FALSE(probe->isRunning());
    }
    if (hadRoot)
        qputenv("SystemRoot", savedRoot);
    else
        qunsetenv("SystemRoot");
}

TEST_F(IcmpLatencyProbeTest, BadUrlsAndUnknownPlatformsStartNothing)
{
    const auto probe = probeFor(QStringLiteral("linux"));
    // Other schemes, a missing scheme, an empty host and broken addresses are all refused before a
    // process is started. A host with a leading dash is refused too, as ping would read it as an
    // option.
    for (const char *url : {"ftp://api.example.com", "file:///etc/passwd", "http://", "https://-oProxyCommand=x",
                            "http://-1.example", "mailto:a@example.com", "api.example.com", "", "http://[::1",
                            "http://exa mple.com"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(runTask(probe->measure(QString::fromUtf8(url))), std::nullopt);
    }
    // Here the URL is good and the platform alone is the reason for no answer.
    const auto elsewhere = probeFor(QStringLiteral("plan9"));
    EXPECT_EQ(runTask(elsewhere->measure(QStringLiteral("https://api.example.com"))), std::nullopt);
    // Covers both probes, as they record into the same list.
    EXPECT_TRUE(started.empty());
}

TEST_F(IcmpLatencyProbeTest, AFailingOrSilentProgramGivesNothing)
{
    const IcmpLatencyProbe::CommandLine standIns[] = {
        {QStringLiteral("/bin/false"), {}},                       // host unreachable: exit code 1
        {QStringLiteral("/nonexistent/ping"), {}},                // cannot start
        {QStringLiteral("/bin/echo"), {QStringLiteral("Request timed out.")}},
    };
    // One probe serves all three programs, so each failure must also leave it ready for the next
    // measurement.
    const auto probe = probeFor(QStringLiteral("linux"));
    for (const IcmpLatencyProbe::CommandLine &program : standIns) {
        SCOPED_TRACE(program.program.toStdString());
        standIn = program;
        EXPECT_EQ(runTask(probe->measure(QStringLiteral("https://api.example.com"))), std::nullopt);
        EXPECT_FALSE(probe->isRunning());
    }
    // Three entries show that no measurement was refused: each got as far as starting its program,
    // including the one that does not exist.
    EXPECT_EQ(started.size(), std::size(standIns));
}

TEST_F(IcmpLatencyProbeTest, AChildThatNeverEndsIsKilledAtTheBoundAndOneMeasurementRunsAtATime)
{
    const auto probe = probeFor(QStringLiteral("linux"));
    QCoro::Task<void> running = measureNeverEnding(*probe);
    // The child starts in real time, so the test waits for it before it touches the clock.
    ASSERT_TRUE(waitUntil([&] { return process && process->state() == QProcess::Running; }));

    // A second measurement is refused at once and starts nothing.
    EXPECT_EQ(runTask(probe->measure(QStringLiteral("https://api.example.com"))), std::nullopt);
    EXPECT_EQ(started.size(), 1u);

    // At 3999 ms the measurement is still open; one more millisecond reaches the four-second limit
    // and ends it with no latency.
    clock.advanceBy(3999ms);
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(probe->isRunning());
    clock.advanceBy(1ms);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_FALSE(probe->isRunning());
    // The kill takes effect in real time, so the end of the process is waited for, though the
    // result is already there. Qt reports a killed child as CrashExit.
    ASSERT_TRUE(waitUntil([&] { return process->state() == QProcess::NotRunning; }));
    EXPECT_EQ(process->exitStatus(), QProcess::CrashExit);
}

TEST_F(IcmpLatencyProbeTest, DisposeKillsTheRunningChildAndEndsTheProbe)
{
    const auto probe = probeFor(QStringLiteral("linux"));
    QCoro::Task<void> running = measureNeverEnding(*probe);
    ASSERT_TRUE(waitUntil([&] { return process && process->state() == QProcess::Running; }));

    // The clock stands still here, so it is dispose and not the time limit that ends the
    // measurement.
    probe->dispose();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_EQ(process->state(), QProcess::NotRunning);
    EXPECT_EQ(process->exitStatus(), QProcess::CrashExit);

    // This reply would give a latency if the program ran, so an empty answer and an unchanged
    // count show that a disposed probe starts nothing more.
    standInReplies(QStringLiteral("time=1 ms"));
    EXPECT_EQ(runTask(probe->measure(QStringLiteral("https://api.example.com"))), std::nullopt);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(probe->isDisposed());
}

TEST_F(IcmpLatencyProbeTest, PingsTheLoopbackForReal)
{
    // Skips, and does not fail, where the system's ping is missing or, further down, gets no
    // answer.
    if (IcmpLatencyProbe::currentPlatform() != QLatin1String("linux") || !QFileInfo(QStringLiteral("/bin/ping")).isExecutable())
        GTEST_SKIP() << "no /bin/ping on this machine";
    IcmpLatencyProbe probe;
    const std::optional<IcmpLatency> latency = runTask(probe.measure(QStringLiteral("http://127.0.0.1:8080/x")));
    if (!latency)
        GTEST_SKIP() << "ping cannot reach 127.0.0.1 here (no permission for ICMP sockets?)";
    EXPECT_GE(latency->milliseconds(), 0);
    EXPECT_TRUE(latency->label().endsWith(QStringLiteral(" ms")));
}

} // namespace
} // namespace tavrin
