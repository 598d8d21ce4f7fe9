/*
 * Subtracts a slow average of a price source from a fast one, averages that line again and scales
 * the gap between the two. compute() builds each stage as a complete series over the whole table.
 * RunningMacd goes through the same stages within one bar, feeding the line value it has just
 * written to the signal average, so its steps must follow the bars in order. Both forms take their
 * settings from macdSettings().
 */
#include "quant_engine/studies/macd_study.h"

#include "quant_engine/arithmetic/moving_averages.h"
#include "quant_engine/studies/running_average.h"

namespace tavrin {

namespace {

struct MacdSettings {
    int fast = 0;
    int slow = 0;
    int signal = 0;
    QString source;
    QString oscillatorType;
    QString signalType;
    // A whole factor, 1 or 2, so scaling the histogram rounds nothing.
    unsigned long multiplier = 1;
};

Series difference(const Series &a, const Series &b, unsigned long multiplier)
{
    Series out(a.size());
    mpz_class x;
    mpz_class y;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // A bar where either side has no value stays empty in the result, and the later stages see
        // that gap.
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
    // The line and the signal are read here and moved away in the next statement, so the histogram
    // has to be built first.
    Series histogram = difference(line, signal, settings.multiplier);
    return seriesList(std::move(line), std::move(signal), std::move(histogram));
}

// The running form: the two averages of the source, the line, the average
// of the line and the histogram, bar by bar.
struct RunningMacd {
    RunningAverage fast;
    RunningAverage slow;
    RunningAverage signal;
    // Scratch numbers for one step: a holds the fast average and then the line, b the slow average
    // and then the signal. Neither carries anything over to the next bar.
    mpz_class a;
    mpz_class b;

    explicit RunningMacd(const MacdSettings &settings)
        : fast(RunningAverage::typeNamed(settings.oscillatorType), settings.fast)
        , slow(RunningAverage::typeNamed(settings.oscillatorType), settings.slow)
        , signal(RunningAverage::typeNamed(settings.signalType), settings.signal)
    {
    }

    void step(const MacdSettings &settings, RunningBars &bars, qsizetype i, std::vector<Series> &outputs)
    {
        const Series &source = bars.source(settings.source);
        Series &line = outputs[0];
        // Both averages take every bar in, whichever has a value.
        const bool hasFast = fast.step(source, i, a);
        const bool hasSlow = slow.step(source, i, b);
        if (hasFast && hasSlow) {
            a -= b;
            line.set(i, a);
        } else {
            line.clear(i);
        }
        // The signal reads the line at i, so the line must be set or cleared before this call. It
        // is stepped on bars without a line value as well, and b can be overwritten because the
        // slow average is already subtracted.
        if (!signal.step(line, i, b)) {
            outputs[1].clear(i);
            outputs[2].clear(i);
            return;
        }
        outputs[1].set(i, b);
        // The signal may report a value on a bar where the line has none. Then a is not a line
        // value, and the histogram stays empty.
        if (!line.has(i)) {
            outputs[2].clear(i);
            return;
        }
        // Here a still holds the line and b the signal: a line of 5, a signal of 3 and multiplier
        // 2 give 4.
        a -= b;
        if (settings.multiplier != 1)
            mpz_mul_ui(a.get_mpz_t(), a.get_mpz_t(), settings.multiplier);
        outputs[2].set(i, a);
    }
};

MacdSettings macdSettings(const StudyParameters &parameters)
{
    const QStringList types = {QStringLiteral("ema"), QStringLiteral("sma")};
    MacdSettings settings;
    settings.fast = parameters.integer(QStringLiteral("fast"));
    settings.slow = parameters.integer(QStringLiteral("slow"));
    settings.signal = parameters.integer(QStringLiteral("signal"));
    // Equal lengths fail too: two averages of the same type and length would make the line zero
    // throughout. The failure is reported against "fast".
    if (settings.fast >= settings.slow)
        parameters.fail(QStringLiteral("fast"));
    settings.source = parameters.choice(QStringLiteral("source"), priceSources());
    settings.oscillatorType = parameters.choice(QStringLiteral("oscillator_ma_type"), types);
    settings.signalType = parameters.choice(QStringLiteral("signal_ma_type"), types);
    const QString &multiplier = parameters.choice(
        QStringLiteral("histogram_multiplier"),
        {QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("1"), QStringLiteral("2")});
    // The first character is enough to tell the four spellings apart: "2.0" and "2" give 2, "1.0"
    // and "1" give 1.
    settings.multiplier = multiplier.startsWith(u'2') ? 2 : 1;
    return settings;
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
        return [settings = macdSettings(parameters)](BarTable &bars) { return compute(settings, bars); };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) {
        const MacdSettings settings = macdSettings(parameters);
        // The settings are used twice: to build the three averages once, and on each step for the
        // source name and the multiplier.
        return steppedRunner(RunningMacd(settings), [settings](RunningMacd &macd, RunningBars &bars, qsizetype i,
                                                               std::vector<Series> &outputs) {
            macd.step(settings, bars, i, outputs);
        });
    };
    return definition;
}

} // namespace tavrin
