#include "quant_engine/studies/macd_study.h"

#include "quant_engine/arithmetic/moving_averages.h"

namespace tavrin {

namespace {

struct MacdSettings {
    int fast = 0;
    int slow = 0;
    int signal = 0;
    QString source;
    QString oscillatorType;
    QString signalType;
    unsigned long multiplier = 1;
};

Series difference(const Series &a, const Series &b, unsigned long multiplier)
{
    Series out(a.size());
    mpz_class x;
    mpz_class y;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!a.has(i) || !b.has(i))
            continue;
        a.get(i, x);
        b.get(i, y);
        x -= y;
        if (multiplier != 1)
            mpz_mul_ui(x.get_mpz_t(), x.get_mpz_t(), multiplier);
        out.set(i, x);
    }
    return out;
}

std::vector<Series> compute(const MacdSettings &settings, BarTable &bars)
{
    const Series &source = bars.source(settings.source);
    Series line = difference(MovingAverages::byName(settings.oscillatorType, source, settings.fast),
                             MovingAverages::byName(settings.oscillatorType, source, settings.slow), 1);
    Series signal = MovingAverages::byName(settings.signalType, line, settings.signal);
    Series histogram = difference(line, signal, settings.multiplier);
    return {std::move(line), std::move(signal), std::move(histogram)};
}

} // namespace

StudyDefinition macdStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("macd");
    definition.defaults = {{QStringLiteral("fast"), QStringLiteral("12")},
                     {QStringLiteral("slow"), QStringLiteral("26")},
                     {QStringLiteral("signal"), QStringLiteral("9")},
                     {QStringLiteral("source"), QStringLiteral("close")},
                     {QStringLiteral("oscillator_ma_type"), QStringLiteral("ema")},
                     {QStringLiteral("signal_ma_type"), QStringLiteral("ema")},
                     {QStringLiteral("histogram_multiplier"), QStringLiteral("1.0")}};
    definition.ports = {QStringLiteral("line"), QStringLiteral("signal"), QStringLiteral("histogram")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const QStringList types = {QStringLiteral("ema"), QStringLiteral("sma")};
        MacdSettings settings;
        settings.fast = parameters.integer(QStringLiteral("fast"));
        settings.slow = parameters.integer(QStringLiteral("slow"));
        settings.signal = parameters.integer(QStringLiteral("signal"));
        if (settings.fast >= settings.slow)
            parameters.fail(QStringLiteral("fast"));
        settings.source = parameters.choice(QStringLiteral("source"), priceSources());
        settings.oscillatorType = parameters.choice(QStringLiteral("oscillator_ma_type"), types);
        settings.signalType = parameters.choice(QStringLiteral("signal_ma_type"), types);
        const QString &multiplier = parameters.choice(
            QStringLiteral("histogram_multiplier"),
            {QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("1"), QStringLiteral("2")});
        settings.multiplier = multiplier.startsWith(u'2') ? 2 : 1;
        return [settings](BarTable &bars) { return compute(settings, bars); };
    };
    return definition;
}

} // namespace tavrin
