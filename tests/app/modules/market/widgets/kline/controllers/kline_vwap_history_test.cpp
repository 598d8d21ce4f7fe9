/*
 * Checks the rules that decide how far back VWAP history must reach and which chart periods give a
 * bar length in seconds. The helpers build configurations from text parameters and turn ISO
 * instants into epoch milliseconds, so a case reads as a last candle going in and an anchor coming
 * out. Input that a rule turns away shows up as an empty optional or as an unchanged
 * configuration, not as an error. The tests share no state.
 */
#include "app/modules/market/widgets/kline/controllers/kline_vwap_history.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

qint64 utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch();
}

// The id and the kind are fixed, so two cases differ only in their parameters.
ProfessionalConfiguration vwap(IndicatorTextMap parameters)
{
    ProfessionalConfiguration::Options options;
    options.parameters = std::move(parameters);
    return ProfessionalConfiguration(QStringLiteral("vwap-1"), QStringLiteral("VWAP"), options);
}

// The defaults for calendar and volume are a pair that yields an anchor, so a test names them only
// to change one.
IndicatorTextMap anchored(const char *anchor, const char *timezone, const char *calendar = "24x7",
                          const char *volume = "real")
{
    return {{QStringLiteral("anchor"), QString::fromLatin1(anchor)},
            {QStringLiteral("timezone"), QString::fromLatin1(timezone)},
            {QStringLiteral("calendar"), QString::fromLatin1(calendar)},
            {QStringLiteral("volume_type"), QString::fromLatin1(volume)}};
}

TEST(ChartBarSeconds, IntradayPeriodsOnly)
{
    // The real-time line and periods of a day or longer have no bar length, which is an empty
    // optional and not zero.
    const std::pair<KlineTypeEnum, std::optional<int>> cases[] = {
        {KlineTypeEnum::realTime, std::nullopt}, {KlineTypeEnum::oneMinute, 60},
        {KlineTypeEnum::fiveMinute, 300},        {KlineTypeEnum::fifteenMinute, 900},
        {KlineTypeEnum::thirtyMinute, 1800},     {KlineTypeEnum::oneHour, 3600},
        {KlineTypeEnum::twoHour, 7200},          {KlineTypeEnum::fortHour, 14400},
        {KlineTypeEnum::oneDay, std::nullopt},   {KlineTypeEnum::oneWeek, std::nullopt},
        {KlineTypeEnum::oneMonth, std::nullopt}, {KlineTypeEnum::oneYear, std::nullopt},
    };
    for (const auto &[period, seconds] : cases)
        EXPECT_EQ(chartBarSeconds(period), seconds) << int(period);
}

TEST(VwapHistoryAnchor, AnchorsInTheStudysOffset)
{
    struct Case {
        const char *anchor;
        const char *timezone;
        const char *lastCandle;
        const char *expected;
    };
    // The anchor is the start of the local day, week or month, given back in UTC. With UTC-05:30,
    // 03:00Z is 21:30 on 7 May, whose midnight is 05:30Z. With UTC+02:00, 23:00Z on 31 May is
    // already 1 June, so the month starts at 22:00Z. A candle exactly on Monday 00:00 is its own
    // anchor.
    const Case cases[] = {
        // Thursday 02:00 at UTC+08:00: back to Monday 00:00 local.
        {"weekly", "UTC+08:00", "2024-05-08T18:00:00Z", "2024-05-05T16:00:00Z"},
        {"session", "UTC+08:00", "2024-05-08T18:00:00Z", "2024-05-08T16:00:00Z"},
        {"session", "UTC", "2024-05-08T18:00:00Z", "2024-05-08T00:00:00Z"},
        {"session", "UTC-05:30", "2024-05-08T03:00:00Z", "2024-05-07T05:30:00Z"},
        {"monthly", "UTC", "2024-05-31T23:00:00Z", "2024-05-01T00:00:00Z"},
        {"monthly", "UTC+02:00", "2024-05-31T23:00:00Z", "2024-05-31T22:00:00Z"},
        {"weekly", "UTC", "2024-05-06T00:00:00Z", "2024-05-06T00:00:00Z"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vwapHistoryAnchor(vwap(anchored(c.anchor, c.timezone)), utc(c.lastCandle)), utc(c.expected))
            << c.anchor << ' ' << c.timezone << ' ' << c.lastCandle;
}

TEST(VwapHistoryAnchor, OnlyValid24x7VwapWithRealOrTickVolume)
{
    const qint64 last = utc("2024-05-08T18:00:00Z");
    EXPECT_TRUE(vwapHistoryAnchor(vwap(anchored("session", "UTC", "24x7", "tick")), last).has_value());
    EXPECT_FALSE(vwapHistoryAnchor(vwap(anchored("session", "UTC", "unknown", "real")), last).has_value());
    EXPECT_FALSE(vwapHistoryAnchor(vwap(anchored("session", "UTC", "24x7", "unknown")), last).has_value());
    // A named zone is no fixed offset: the instance does not validate.
    EXPECT_FALSE(vwapHistoryAnchor(vwap(anchored("session", "Asia/Shanghai")), last).has_value());
    // Another kind of study gets no anchor, even with a usable last candle.
    const ProfessionalConfiguration average(QStringLiteral("ma-1"), QStringLiteral("MA"));
    EXPECT_FALSE(vwapHistoryAnchor(average, last).has_value());
}

TEST(ProfessionalConfigurationAtInterval, SetsOnlyDayDividingIntradayIntervals)
{
    const ProfessionalConfiguration instance = vwap(anchored("session", "UTC"));
    // An interval must divide 86400 and be shorter than a day: 14400 fits six times, 59 and 7000
    // leave a remainder, and 86400 is refused although it divides itself.
    const std::pair<std::optional<int>, std::optional<QString>> cases[] = {
        {60, QStringLiteral("60")},     {14400, QStringLiteral("14400")}, {59, std::nullopt},
        {86400, std::nullopt},          {7000, std::nullopt},             {std::nullopt, std::nullopt},
    };
    for (const auto &[seconds, expected] : cases) {
        const auto result = professionalConfigurationAtInterval(instance, seconds);
        if (expected) {
            EXPECT_EQ(result.parameters().value(u"bar_interval_seconds"), *expected);
            // Adding the interval must keep the other parameters and the id.
            EXPECT_EQ(result.parameters().value(u"anchor"), QStringLiteral("session"));
            EXPECT_EQ(result.id(), instance.id());
        } else {
            // A refused interval gives back an equal configuration, without an interval parameter.
            EXPECT_EQ(result, instance) << seconds.value_or(-1);
        }
    }
    const ProfessionalConfiguration average(QStringLiteral("ma-1"), QStringLiteral("MA"));
    EXPECT_EQ(professionalConfigurationAtInterval(average, 60), average);
}

} // namespace
} // namespace tavrin
