#include "quant_engine/studies/true_range_studies.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/arithmetic/moving_averages.h"

namespace tavrin {

namespace {

Series trueRange(BarTable &bars)
{
    const Series &highs = bars.column(BarTable::High);
    const Series &lows = bars.column(BarTable::Low);
    const Series &closes = bars.column(BarTable::Close);
    Series out(bars.size());
    mpz_class high;
    mpz_class low;
    mpz_class previous;
    mpz_class range;
    mpz_class gap;
    for (qsizetype i = 1; i < bars.size(); ++i) {
        highs.get(i, high);
        lows.get(i, low);
        closes.get(i - 1, previous);
        range = high - low;
        gap = abs(high - previous);
        if (gap > range)
            range = gap;
        gap = abs(low - previous);
        if (gap > range)
            range = gap;
        out.set(i, range);
    }
    return out;
}

// 100 * part / whole; 0 when whole is 0.
void percentOrZero(mpz_class &out, const mpz_class &part, const mpz_class &whole)
{
    if (whole == 0)
        out = 0;
    else
        FixedDecimal::percent(out, part, whole);
}

std::vector<Series> directional(BarTable &bars, int diLength, int adxSmoothing)
{
    const Series &highs = bars.column(BarTable::High);
    const Series &lows = bars.column(BarTable::Low);
    const qsizetype size = bars.size();
    Series plusMove(size);
    Series minusMove(size);
    mpz_class up;
    mpz_class down;
    mpz_class value;
    const mpz_class zero;
    for (qsizetype i = 1; i < size; ++i) {
        highs.get(i, up);
        highs.get(i - 1, value);
        up -= value;
        lows.get(i - 1, down);
        lows.get(i, value);
        down -= value;
        plusMove.set(i, up > down && up > 0 ? up : zero);
        minusMove.set(i, down > up && down > 0 ? down : zero);
    }
    // Wilder's running sums and running averages differ by the factor
    // di_length, which the ratios cancel.
    const Series range = MovingAverages::wilder(trueRange(bars), diLength);
    const Series plusAverage = MovingAverages::wilder(plusMove, diLength);
    const Series minusAverage = MovingAverages::wilder(minusMove, diLength);
    Series plusDi(size);
    Series minusDi(size);
    Series dx(size);
    mpz_class total;
    mpz_class plus;
    mpz_class minus;
    for (qsizetype i = 0; i < size; ++i) {
        if (!range.has(i))
            continue;
        range.get(i, total);
        plusAverage.get(i, value);
        percentOrZero(plus, value, total);
        minusAverage.get(i, value);
        percentOrZero(minus, value, total);
        plusDi.set(i, plus);
        minusDi.set(i, minus);
        percentOrZero(value, abs(plus - minus), plus + minus);
        dx.set(i, value);
    }
    Series adx = MovingAverages::wilder(dx, adxSmoothing);
    return {std::move(adx), std::move(plusDi), std::move(minusDi)};
}

} // namespace

StudyDefinition atrStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("ATR");
    definition.defaults = {{QStringLiteral("length"), QStringLiteral("14")},
                     {QStringLiteral("smoothing"), QStringLiteral("rma")}};
    definition.ports = {QStringLiteral("atr")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const int length = parameters.integer(QStringLiteral("length"));
        const QString smoothing = parameters.choice(QStringLiteral("smoothing"),
                                                    {QStringLiteral("rma"), QStringLiteral("sma"), QStringLiteral("ema")});
        return [=](BarTable &bars) {
            return std::vector<Series>{MovingAverages::byName(smoothing, trueRange(bars), length)};
        };
    };
    return definition;
}

StudyDefinition adxStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("ADX");
    definition.defaults = {{QStringLiteral("di_length"), QStringLiteral("14")},
                     {QStringLiteral("adx_smoothing"), QStringLiteral("14")}};
    definition.ports = {QStringLiteral("adx"), QStringLiteral("plus_di"), QStringLiteral("minus_di")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const int diLength = parameters.integer(QStringLiteral("di_length"));
        const int adxSmoothing = parameters.integer(QStringLiteral("adx_smoothing"));
        return [=](BarTable &bars) { return directional(bars, diLength, adxSmoothing); };
    };
    return definition;
}

} // namespace tavrin
