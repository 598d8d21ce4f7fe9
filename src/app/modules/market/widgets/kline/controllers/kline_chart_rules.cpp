/*
 * Holds the display rules of a candle chart: which period tabs it offers and which is selected,
 * and the texts and tones of the figure strip above it. klineCandleFigures builds the strip from
 * one candle, with prices at four decimals and percentages at two, through the small formatting
 * helpers. Everything is computed from the arguments, with no state kept between calls.
 */
#include "app/modules/market/widgets/kline/controllers/kline_chart_rules.h"

#include <QDateTime>

namespace tavrin {

namespace {

constexpr int kPriceDecimals = 4;
constexpr int kPercentDecimals = 2;

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString signedFixed(double value, int decimals)
{
    // Only the plus has to be added, as a negative number brings its own sign; zero is shown with
    // a plus.
    return (value >= 0 ? QStringLiteral("+") : QString()) + fixed(value, decimals);
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QList<KlineTypeEnum> klineChartPeriods(const QList<KlineTypeEnum> &asked, MarketType market)
{
    QList<KlineTypeEnum> offered;
    // Walking the enum's members instead of the asked list gives the declared order and drops
    // duplicates.
    for (const auto &member : EnumTraits<KlineTypeEnum>::members) {
        const KlineTypeEnum period = member.member;
        // The crypto exception applies only to an empty request: a year period that is asked for
        // by name is kept on crypto markets too.
        const bool kept = asked.isEmpty() ? !(period == KlineTypeEnum::oneYear && market == MarketType::crypto)
                                          : asked.contains(period);
        if (kept)
            offered.append(period);
    }
    return offered;
}

int klineChartPeriodIndex(const QList<KlineTypeEnum> &offered, KlineTypeEnum current)
{
    // indexOf gives -1 for a missing period, which is raised to 0. An empty list also gives 0, so
    // the result is not proof that a tab exists.
    return std::max<int>(0, int(offered.indexOf(current)));
}

QString klineChartPeriodLabel(KlineTypeEnum period)
{
    return period == KlineTypeEnum::realTime ? QStringLiteral("分时") : enumEntry(period).label.toString();
}

QString formatKlineCandleTime(qint64 timeMs)
{
    // With no time zone argument Qt converts to the system's local time, unlike the UTC dates used
    // to align candles.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(timeMs);
    const QDate date = local.date();
    const QTime time = local.time();
    return QString::number(date.year()) + u'-' + twoDigits(date.month()) + u'-' + twoDigits(date.day()) + u' '
           + twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QList<KlineCandleFigure> klineCandleFigures(const KLineEntity &candle)
{
    using Tone = KlineCandleFigure::Tone;
    const double change = candle.close - candle.open;
    // Both percentages are relative to the open. Open 100, close 105, high 110 and low 95 give a
    // change of "+5.0000 (+5.00%)" and a range of "15.0000 (15.00%)".
    const double changePercent = candle.open == 0 ? 0.0 : change / candle.open * 100;
    const double range = candle.high - candle.low;
    const double rangePercent = candle.open == 0 ? 0.0 : range / candle.open * 100;
    // A candle that closes where it opened counts as rising, in line with the plus sign on its
    // zero change.
    const Tone direction = change >= 0 ? Tone::rise : Tone::fall;
    return {
        {QStringLiteral("时间 ") + formatKlineCandleTime(candle.time), Tone::plain, true},
        {QStringLiteral("开盘价 ") + fixed(candle.open, kPriceDecimals), Tone::plain, false},
        {QStringLiteral("最高价 ") + fixed(candle.high, kPriceDecimals), Tone::rise, true},
        {QStringLiteral("最低价 ") + fixed(candle.low, kPriceDecimals), Tone::fall, true},
        {QStringLiteral("收盘价 ") + fixed(candle.close, kPriceDecimals), direction, true},
        {QStringLiteral("涨跌 ") + signedFixed(change, kPriceDecimals) + QStringLiteral(" (")
             + signedFixed(changePercent, kPercentDecimals) + QStringLiteral("%)"),
         direction, true},
        {QStringLiteral("波幅 ") + fixed(range, kPriceDecimals) + QStringLiteral(" (")
             + fixed(rangePercent, kPercentDecimals) + QStringLiteral("%)"),
         Tone::muted, false},
    };
}

} // namespace tavrin
