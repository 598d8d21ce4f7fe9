/*
 * Runs LocalSystemMonitor on a virtual clock with a scripted metrics channel, so polls and delays
 * pass without real waiting. While a user retains the monitor it polls the channel, which takes
 * the next scripted answer, waits on the clock and returns it. The tests move the clock, then read
 * the latest sample, the histories and the count of notifications. The last test uses neither
 * clock nor monitor: it checks how the real channel parses /proc text.
 */
#include "app/modules/home/workbench/runtime/local_system_monitor.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "support/clock_steps.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>

#include <deque>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Idle ticks come before total ticks, and both are running counters, so load comes from the
// difference between two answers. The default memory of 50 out of 200 gives 25 percent.
JsonObject answer(qint64 idle, qint64 total, qint64 used = 50, qint64 memory = 200)
{
    return {{u"cpuIdleTicks"_s, idle}, {u"cpuTotalTicks"_s, total}, {u"memoryUsedBytes"_s, used},
            {u"memoryTotalBytes"_s, memory}};
}

// Answers from a script, each after a delay on the clock.
class ScriptedChannel final : public SystemMetricsChannel {
public:
    std::deque<JsonObject> answers;
    std::chrono::milliseconds delay{10};
    int calls = 0;

    QCoro::Task<JsonObject> sample() override
    {
        // Counted at the start of the call, before the wait, so a test can see that a poll was
        // asked for while its answer is still pending.
        ++calls;
        // The answer is taken before the wait, so changing the script later does not affect a
        // pending poll. An exhausted script gives an empty object, which has none of the four
        // values.
        JsonObject next = answers.empty() ? JsonObject() : answers.front();
        if (!answers.empty())
            answers.pop_front();
        co_await Clock::current().delay(delay);
        co_return next;
    }
};

class LocalSystemMonitorTest : public ::testing::Test {
protected:
    // One poll: its answer arrives after the channel's delay.
    void step(std::chrono::milliseconds by)
    {
        // The answer's resumptions are queued one after another.
        test::stepClock(clock, by, 8);
    }

    VirtualClock clock;
    // Declared after the clock and before the monitor, so the monitor is built and destroyed while
    // the virtual clock is current. Members are destroyed in reverse order.
    Clock::Override useClock{clock};
    // Shared with the monitor, so a test can change the script and the delay while the monitor is
    // running.
    std::shared_ptr<ScriptedChannel> channel = std::make_shared<ScriptedChannel>();
    LocalSystemMonitor monitor{channel};
};

TEST_F(LocalSystemMonitorTest, FirstSampleHasNoLoadAndLaterOnesDoAndHistoriesKeepThirty)
{
    // Each answer adds 30 idle ticks to 100 total ticks, so 70 of 100 were busy and the load is 70
    // percent. Memory use grows by one each time.
    for (int i = 0; i <= 31; ++i)
        channel->answers.push_back(answer(i * 30, i * 100 + 100, 50 + i, 200));
    int notified = 0;
    const Subscription watching = monitor.changes().subscribe([&] { ++notified; });
    monitor.retain();
    step(10ms);
    ASSERT_TRUE(monitor.latestSample());
    EXPECT_FALSE(monitor.latestSample()->cpuPercent);
    EXPECT_TRUE(monitor.cpuHistory().isEmpty());
    EXPECT_EQ(monitor.memoryHistory(), QList<double>{25.0});
    // The first step ended 10 ms after the start, so each further 2000 ms holds one poll and its
    // answer: asked at 2000, answered at 2010, and so on.
    for (int i = 1; i <= 31; ++i)
        step(2000ms);
    EXPECT_EQ(notified, 32);
    ASSERT_TRUE(monitor.latestSample()->cpuPercent);
    EXPECT_DOUBLE_EQ(*monitor.latestSample()->cpuPercent, 70.0);
    EXPECT_EQ(monitor.cpuHistory().size(), 30);
    EXPECT_EQ(monitor.memoryHistory().size(), 30);
    // There are 32 samples, numbered 0 to 31, and 30 are kept. The oldest left is number 2 with 50
    // + 2 = 52, the newest number 31 with 81.
    EXPECT_DOUBLE_EQ(monitor.memoryHistory().first(), 100.0 * 52 / 200);
    EXPECT_DOUBLE_EQ(monitor.memoryHistory().last(), 100.0 * 81 / 200);
}

TEST_F(LocalSystemMonitorTest, UsersStartAndStopSampling)
{
    monitor.retain();
    monitor.retain();
    monitor.release();
    EXPECT_TRUE(monitor.sampling());
    monitor.release();
    EXPECT_FALSE(monitor.sampling());
    // One release more than there were retains. It must not push the count below zero, or the
    // single retain after it would not start sampling again.
    monitor.release();
    EXPECT_FALSE(monitor.sampling());
    monitor.retain();
    EXPECT_TRUE(monitor.sampling());
}

TEST_F(LocalSystemMonitorTest, RefusedAnswersClearEverythingAndResetsGiveNoLoad)
{
    struct Case {
        const char *name;
        JsonObject bad;
    };
    JsonObject missing = answer(10, 100);
    missing.remove(u"memoryUsedBytes");
    // Each of these answers breaks one rule and is otherwise acceptable, so a failing case points
    // at the rule that was not kept.
    const std::vector<Case> cases = {
        {"idle above total", answer(200, 100)},
        {"negative value", answer(-1, 100)},
        {"missing value", missing},
        {"zero total ticks", answer(0, 0)},
        {"used above total memory", answer(10, 100, 300, 200)},
        {"a real number", JsonObject{{u"cpuIdleTicks"_s, *JsonNumber::fromText(QStringView(u"1.5"))},
                                     {u"cpuTotalTicks"_s, 10}, {u"memoryUsedBytes"_s, 1}, {u"memoryTotalBytes"_s, 2}}},
    };
    channel->delay = 0ms;
    monitor.retain();
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        channel->answers = {answer(10, 100), answer(20, 200), item.bad};
        step(2000ms);
        step(2000ms);
        // Two good answers give one load value, since the first has nothing to be compared with.
        // This also proves that there is something for the bad answer to clear.
        ASSERT_EQ(monitor.cpuHistory().size(), 1);
        step(2000ms);
        EXPECT_FALSE(monitor.latestSample());
        EXPECT_TRUE(monitor.cpuHistory().isEmpty());
        EXPECT_TRUE(monitor.memoryHistory().isEmpty());
    }
    // Counters that go backwards: a sample without load.
    channel->answers = {answer(10, 100), answer(500, 1000), answer(10, 100)};
    step(2000ms);
    step(2000ms);
    step(2000ms);
    ASSERT_TRUE(monitor.latestSample());
    EXPECT_FALSE(monitor.latestSample()->cpuPercent);
    // The backward step adds no load value, so the one from the second answer stays alone, while
    // all three samples count for memory.
    EXPECT_EQ(monitor.cpuHistory().size(), 1);
    EXPECT_EQ(monitor.memoryHistory().size(), 3);
}

TEST_F(LocalSystemMonitorTest, AnswerAfterTheLastReleaseIsIgnored)
{
    channel->answers = {answer(10, 100), answer(20, 200)};
    monitor.retain();
    step(10ms);
    // Raised after the first answer has arrived. The poll asked for at 2000 ms is then due at 3000
    // ms, when the last user is already gone.
    channel->delay = 1000ms;
    step(1990ms);  // the second poll is asked for
    int notified = 0;
    const Subscription watching = monitor.changes().subscribe([&] { ++notified; });
    monitor.release();
    step(1000ms);
    EXPECT_EQ(notified, 0);
    // Releasing stops the sampling but keeps what was gathered before it.
    EXPECT_EQ(monitor.memoryHistory().size(), 1);
    EXPECT_TRUE(monitor.cpuHistory().isEmpty());
}

TEST_F(LocalSystemMonitorTest, SlowAnswersDoNotOverlapAndTimeOutAfterThreeSeconds)
{
    channel->delay = 5000ms;
    channel->answers = {answer(10, 100)};
    monitor.retain();
    step(2000ms);
    EXPECT_EQ(channel->calls, 1);  // the tick found the first poll pending
    step(1000ms);
    // Now at 3000 ms, while the scripted answer would come at 5000 ms: there is no sample and no
    // second call yet.
    EXPECT_FALSE(monitor.latestSample());
    EXPECT_EQ(channel->calls, 1);
}

TEST(ProcSystemMetricsChannel, ReadsTheKernelsCountersAndRefusesOtherText)
{
    // The fourth and fifth counters, 800 and 20, make up the idle ticks of 820, and all ten add up
    // to 981. The line for cpu0 is not counted. Used memory is total minus available, 2000 - 500 =
    // 1500 kB, so MemFree plays no part.
    const JsonObject read = ProcSystemMetricsChannel::readProc(
        "cpu  100 5 50 800 20 1 2 3 0 0\ncpu0 1 2 3 4\n", "MemTotal:       2000 kB\nMemFree: 100 kB\nMemAvailable:    500 kB\n");
    EXPECT_EQ(read.value(u"cpuIdleTicks").asNumber().toInt64(), 820);
    EXPECT_EQ(read.value(u"cpuTotalTicks").asNumber().toInt64(), 981);
    EXPECT_EQ(read.value(u"memoryUsedBytes").asNumber().toInt64(), 1500 * 1024);
    EXPECT_EQ(read.value(u"memoryTotalBytes").asNumber().toInt64(), 2000 * 1024);
    // The four refusals are: no cpu line, a counter that is not a number, no MemAvailable line,
    // and more memory available than there is in total.
    for (const auto &[stat, meminfo] : std::vector<std::pair<QByteArray, QByteArray>>{
             {"intr 1 2\n", "MemTotal: 1 kB\nMemAvailable: 1 kB\n"},
             {"cpu  1 x 3 4\n", "MemTotal: 1 kB\nMemAvailable: 1 kB\n"},
             {"cpu  1 2 3 4\n", "MemTotal: 1 kB\n"},
             {"cpu  1 2 3 4\n", "MemTotal: 1 kB\nMemAvailable: 9 kB\n"}}) {
        EXPECT_THROW(ProcSystemMetricsChannel::readProc(stat, meminfo), FormatException) << stat.toStdString();
    }
    // This machine's own files pass the checks.
    QFile stat(u"/proc/stat"_s);
    QFile meminfo(u"/proc/meminfo"_s);
    ASSERT_TRUE(stat.open(QIODevice::ReadOnly) && meminfo.open(QIODevice::ReadOnly));
    const JsonObject own = ProcSystemMetricsChannel::readProc(stat.readAll(), meminfo.readAll());
    EXPECT_GT(own.value(u"cpuTotalTicks").asNumber().toInt64().value_or(0), 0);
}

} // namespace
} // namespace tavrin
