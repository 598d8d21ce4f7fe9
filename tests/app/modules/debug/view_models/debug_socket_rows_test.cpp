/*
 * Checks the label, text and tone that DebugSocketRows gives for fixed inputs: network kinds,
 * heartbeat age, lost count, last reply and connection flags. Inputs with many kinds or a
 * threshold run through tables of cases; the rest compare whole rows or a single field. The tests
 * share no state, and both heartbeat times are passed in, so no clock has to be set up.
 */
#include "app/modules/debug/view_models/debug_socket_rows.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace tavrin {
namespace {

TEST(DebugSocketRowsTest, NetworkTypeNamesDropNoneAndSatelliteAndSayWhenNothingIsLeft)
{
    using K = ConnectivityKind;
    struct Case {
        ConnectivityList kinds;
        bool available;
        const char *names; // joined with ","
    };
    const Case cases[] = {
        {{K::wifi, K::vpn}, true, "WiFi,VPN"},
        {{K::bluetooth, K::ethernet, K::mobile, K::other}, true, "蓝牙,以太网,移动数据,其他"},
        {{K::none}, true, "未知"},
        {{}, true, "未知"},
        // Without a network the row says so, whatever the kinds are.
        {{K::wifi}, false, "无网络"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.names);
        // Joining the returned names checks their order and number as well. The expected text is
        // decoded as UTF-8 because it holds Chinese names.
        EXPECT_EQ(DebugSocketRows::networkTypeNames(c.kinds, c.available).join(u','), QString::fromUtf8(c.names));
    }
    EXPECT_EQ(DebugSocketRows::networkTone(true), DebugRowTone::green);
    EXPECT_EQ(DebugSocketRows::networkTone(false), DebugRowTone::red);
}

TEST(DebugSocketRowsTest, HeartbeatIsGreenUpToThirtyWholeSecondsAndRedAfter)
{
    // A start other than zero shows that the row uses the difference: 1,030,999 - 1,000,000 =
    // 30,999 ms.
    const qint64 keep = 1'000'000;
    struct Case {
        qint64 elapsedMs;
        const char *seconds;
        DebugRowTone tone;
    };
    // Seconds are cut, not rounded: 30,999 ms shows 30 and stays green, 31,000 ms shows 31 and
    // turns red.
    const Case cases[] = {
        {0, "0", DebugRowTone::green},
        {30'999, "30", DebugRowTone::green},
        {31'000, "31", DebugRowTone::red},
        {61'500, "61", DebugRowTone::red},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        const DebugRow row = DebugSocketRows::heartbeat(keep, keep + c.elapsedMs);
        EXPECT_EQ(row.label, QStringLiteral("距上次心跳"));
        EXPECT_EQ(row.value, QString::fromLatin1(c.seconds));
        EXPECT_TRUE(row.inSeconds);
        EXPECT_EQ(row.tone, c.tone);
    }
    // Without a heartbeat time the label changes too, so the whole row is compared.
    EXPECT_EQ(DebugSocketRows::heartbeat(std::nullopt, keep),
              (DebugRow{QStringLiteral("最后心跳"), QStringLiteral("未知"), DebugRowTone::grey, false, false}));
    EXPECT_EQ(DebugSocketRows::heartbeatWithoutService().value, QStringLiteral("N/A (not logged in)"));
}

TEST(DebugSocketRowsTest, LostCountIsGreenAtZeroOrBelowAndLastReplyShowsLocalTime)
{
    // The count is the first argument minus the second, 3 - 5 = -2; a negative result is shown as
    // it is.
    EXPECT_EQ(DebugSocketRows::lost(3, 5), (DebugRow{QStringLiteral("丢失次数"), QStringLiteral("-2"), DebugRowTone::green}));
    EXPECT_EQ(DebugSocketRows::lost(4, 4).tone, DebugRowTone::green);
    EXPECT_EQ(DebugSocketRows::lost(5, 4), (DebugRow{QStringLiteral("丢失次数"), QStringLiteral("1"), DebugRowTone::red}));

    // Tests run with TZ=UTC.
    const QDateTime reply(QDate(2024, 1, 2), QTime(7, 5, 9), QTimeZone::utc());
    EXPECT_EQ(DebugSocketRows::lastReceive(reply), (DebugRow{QStringLiteral("最后接收"), QStringLiteral("07:05:09"), DebugRowTone::green}));
    EXPECT_EQ(DebugSocketRows::lastReceive(std::nullopt),
              (DebugRow{QStringLiteral("最后接收"), QStringLiteral("未收到"), DebugRowTone::grey, false, false}));
}

TEST(DebugSocketRowsTest, ConnectionRowsTakeTheirColoursFromTheFlags)
{
    EXPECT_EQ(DebugSocketRows::connected(true), (DebugRow{QStringLiteral("连接状态"), QStringLiteral("已连接"), DebugRowTone::green}));
    EXPECT_EQ(DebugSocketRows::connected(false), (DebugRow{QStringLiteral("连接状态"), QStringLiteral("未连接"), DebugRowTone::red}));
    // A false flag is grey for waiting and timeout, but red for the connection itself.
    EXPECT_EQ(DebugSocketRows::waitingConnect(true).tone, DebugRowTone::orange);
    EXPECT_EQ(DebugSocketRows::waitingConnect(false), (DebugRow{QStringLiteral("等待连接"), QStringLiteral("否"), DebugRowTone::grey}));
    EXPECT_EQ(DebugSocketRows::connectTimeout(true), (DebugRow{QStringLiteral("连接超时"), QStringLiteral("是"), DebugRowTone::red}));
    EXPECT_EQ(DebugSocketRows::connectTimeout(false).tone, DebugRowTone::grey);
}

} // namespace
} // namespace tavrin
