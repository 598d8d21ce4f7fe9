/*
 * Computes the demonstration figures and holds the fixed texts of the model detail page as static
 * functions without changing state. The curves, the plot's top and the return figures are derived
 * from the return figure passed in, so a chart and a table given the same figure agree. The
 * benchmark, the remaining annual columns and several key metrics are constants. Texts come back
 * in their source language, and numbers come back already formatted.
 */
#include "app/modules/home/widgets/marketplace/model_detail_sample.h"

#include "app/utils/format/decimal_text.h"

#include <cmath>
#include <numbers>

namespace tavrin {

namespace {

// The last index, not the count: the curves have one point more. The chart's x scale spans the
// same 0..104.
constexpr int sampleLastPoint = 104;
constexpr double sampleBenchmarkEnd = 92.4;
// The annual table's base returns are the sample's at R = 42.68.
constexpr double sampleBaseReturnRate = 42.68;

// The return is a number because annualRows scales it; the other columns are texts that are shown
// as they stand.
struct SampleYear {
    const char *year;
    double baseReturn;
    const char *drawdown;
    const char *sharpe;
    const char *winRate;
    const char *trades;
};

const SampleYear sampleYears[] = {
    {"2026 (YTD)", 32.14, "-4.21", "2.38", "60.11", "742"}, {"2025", 38.26, "-5.07", "2.41", "59.87", "1,038"},
    {"2024", 41.03, "-6.12", "2.55", "58.44", "982"},       {"2023", 27.51, "-5.96", "2.18", "57.93", "874"},
    {"2022", 19.08, "-8.31", "1.91", "56.77", "820"},
};

// Rises from 0 at the first point to 1 at the middle (i = 52) and falls back to 0 at the last, so
// the ripples it multiplies leave both ends of a curve in place.
double sampleEnvelope(int i) { return std::sin(std::numbers::pi * i / sampleLastPoint); }

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList &ModelDetailSample::tabs()
{
    static const QStringList names{QStringLiteral("模型概览"), QStringLiteral("业绩表现"), QStringLiteral("策略说明"),
                                   QStringLiteral("模型参数"), QStringLiteral("模型源码"), QStringLiteral("模型回测"),
                                   QStringLiteral("模型实盘"), QStringLiteral("版本记录"), QStringLiteral("用户评价")};
    return names;
}

QString ModelDetailSample::installsText(qint64 installs)
{
    return groupThousands(QString::number(installs));
}

// The sign is read from the formatted digits and not from the value, so it fits what is shown.
// 32.14 with two decimals becomes "+32.14%".
QString ModelDetailSample::signedPercent(double value, int decimals)
{
    const QString digits = doubleFixedText(value, decimals);
    return (digits.startsWith(QLatin1Char('-')) ? digits : QStringLiteral("+") + digits) + QStringLiteral("%");
}

// A power curve from 0 to 10 times the return figure, with two sine ripples of at most 13 and 6
// units on top. For 42.68 the end is 426.8, and the middle point is 0.5 ^ 1.6 * 426.8, about
// 140.8, before the ripples.
QList<QPointF> ModelDetailSample::strategyCurve(double returnRate)
{
    const double end = 10 * returnRate;
    QList<QPointF> points;
    points.reserve(sampleLastPoint + 1);
    for (int i = 0; i <= sampleLastPoint; ++i) {
        const double rise = std::pow(double(i) / sampleLastPoint, 1.6) * end;
        points << QPointF(i, rise + 13 * std::sin(0.57 * i) * sampleEnvelope(i) + 6 * std::sin(2.4 * i) * sampleEnvelope(i));
    }
    return points;
}

// A straight rise to 92.4 with one ripple of at most 9 units, independent of the model's return.
// Its x values must stay those of strategyCurve, because the chart's read-out pairs the two by x.
QList<QPointF> ModelDetailSample::benchmarkCurve()
{
    QList<QPointF> points;
    points.reserve(sampleLastPoint + 1);
    for (int i = 0; i <= sampleLastPoint; ++i)
        points << QPointF(i, sampleBenchmarkEnd * i / sampleLastPoint + 9 * std::sin(0.23 * i) * sampleEnvelope(i));
    return points;
}

// Rounds the curve's end up to a full 100, so 42.68 gives 500. A small or negative return gives
// 150, which leaves room for the benchmark's 92.4.
double ModelDetailSample::plotTop(double returnRate)
{
    return std::max(100 * std::ceil(10 * returnRate / 100), 150.0);
}

QString ModelDetailSample::monthAt(double x)
{
    // Stretches the 104 steps over 105 months so that the last point falls in 2026-10. One month
    // is passed over on the way: x = 51 gives month 51 (2022-04), while x = 52 gives 52.5, rounded
    // to 53 (2022-06).
    const double scaled = x / sampleLastPoint * 105;
    const int month = int(scaled < 0 ? -std::floor(-scaled + 0.5) : std::floor(scaled + 0.5));
    const int year = 2018 + month / 12;
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month % 12 + 1, 2, 10, QLatin1Char('0'));
}

// Rounds to the nearest label step, so 26 gives 2020 and 104 gives 2026.
int ModelDetailSample::yearAt(double x)
{
    return int(std::lround(x / 13)) + 2018;
}

// The first two rows scale with the return figure: 42.68 gives "+426.80%" and "+24.68%". Sharpe
// and drawdown are formatted from the arguments, with the drawdown keeping the sign it came with,
// and the last four rows are fixed. A row without a tone uses Tone::text.
QList<ModelDetailSample::Row> ModelDetailSample::keyMetrics(double returnRate, double maxDrawdown, double sharpe)
{
    return {{QStringLiteral("总收益率"), signedPercent(10 * returnRate, 2), Row::Tone::gain},
            {QStringLiteral("年化收益率（CAGR）"), signedPercent(0.5783 * returnRate, 2), Row::Tone::gain},
            {QStringLiteral("夏普比率"), doubleFixedText(sharpe, 2)},
            {QStringLiteral("最大回撤"), doubleFixedText(maxDrawdown, 2) + QStringLiteral("%"), Row::Tone::loss},
            {QStringLiteral("胜率"), QStringLiteral("58.72%")},
            {QStringLiteral("盈利因子"), QStringLiteral("1.96")},
            {QStringLiteral("卡玛比率"), QStringLiteral("2.97")},
            {QStringLiteral("交易次数"), QStringLiteral("6,214")}};
}

// The six titles have to stay in the order of the cells that annualRows builds.
QStringList ModelDetailSample::annualHeader()
{
    return {QStringLiteral("年份"), QStringLiteral("收益率"), QStringLiteral("最大回撤"),
            QStringLiteral("夏普比率"), QStringLiteral("胜率"), QStringLiteral("交易次数")};
}

// Only the return column follows the model. A figure of 21.34, half the base of 42.68, turns the
// first row's 32.14 into "+16.07%".
QList<QStringList> ModelDetailSample::annualRows(double returnRate)
{
    QList<QStringList> rows;
    for (const SampleYear &year : sampleYears) {
        rows << QStringList{QString::fromLatin1(year.year), signedPercent(year.baseReturn * returnRate / sampleBaseReturnRate, 2),
                            QString::fromLatin1(year.drawdown) + QStringLiteral("%"), QString::fromLatin1(year.sharpe),
                            QString::fromLatin1(year.winRate) + QStringLiteral("%"), QString::fromLatin1(year.trades)};
    }
    return rows;
}

QString ModelDetailSample::exampleCode(const QString &title)
{
    return QStringLiteral("# Demo preview: ") + title
         + QStringLiteral("\n"
                          "from tavrin_trader import Strategy, Data, Order\n"
                          "\n"
                          "class ModelPreview(Strategy):\n"
                          "    def on_init(self, ctx):\n"
                          "        self.lookback = ctx.param(\"lookback\", 60)\n"
                          "        self.vol_window = ctx.param(\"vol_window\", 20)\n"
                          "\n"
                          "    def on_bar(self, ctx, data: Data):\n"
                          "        # Illustrative signal; not the published model source.\n"
                          "        if data.close > data.sma(self.lookback):\n"
                          "            ctx.order_target_percent(\"AAPL\", 0.2)\n"
                          "        else:\n"
                          "            ctx.order_target_percent(\"AAPL\", 0.0)\n");
}

// The comment test comes first, so a comment that mentions "class " is still a comment. "def "
// counts anywhere, which covers the indented methods of exampleCode, while "from " counts only at
// the start of a line.
ModelDetailSample::CodeTone ModelDetailSample::codeTone(const QString &line)
{
    if (line.trimmed().startsWith(QLatin1Char('#')))
        return CodeTone::comment;
    if (line.contains(QLatin1String("def ")) || line.contains(QLatin1String("class ")) || line.startsWith(QLatin1String("from ")))
        return CodeTone::keyword;
    return CodeTone::plain;
}

// lookback and vol_window repeat the defaults written in exampleCode, 60 and 20, so a change to
// one belongs in the other.
QList<ModelDetailSample::Row> ModelDetailSample::parameters()
{
    return {{QStringLiteral("lookback"), QStringLiteral("60")},
            {QStringLiteral("vol_window"), QStringLiteral("20")},
            {QStringLiteral("max_weight"), QStringLiteral("0.20")},
            {QStringLiteral("stop_loss"), QStringLiteral("0.05")},
            {QStringLiteral("rebalance"), QStringLiteral("1D")}};
}

// Written out by hand and not derived from parameters(), so the two have to be changed together.
// The rebalance row is left out because its value "1D" is not a number.
QString ModelDetailSample::parametersCopied()
{
    return QStringLiteral(R"({"lookback":60,"vol_window":20,"max_weight":0.2,"stop_loss":0.05})");
}

} // namespace tavrin
