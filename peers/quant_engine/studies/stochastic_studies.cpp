#include "quant_engine/studies/stochastic_studies.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/arithmetic/window_extremes.h"

namespace tavrin {

namespace {

struct Range {
    Series highest;
    Series lowest;
};

Range rangeOf(BarTable &bars, int length)
{
    return {WindowExtremes::highest(bars.column(BarTable::High), length),
            WindowExtremes::lowest(bars.column(BarTable::Low), length)};
}

struct KdjSettings {
    int length = 0;
    unsigned long kSmoothing = 0;
    unsigned long dSmoothing = 0;
    mpz_class initialK;
    mpz_class initialD;
};

std::vector<Series> kdj(const KdjSettings &settings, BarTable &bars)
{
    const Range range = rangeOf(bars, settings.length);
    const Series &closes = bars.column(BarTable::Close);
    const qsizetype size = closes.size();
    Series kLine(size);
    Series dLine(size);
    Series jLine(size);
    mpz_class k = settings.initialK;
    mpz_class d = settings.initialD;
    mpz_class high;
    mpz_class low;
    mpz_class close;
    mpz_class width;
    mpz_class raw;
    mpz_class j;
    for (qsizetype i = settings.length - 1; i < size; ++i) {
        range.highest.get(i, high);
        range.lowest.get(i, low);
        closes.get(i, close);
        width = high - low;
        if (width == 0)
            raw = k;
        else
            FixedDecimal::percent(raw, close - low, width);
        // Smoothed moving average: ((n - 1) * previous + value) / n.
        mpz_mul_ui(k.get_mpz_t(), k.get_mpz_t(), settings.kSmoothing - 1);
        k += raw;
        mpz_tdiv_q_ui(k.get_mpz_t(), k.get_mpz_t(), settings.kSmoothing);
        mpz_mul_ui(d.get_mpz_t(), d.get_mpz_t(), settings.dSmoothing - 1);
        d += k;
        mpz_tdiv_q_ui(d.get_mpz_t(), d.get_mpz_t(), settings.dSmoothing);
        j = 3 * k - 2 * d;
        kLine.set(i, k);
        dLine.set(i, d);
        jLine.set(i, j);
    }
    return {std::move(kLine), std::move(dLine), std::move(jLine)};
}

Series williams(BarTable &bars, int length)
{
    const Range range = rangeOf(bars, length);
    const Series &closes = bars.column(BarTable::Close);
    Series out(closes.size());
    mpz_class high;
    mpz_class low;
    mpz_class close;
    mpz_class width;
    mpz_class value;
    for (qsizetype i = length - 1; i < closes.size(); ++i) {
        range.highest.get(i, high);
        range.lowest.get(i, low);
        closes.get(i, close);
        width = high - low;
        if (width == 0)
            continue;
        FixedDecimal::percent(value, close - high, width);
        out.set(i, value);
    }
    return out;
}

} // namespace

StudyDefinition kdjStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("kdj");
    definition.defaults = {{QStringLiteral("length"), QStringLiteral("9")},
                     {QStringLiteral("k_smoothing"), QStringLiteral("3")},
                     {QStringLiteral("d_smoothing"), QStringLiteral("3")},
                     {QStringLiteral("smoothing_method"), QStringLiteral("smma")},
                     {QStringLiteral("initial_k"), QStringLiteral("50")},
                     {QStringLiteral("initial_d"), QStringLiteral("50")}};
    definition.ports = {QStringLiteral("k"), QStringLiteral("d"), QStringLiteral("j")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        KdjSettings settings;
        settings.length = parameters.integer(QStringLiteral("length"));
        settings.kSmoothing = static_cast<unsigned long>(parameters.integer(QStringLiteral("k_smoothing")));
        settings.dSmoothing = static_cast<unsigned long>(parameters.integer(QStringLiteral("d_smoothing")));
        parameters.choice(QStringLiteral("smoothing_method"), {QStringLiteral("smma")});
        const mpz_class hundred = scaledInteger(100);
        settings.initialK = parameters.decimal(QStringLiteral("initial_k"), 0, hundred);
        settings.initialD = parameters.decimal(QStringLiteral("initial_d"), 0, hundred);
        return [settings](BarTable &bars) { return kdj(settings, bars); };
    };
    return definition;
}

StudyDefinition williamsStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("WILLR");
    definition.defaults = {{QStringLiteral("length"), QStringLiteral("14")}};
    definition.ports = {QStringLiteral("williams_r")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const int length = parameters.integer(QStringLiteral("length"));
        return [=](BarTable &bars) { return std::vector<Series>{williams(bars, length)}; };
    };
    return definition;
}

} // namespace tavrin
