/*
 * Checks the chart's display rules as plain functions: which periods a market offers, the text and
 * tone of each figure for a candle, and the translation of those texts. The figures are built with
 * Chinese labels, and translation is a later step that works on the finished text.
 */
#include "app/modules/market/widgets/kline/controllers/kline_chart_rules.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using K = KlineTypeEnum;
using Tone = KlineCandleFigure::Tone;

TEST(KlineChartRules, PeriodsFollowTheDeclaredOrderAndDropTheYearOnCryptoOnlyByDefault)
{
    EXPECT_EQ(klineChartPeriods({}, MarketType::crypto).size(), 11);
    EXPECT_FALSE(klineChartPeriods({}, MarketType::crypto).contains(K::oneYear));
    EXPECT_EQ(klineChartPeriods({}, MarketType::forex).size(), 12);
    // The request is out of order and names oneWeek twice; the result is in declared order without
    // the repeat.
    EXPECT_EQ(klineChartPeriods({K::oneWeek, K::realTime, K::oneHour, K::oneWeek}, MarketType::crypto),
              (QList<K>{K::realTime, K::oneHour, K::oneWeek}));
    EXPECT_EQ(klineChartPeriods({K::oneYear}, MarketType::crypto), QList<K>{K::oneYear}) << "asked for explicitly";

    const QList<K> offered{K::realTime, K::oneHour, K::oneWeek};
    EXPECT_EQ(klineChartPeriodIndex(offered, K::oneWeek), 2);
    // A period that is not offered falls back to index 0.
    EXPECT_EQ(klineChartPeriodIndex(offered, K::oneMinute), 0);
    EXPECT_EQ(klineChartPeriodLabel(K::realTime), QStringLiteral("分时"));
    EXPECT_EQ(klineChartPeriodLabel(K::fortHour), QStringLiteral("4H"));
}

TEST(KlineChartRules, CandleFiguresShowSignedChangeRangeAndTheirTones)
{
    // Built in local time, so the expected 09:05 holds in whatever zone the test runs.
    const qint64 time = QDateTime(QDate(2024, 5, 6), QTime(9, 5)).toMSecsSinceEpoch();
    // Open 1.2, high 1.25, low 1.1, close 1.15. The change is 1.15 - 1.2 = -0.05, or -4.17% of the
    // open, and the range is 1.25 - 1.1 = 0.15, or 12.50% of it.
    const auto falling = KLineEntity::fromCustom(time, 1.2, 1.25, 1.1, 1.15, 10);
    const QList<KlineCandleFigure> expected{
        {QStringLiteral("时间 2024-05-06 09:05"), Tone::plain, true},
        {QStringLiteral("开盘价 1.2000"), Tone::plain, false},
        {QStringLiteral("最高价 1.2500"), Tone::rise, true},
        {QStringLiteral("最低价 1.1000"), Tone::fall, true},
        {QStringLiteral("收盘价 1.1500"), Tone::fall, true},
        {QStringLiteral("涨跌 -0.0500 (-4.17%)"), Tone::fall, true},
        {QStringLiteral("波幅 0.1500 (12.50%)"), Tone::muted, false},
    };
    EXPECT_EQ(klineCandleFigures(falling), expected);

    // Percentages are relative to the open, so an open of 0 gives 0.00% where a division would
    // have no result. The absolute change of +1 still sets the tone.
    const auto zeroOpen = klineCandleFigures(KLineEntity::fromCustom(time, 0, 2, 0, 1, 1));
    EXPECT_EQ(zeroOpen[5].text, QStringLiteral("涨跌 +1.0000 (+0.00%)"));
    EXPECT_EQ(zeroOpen[5].tone, Tone::rise);
    EXPECT_EQ(zeroOpen[6].text, QStringLiteral("波幅 2.0000 (0.00%)"));
}

TEST(KlineChartRules, FigureLabelsTranslateWithTheirValues)
{
    // Only the label is translated; the number behind it passes through unchanged.
    EXPECT_EQ(desktopTextForLanguage(QStringLiteral("收盘价 1.1500"), QStringLiteral("en")),
              QStringLiteral("Close 1.1500"));
    EXPECT_EQ(desktopTextForLanguage(QStringLiteral("涨跌 -0.0500 (-4.17%)"), QStringLiteral("ja")),
              QStringLiteral("騰落 -0.0500 (-4.17%)"));
    EXPECT_EQ(desktopTextForLanguage(QStringLiteral("分时"), QStringLiteral("en")), QStringLiteral("Real-time"));
}

} // namespace
} // namespace tavrin
