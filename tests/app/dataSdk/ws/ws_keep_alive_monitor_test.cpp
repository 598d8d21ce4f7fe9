/*
 * Drives the keep-alive timer on virtual time and records what it asks its owner to do. The
 * monitor's callbacks append words to one list, so a test can check which actions ran, how often
 * and in what order. Each test opens the link first and then advances the clock in steps of 10 s
 * ticks.
 */
#include "app/dataSdk/ws/ws_keep_alive_monitor.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class WsKeepAliveMonitorTest : public ::testing::Test {
protected:
    VirtualClock clock;
    // Declared ahead of the monitor, so the virtual clock is in place when the monitor is built
    // and is still there when it is destroyed.
    Clock::Override useClock{clock};
    bool signedIn = true;
    bool unlocked = false;
    QStringList calls;
    // The callbacks read the flags at call time, so a test can change them between ticks.
    WsKeepAliveMonitor monitor{{
        .isSignedIn = [this] { return signedIn; },
        .signedOut = [this] { calls << QStringLiteral("signed out"); },
        .linkDead = [this] { calls << QStringLiteral("dead"); },
        .sendKeepAlive = [this] { calls << QStringLiteral("keep"); },
        .consoleUnlocked = [this] { return unlocked; },
    }};
};

TEST_F(WsKeepAliveMonitorTest, SendsEveryTenSecondsUntilMoreThanSixtySecondsPassWithoutReply)
{
    monitor.linkOpened();
    EXPECT_TRUE(monitor.isRunning());
    clock.advanceBy(30s);
    monitor.replyReceived(); // at 30 s
    clock.advanceBy(60s);    // 90 s: 60 whole seconds since the reply are not more than 60
    // Nine ticks, at 10 s to 90 s, have each sent one.
    EXPECT_EQ(calls, QStringList(9, QStringLiteral("keep")));

    calls.clear();
    // The tick at 100 s finds 70 s since the reply at 30 s, which is over the limit.
    clock.advanceBy(10s);
    EXPECT_EQ(calls, QStringList{QStringLiteral("dead")}) << "no keep-alive in the tick that finds the link dead";

    // The debug console's button counts the link alive again.
    calls.clear();
    monitor.markAlive();
    clock.advanceBy(10s);
    EXPECT_EQ(calls, QStringList{QStringLiteral("keep")});

    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
    clock.advanceBy(60s);
    EXPECT_EQ(calls, QStringList{QStringLiteral("keep")});
}

TEST_F(WsKeepAliveMonitorTest, ATickWithNobodySignedInReportsItInsteadOfSending)
{
    monitor.linkOpened();
    signedIn = false;
    // The sign-in state is checked at the tick, not only when the link opens.
    clock.advanceBy(10s);
    EXPECT_EQ(calls, QStringList{QStringLiteral("signed out")});
}

TEST_F(WsKeepAliveMonitorTest, CountersRunOnlyWhileTheConsoleIsUnlockedAndRestartAfterFiveThousand)
{
    monitor.linkOpened();
    clock.advanceBy(10s);
    monitor.replyReceived();
    // The tick and the reply above did happen, but the console was locked, so neither was counted.
    EXPECT_EQ(monitor.sendCount().value(), 0);
    EXPECT_EQ(monitor.receiveCount().value(), 0);
    EXPECT_FALSE(monitor.lastReceiveTime().value().has_value());

    unlocked = true;
    for (int tick = 1; tick <= 5000; ++tick) {
        clock.advanceBy(10s);
        monitor.replyReceived();
    }
    EXPECT_EQ(monitor.sendCount().value(), 5000);
    EXPECT_EQ(monitor.receiveCount().value(), 5000);
    EXPECT_EQ(monitor.lastReceiveTime().value(), std::optional<QDateTime>(clock.now().toLocalTime()));

    // Tick 5001 takes both counters from 5000 back to 0, not to 1.
    clock.advanceBy(10s);
    monitor.replyReceived();
    EXPECT_EQ(monitor.sendCount().value(), 0);
    EXPECT_EQ(monitor.receiveCount().value(), 0);

    // A new link starts the counters from zero.
    clock.advanceBy(10s);
    EXPECT_EQ(monitor.sendCount().value(), 1);
    monitor.linkOpened();
    EXPECT_EQ(monitor.sendCount().value(), 0);
    EXPECT_FALSE(monitor.lastReceiveTime().value().has_value());
}

} // namespace
} // namespace tavrin
