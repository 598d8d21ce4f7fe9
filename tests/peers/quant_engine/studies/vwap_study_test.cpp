// VWAP over four bars around a month's and a week's turn: Sat 31 Jan 2026
// 23:00 UTC (close 10, volume 1), Sun 1 Feb 00:30 (20, 1), Mon 2 Feb 00:30
// (30, 2), Mon 2 Feb 23:30 (40, 1); the source is the close.

#include "peers/quant_engine/engine_test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

JsonArray turnOfTheMonth()
{
    const char *rows[4][3] = {{"1769900400000", "10", "1"}, {"1769905800000", "20", "1"},
                              {"1769992200000", "30", "2"}, {"1770075000000", "40", "1"}};
    JsonArray bars;
    for (const auto &row : rows) {
        const QString close = QString::fromUtf8(row[1]);
        // The four prices are the same, so a bar is described by its close and volume alone.
        bars.append(test::bar(QString::fromUtf8(row[0]), close, close, close, close, QString::fromUtf8(row[2])));
    }
    return bars;
}

std::vector<std::optional<QString>> vwapOf(const JsonArray &bars, const JsonObject &parameters)
{
    JsonObject given = parameters;
    // Set on the copy after the caller's parameters, so the close is the source whatever they say.
    // An anchor or time zone left out falls to the engine's default.
    given.insert(QStringLiteral("source"), QStringLiteral("close"));
    return test::columnOf(test::calculate(bars, {test::study(QStringLiteral("v"), QStringLiteral("VWAP"), given)}),
                          QStringLiteral("v"), QStringLiteral("vwap"));
}

std::vector<std::optional<QString>> texts(std::initializer_list<const char *> values)
{
    std::vector<std::optional<QString>> out;
    for (const char *value : values)
        out.push_back(value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt);
    return out;
}

TEST(VwapStudy, StartsAgainAtEachAnchorPeriodOfTheTimeZone)
{
    // Each value is the sum of close times volume over the sum of volume since the period began.
    // By UTC day the last two bars share 2 Feb: (30 * 2 + 40) / 3 = 33.33. By UTC month the third
    // bar gives (20 + 60) / 3 = 26.67. An hour behind UTC, Monday 00:30 is still Sunday, so the
    // week runs on to 90 / 4 = 22.5 and the last bar starts a new one at 40.
    const struct {
        const char *anchor;
        const char *timezone;
        std::vector<std::optional<QString>> expected;
    } cases[] = {
        {"session", "UTC", texts({"10", "20", "30", "33.333333333333333333"})},
        // Weeks start on Monday: Saturday and Sunday share one.
        {"weekly", "UTC", texts({"10", "15", "30", "33.333333333333333333"})},
        {"monthly", "UTC", texts({"10", "20", "26.666666666666666666", "30"})},
        // Two hours ahead the first two bars fall on 1 Feb and the last on 3 Feb.
        {"session", "UTC+02:00", texts({"10", "15", "30", "40"})},
        {"monthly", "UTC+02:00", texts({"10", "15", "22.5", "26"})},
        // An hour behind, the first two share 31 Jan, the third is 1 Feb.
        {"session", "UTC-01:00", texts({"10", "15", "30", "40"})},
        {"weekly", "UTC-01:00", texts({"10", "15", "22.5", "40"})},
        {"session", "UTC+14:00", texts({"10", "15", "30", "40"})},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(vwapOf(turnOfTheMonth(), test::texts({{"anchor", row.anchor}, {"timezone", row.timezone}})), row.expected)
            << row.anchor << " " << row.timezone;
    }
}

TEST(VwapStudy, HasNoValueWhileThePeriodHasNoVolume)
{
    JsonArray bars = turnOfTheMonth();
    // Takes the volume from the Saturday and Sunday bars, which make up the whole first week.
    for (qsizetype i = 0; i < 2; ++i) {
        JsonObject bar = bars.at(i).asObject();
        bar.insert(QStringLiteral("volume"), QStringLiteral("0"));
        bars.replace(i, bar);
    }
    // A zero volume sum gives no value instead of a division by zero. Monday starts a new week, so
    // its values are those of the weekly case above.
    EXPECT_EQ(vwapOf(bars, test::texts({{"anchor", "weekly"}})), texts({nullptr, nullptr, "30", "33.333333333333333333"}));
}

TEST(VwapStudy, NeedsIntegerBarTimesWithinTheDateRange)
{
    // 8640000000000001 lies one millisecond past the last accepted time, and the final entry is
    // the lowest 64-bit integer, which fits the type but not the date range.
    for (const char *time : {"1769992200000.5", "+1769992200000", "", "8640000000000001", "-9223372036854775808"}) {
        JsonArray bars = turnOfTheMonth();
        JsonObject bar = bars.at(2).asObject();
        bar.insert(QStringLiteral("time"), QString::fromUtf8(time));
        bars.replace(2, bar);
        // The path counts bars from zero, so it names the bar replaced above.
        EXPECT_EQ(test::refusalOf([&] { vwapOf(bars, test::texts({{"timezone", "UTC+14:00"}})); }),
                  test::refusal("invalid_value", "bars.2.time"))
            << time;
    }
    JsonArray bars = turnOfTheMonth();
    JsonObject bar = bars.at(0).asObject();
    // The earliest accepted time. The zone of 12 hours behind moves its local time below the
    // limit, yet the bar still gets its value, so the limit applies to the time as given and not
    // to the shifted one.
    bar.insert(QStringLiteral("time"), QStringLiteral("-8640000000000000"));
    bars.replace(0, bar);
    EXPECT_EQ(vwapOf(bars, test::texts({{"anchor", "monthly"}, {"timezone", "UTC-12:00"}})).front(), QStringLiteral("10"));
}

} // namespace
} // namespace tavrin
