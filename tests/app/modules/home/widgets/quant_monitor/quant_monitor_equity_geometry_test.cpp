/*
 * Pins the figures an equity chart is drawn from: its texts, its ranges and spots, and which spots
 * and time labels survive crowding. Hand-made points go through QuantMonitorEquityChart::of, which
 * turns times into seconds from the first point and returns into percent, and the tests read the
 * resulting ranges and lines. Two such charts then feed between, the step that blends an old chart
 * into a new one. The last tests call the thinning of spots and labels directly with made-up
 * positions, without building a chart.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_geometry.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_texts.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Metric = QuantEquityMetric;

// A null text stands for a missing value, which differs from "0": the chart skips a missing return
// but draws a zero one.
std::optional<Decimal> dec(const char *text)
{
    if (!text)
        return std::nullopt;
    return Decimal::parse(QByteArrayView(text));
}

// The equity is dereferenced at once, so it must be a text that parses; total and day may be null,
// for a point without returns.
QuantMonitorEquityPoint point(QDateTime time, const char *equity, const char *total, const char *day)
{
    return QuantMonitorEquityPoint::of(std::move(time), *dec(equity), dec(total), dec(day));
}

// The longest series built on this start runs 9999 seconds, to 12:46:39, so none of them crosses
// midnight, where daily returns break into a new line.
const QDateTime start(QDate(2026, 3, 2), QTime(10, 0, 0));

TEST(QuantMonitorEquityTexts, PercentDrawdownAndClock)
{
    // Halves round away from zero: 0.00125 is 0.125 % and reads +0.13%, its negative -0.13%. The
    // sign is not symmetric near zero: a tiny gain keeps its plus as +0.00%, while a tiny loss
    // reads 0.00% without a minus.
    struct Case {
        const char *fraction;
        QString percent;
    } cases[] = {{"0", u"0.00%"_s},      {"0.00001", u"+0.00%"_s}, {"0.0123", u"+1.23%"_s},
                 {"0.00125", u"+0.13%"_s}, {"-0.5", u"-50.00%"_s},  {"-0.00001", u"0.00%"_s},
                 {"-0.00125", u"-0.13%"_s}};
    for (const Case &c : cases)
        EXPECT_EQ(QuantMonitorEquityTexts::percent(dec(c.fraction)), c.percent) << c.fraction;
    EXPECT_EQ(QuantMonitorEquityTexts::percent(std::nullopt), u"—"_s);
    // A drawdown is given as a positive fraction and reads without a sign: 8.725 % rounds up to
    // 8.73%, where percent would put a plus before it.
    EXPECT_EQ(QuantMonitorEquityTexts::drawdown(dec("0.08725")), u"8.73%"_s);
    EXPECT_EQ(QuantMonitorEquityTexts::drawdown(dec("0")), u"0.00%"_s);

    const QDateTime at(QDate(2026, 1, 5), QTime(7, 3, 9, 450));
    // The 450 ms are dropped from the clock text; only startTime below keeps them.
    EXPECT_EQ(QuantMonitorEquityTexts::clock(at), u"07:03:09"_s);
    EXPECT_EQ(QuantMonitorEquityTexts::clock(at, true), u"01-05 07:03:09"_s);
    EXPECT_EQ(QuantMonitorEquityTexts::startTime(at), u"2026-01-05T07:03:09.450"_s);
    // 1234567.125 is exact in binary, so this is a true half and rounds up to .13, unlike the
    // value on the next line.
    EXPECT_EQ(QuantMonitorEquityTexts::axisValue(1234567.125, Metric::netValue), u"1,234,567.13"_s);
    EXPECT_EQ(QuantMonitorEquityTexts::axisValue(-1.255, Metric::cumulativeReturn), u"-1.25%"_s); // binary -1.25499...
}

TEST(QuantMonitorEquityChart, NoPointsAndASinglePoint)
{
    const QuantMonitorEquityChart none = QuantMonitorEquityChart::of({}, Metric::cumulativeReturn);
    EXPECT_TRUE(none.empty());

    const QuantMonitorEquityChart one = QuantMonitorEquityChart::of({point(start, "1000", "0", "0")}, Metric::cumulativeReturn);
    // Asserted rather than expected, because the lines are indexed just below and an empty list
    // would end the run.
    ASSERT_EQ(one.spotCount, 1);
    ASSERT_EQ(one.lines.size(), 1);
    EXPECT_EQ(one.lines[0][0], QPointF(0, 0));
    // One point spans no time, yet the axis gets a width of 1, so that a position along it never
    // divides by zero.
    EXPECT_DOUBLE_EQ(one.maxX, 1);
    // A flat series still spans twice the least margin.
    EXPECT_DOUBLE_EQ(one.minY, -0.01);
    EXPECT_DOUBLE_EQ(one.maxY, 0.01);
    // A quarter of the range: from -0.01 to 0.01 is 0.02, and 0.02 / 4 = 0.005.
    EXPECT_DOUBLE_EQ(one.horizontalInterval, 0.005);
    EXPECT_EQ(one.leftReserve, 52);
    EXPECT_EQ(one.timeAt(0), start);

    // For a flat net value the margin follows its size: 25 is a ten-thousandth of 250000.
    const QuantMonitorEquityChart net = QuantMonitorEquityChart::of({point(start, "250000", "0", "0")}, Metric::netValue);
    EXPECT_DOUBLE_EQ(net.minY, 250000 - 25.0);
    EXPECT_DOUBLE_EQ(net.maxY, 250000 + 25.0);
    EXPECT_EQ(net.leftReserve, 76);
    // A ten-thousandth of 5 would be 0.0005, too little to tell axis labels of two decimals apart;
    // the least margin of 0.01 on either side holds instead, giving 0.02.
    const QuantMonitorEquityChart small = QuantMonitorEquityChart::of({point(start, "5", "0", "0")}, Metric::netValue);
    EXPECT_NEAR(small.maxY - small.minY, 0.02, 1e-9);
}

TEST(QuantMonitorEquityChart, RangesMarginsAndIntervalsInPercent)
{
    const QuantMonitorEquityChart chart = QuantMonitorEquityChart::of(
        {point(start, "1000", "0", "0"), point(start.addSecs(30), "1010", "0.01", "0.01"),
         point(start.addSecs(120), "990", "-0.01", "-0.01")},
        Metric::cumulativeReturn);
    ASSERT_EQ(chart.spotCount, 3);
    // x is seconds since the first point, y the return in percent: 0.01 becomes 1.
    EXPECT_EQ(chart.lines[0][1], QPointF(30, 1));
    EXPECT_EQ(chart.lines[0][2], QPointF(120, -1));
    // Margin 15 % of the span of 2 points.
    EXPECT_DOUBLE_EQ(chart.minY, -1.3);
    EXPECT_DOUBLE_EQ(chart.maxY, 1.3);
    EXPECT_DOUBLE_EQ(chart.maxX, 120);
    // The grid cuts each range in four: 2.6 / 4 = 0.65 upward and 120 / 4 = 30 seconds along.
    EXPECT_DOUBLE_EQ(chart.horizontalInterval, 0.65);
    EXPECT_DOUBLE_EQ(chart.verticalInterval, 30);
    // The time labels cut the width in three, 120 / 3 = 40, which places four of them at 0, 40, 80
    // and 120.
    EXPECT_DOUBLE_EQ(chart.bottomLabelInterval, 40);
    EXPECT_EQ(chart.timeAt(40), start.addSecs(40));
    EXPECT_EQ(chart.timeAt(0.0004), start); // to the nearest millisecond
    EXPECT_EQ(chart.timeAt(0.0006), start.addMSecs(1));
}

TEST(QuantMonitorEquityChart, MissingReturnsSkipAndDailyReturnsBreakAtMidnight)
{
    // Two seconds before midnight, so the points at +2 and +3 belong to the next day.
    const QDateTime late(QDate(2026, 3, 2), QTime(23, 59, 58));
    const QVector<QuantMonitorEquityPoint> points{
        point(late, "0", nullptr, nullptr), point(late.addSecs(1), "10", nullptr, nullptr),
        point(late.addSecs(2), "12", nullptr, "0"), point(late.addSecs(3), "13", nullptr, "0.1")};
    // A start equity of 0 has no returns: the cumulative chart is empty,
    // the net value still draws.
    EXPECT_TRUE(QuantMonitorEquityChart::of(points, Metric::cumulativeReturn).empty());
    EXPECT_EQ(QuantMonitorEquityChart::of(points, Metric::netValue).spotCount, 4);

    // The third point is the new day's base, so its daily return falls back to 0 and the next is
    // 103 / 102 - 1, about 0.0098, while the cumulative return keeps rising.
    QVector<QuantMonitorEquityPoint> days{point(late, "100", "0", "0"), point(late.addSecs(1), "101", "0.01", "0.01"),
                                          point(late.addSecs(2), "102", "0.02", "0"),
                                          point(late.addSecs(3), "103", "0.03", "0.0098")};
    const QuantMonitorEquityChart daily = QuantMonitorEquityChart::of(days, Metric::dailyReturn);
    ASSERT_EQ(daily.lines.size(), 2);
    EXPECT_EQ(daily.lines[0].size(), 2);
    // The second line starts at x 2, not 0: both lines share one time axis.
    EXPECT_EQ(daily.lines[1].first(), QPointF(2, 0));
    // The cumulative return is one line over midnight.
    EXPECT_EQ(QuantMonitorEquityChart::of(days, Metric::cumulativeReturn).lines.size(), 1);
}

TEST(QuantMonitorEquityChart, DrawsAtMostFourThousandNinetySixSpotsKeepingTheEnds)
{
    QVector<QuantMonitorEquityPoint> many;
    // One point a second, more than twice the limit, so thinning must happen; the last lies at x
    // 9999.
    for (int i = 0; i < 10000; ++i)
        many.append(point(start.addSecs(i), "100", "0", "0"));
    const QuantMonitorEquityChart chart = QuantMonitorEquityChart::of(many, Metric::netValue);
    EXPECT_EQ(chart.spotCount, QuantMonitorEquityChart::maximumDrawn);
    EXPECT_EQ(chart.lines[0].first().x(), 0);
    EXPECT_EQ(chart.lines[0].last().x(), 9999);
    EXPECT_DOUBLE_EQ(chart.maxX, 9999);
}

TEST(QuantMonitorEquityChart, AChangeMovesRangesAndSpotsStraightFromTheOldChart)
{
    const QuantMonitorEquityChart from = QuantMonitorEquityChart::of(
        {point(start, "1000", "0", "0"), point(start.addSecs(10), "1010", "0.01", "0")}, Metric::cumulativeReturn);
    const QuantMonitorEquityChart to = QuantMonitorEquityChart::of(
        {point(start, "1000", "0", "0"), point(start.addSecs(10), "1030", "0.03", "0"),
         point(start.addSecs(20), "1020", "0.02", "0")},
        Metric::cumulativeReturn);
    // The blend takes the new chart's count of spots, three, though the old one has two.
    const QuantMonitorEquityChart half = QuantMonitorEquityChart::between(from, to, 0.5);
    ASSERT_EQ(half.spotCount, 3);
    EXPECT_DOUBLE_EQ(half.lines[0][1].y(), 2.0);  // 1 % on its way to 3 %
    EXPECT_DOUBLE_EQ(half.lines[0][2].x(), 15.0); // the new spot leaves the old last one (x 10)
    EXPECT_DOUBLE_EQ(half.lines[0][2].y(), 1.5);
    // The ranges blend by the same fraction as the spots: maxX is (10 + 20) / 2 = 15, and maxY,
    // margins included, is (1.15 + 3.45) / 2 = 2.3.
    EXPECT_DOUBLE_EQ(half.maxX, (from.maxX + to.maxX) / 2);
    EXPECT_DOUBLE_EQ(half.maxY, (from.maxY + to.maxY) / 2);
    // Only a spot both charts have is compared here, since the lines differ in length. At 1 the
    // lines must equal the new ones exactly, with no rounding left over from blending.
    EXPECT_EQ(QuantMonitorEquityChart::between(from, to, 0).lines[0][1], from.lines[0][1]);
    EXPECT_EQ(QuantMonitorEquityChart::between(from, to, 1).lines, to.lines);
    // From nothing the new chart is drawn at once.
    EXPECT_EQ(QuantMonitorEquityChart::between({}, to, 0.2).lines, to.lines);
}

// Spots that crowd a pixel column draw as its first, lowest, highest and
// last, in their order; a line with room for its spots is left whole.
TEST(QuantMonitorEquityChart, CrowdedPixelColumnsKeepTheirEndsAndExtremes)
{
    // These x values fall in columns 0, 1, 3 and 4, one spot each, so there is nothing to thin.
    const QList<QPointF> sparse{{0, 5}, {1.5, 4}, {3, 6}, {4.5, 2}};
    EXPECT_EQ(QuantMonitorEquityChart::perPixelColumn(sparse), sparse);

    // Ten spots in column 0 and ten in column 1, y going up and down.
    QList<QPointF> crowded;
    // The step of 7 modulo 11 scatters the heights, so that the extremes lie inside the columns
    // and their order can be checked.
    for (int i = 0; i < 20; ++i)
        crowded.append(QPointF(i * 0.1, (i * 7) % 11));
    const QList<QPointF> kept = QuantMonitorEquityChart::perPixelColumn(crowded);
    // Column 0: the first is also its top (y 0), its bottom is the fourth
    // (y 10); column 1: its first, its top (y 0), its bottom (y 10), its last.
    const QList<QPointF> expected{crowded[0], crowded[3], crowded[9], crowded[10], crowded[11], crowded[14], crowded[19]};
    EXPECT_EQ(kept, expected);

    // An extreme at a column's end is kept once.
    QList<QPointF> falling;
    // All twelve x values stay below 1, in a single column, where the first spot is the highest
    // and the last the lowest: four roles, two spots.
    for (int i = 0; i < 12; ++i)
        falling.append(QPointF(i * 0.05, 100 - i));
    EXPECT_EQ(QuantMonitorEquityChart::perPixelColumn(falling), (QList<QPointF>{falling.first(), falling.last()}));
}

TEST(QuantMonitorEquityChart, TimeLabelsThatCrowdOrRepeatAreLeftOutButTheLastIsAlwaysDrawn)
{
    using Label = QuantMonitorEquityChart::TimeLabel;
    // Each label is 50 wide, so lefts 100 apart leave room and lefts 40 apart overlap. Both lists
    // must be equally long, as one index reads both.
    const auto labels = [](const QStringList &texts, const QList<qreal> &lefts) {
        QList<Label> made;
        for (qsizetype i = 0; i < texts.size(); ++i)
            made.append({texts[i], lefts[i], lefts[i] + 50});
        return made;
    };
    struct Case {
        const char *name;
        QList<Label> labels;
        QList<qsizetype> drawn;
    };
    // In the narrow case label 1 starts at 40, inside label 0, which ends at 50. Label 2 clears
    // label 0 but ends at 130, past the last one's start at 120, and gives way to it. A text equal
    // to the last one's is likewise dropped in favour of the last.
    const QList<Case> cases{
        {"a wide chart draws all four", labels({u"10:00:00"_s, u"10:00:10"_s, u"10:00:20"_s, u"10:00:30"_s}, {0, 100, 200, 300}),
         {0, 1, 2, 3}},
        {"a narrow chart keeps the last", labels({u"10:00:00"_s, u"10:00:10"_s, u"10:00:20"_s, u"10:00:30"_s}, {0, 40, 80, 120}),
         {0, 3}},
        {"a second repeated within a span of two seconds",
         labels({u"18:55:55"_s, u"18:55:56"_s, u"18:55:56"_s, u"18:55:57"_s}, {0, 100, 200, 300}), {0, 1, 3}},
        {"the same second as the last", labels({u"18:55:55"_s, u"18:55:56"_s, u"18:55:57"_s, u"18:55:57"_s}, {0, 100, 200, 300}),
         {0, 1, 3}},
        {"one second throughout", labels({u"09:30:00"_s, u"09:30:00"_s, u"09:30:00"_s, u"09:30:00"_s}, {0, 100, 200, 300}), {3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuantMonitorEquityChart::drawnTimeLabels(c.labels, 0), c.drawn) << c.name;
    // With no labels there is no last one to keep, so the result is empty.
    EXPECT_TRUE(QuantMonitorEquityChart::drawnTimeLabels({}, 0).isEmpty());
}

} // namespace
} // namespace tavrin
