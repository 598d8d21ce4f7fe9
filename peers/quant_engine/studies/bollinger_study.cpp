/*
 * Computes a moving average with a band on either side, in integer arithmetic on scaled values.
 * BandWindow keeps a running sum and sum of squares, and its step() holds the whole formula: the
 * computation over a full table, the bar-by-bar runner and the separate stepper all go through it
 * and so agree to the last digit. Steps must come in rising order of i without a skip, as each one
 * adds a value and drops the one `length` bars back.
 */
#include "quant_engine/studies/bollinger_study.h"

#include "quant_engine/arithmetic/fixed_decimal.h"

namespace tavrin {

namespace {

// The window of one band calculation: its sums and the values it derives.
struct BandWindow {
    // Values taken in since the last gap, at most length. Bands are written only when it equals
    // length.
    int run = 0;
    mpz_class sum;     // sum of the scaled values
    mpz_class squares; // sum of their squares
    mpz_class value;   // scratch from here on
    mpz_class oldest;
    mpz_class spread; // n * squares - sum^2 = (n * deviation)^2 at scale 36
    mpz_class deviation;
    mpz_class mean;
    mpz_class offset;

    // Takes bar i of values in and writes the bands there (upper, middle,
    // lower; cleared while the window is not full).
    void step(const Series &values, qsizetype i, int length, const mpz_class &multiplier, Series *bands)
    {
        const unsigned long n = static_cast<unsigned long>(length);
        const auto none = [&] {
            for (int band = 0; band < 3; ++band)
                bands[band].clear(i);
        };
        // A gap empties the window. Since length new values must follow before anything is
        // subtracted again, the value dropped below is one that these sums contain.
        if (!values.has(i)) {
            run = 0;
            sum = 0;
            squares = 0;
            none();
            return;
        }
        values.get(i, value);
        sum += value;
        mpz_addmul(squares.get_mpz_t(), value.get_mpz_t(), value.get_mpz_t());
        // With length 20, the 21st value in a row makes run 21: the value 20 bars back leaves both
        // sums and run returns to 20.
        if (++run > length) {
            values.get(i - length, oldest);
            sum -= oldest;
            mpz_submul(squares.get_mpz_t(), oldest.get_mpz_t(), oldest.get_mpz_t());
            run = length;
        }
        if (run < length) {
            none();
            return;
        }
        // Scale aside, the window 1, 2, 3 has sum 6 and squares 14: 3 * 14 - 6 * 6 = 6, and
        // sqrt(6) / 3 = 0.816 is its deviation. The sums are exact, so spread cannot fall below
        // zero and the root is defined.
        mpz_mul_ui(spread.get_mpz_t(), squares.get_mpz_t(), n);
        mpz_submul(spread.get_mpz_t(), sum.get_mpz_t(), sum.get_mpz_t());
        // sqrt(spread) / n is the deviation; floor(floor(sqrt) / n) equals
        // floor(sqrt / n), so one integer root serves.
        mpz_sqrt(deviation.get_mpz_t(), spread.get_mpz_t());
        mpz_tdiv_q_ui(deviation.get_mpz_t(), deviation.get_mpz_t(), n);
        mpz_tdiv_q_ui(mean.get_mpz_t(), sum.get_mpz_t(), n);
        offset = deviation * multiplier;
        // Both factors carry the scale, so their product carries it twice; this division takes one
        // away.
        mpz_tdiv_q(offset.get_mpz_t(), offset.get_mpz_t(), FixedDecimal::one().get_mpz_t());
        bands[1].set(i, mean);
        value = mean + offset;
        bands[0].set(i, value);
        value = mean - offset;
        bands[2].set(i, value);
    }
};

std::vector<Series> bands(const Series &values, int length, const mpz_class &multiplier)
{
    std::vector<Series> out(3, Series(values.size()));
    BandWindow window;
    for (qsizetype i = 0; i < values.size(); ++i)
        window.step(values, i, length, multiplier, out.data());
    return out;
}

struct BandSettings {
    int length = 0;
    QString source;
    mpz_class multiplier;
};

BandSettings bandSettings(const StudyParameters &parameters)
{
    BandSettings settings;
    settings.length = parameters.integer(QStringLiteral("length"));
    settings.source = parameters.choice(QStringLiteral("source"), priceSources());
    // step() knows only the plain mean, so "sma" is the one choice offered and the result is not
    // kept.
    parameters.choice(QStringLiteral("ma_type"), {QStringLiteral("sma")});
    settings.multiplier = parameters.decimal(QStringLiteral("stddev_multiplier"), 0, scaledInteger(100), true);
    return settings;
}

} // namespace

SeriesStepper bollingerStepper(const StudyParameters &parameters)
{
    // The window lives inside the returned function, so one stepper serves one series from its
    // first bar on. Copying the function copies the window as it stands, and the two then run
    // apart.
    return [settings = bandSettings(parameters), window = BandWindow()](const Series &values, qsizetype i,
                                                                        std::vector<Series> &outputs) mutable {
        window.step(values, i, settings.length, settings.multiplier, outputs.data());
    };
}

StudyDefinition bollingerStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("BOLL");
    definition.defaults = {{QStringLiteral("length"), QStringLiteral("20")},
                     {QStringLiteral("source"), QStringLiteral("close")},
                     {QStringLiteral("ma_type"), QStringLiteral("sma")},
                     {QStringLiteral("stddev_multiplier"), QStringLiteral("2.0")}};
    definition.ports = {QStringLiteral("upper"), QStringLiteral("middle"), QStringLiteral("lower")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const BandSettings settings = bandSettings(parameters);
        return [=](BarTable &bars) { return bands(bars.source(settings.source), settings.length, settings.multiplier); };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) {
        return steppedRunner(BandWindow(), [settings = bandSettings(parameters)](BandWindow &window, RunningBars &bars,
                                                                                qsizetype i, std::vector<Series> &outputs) {
            window.step(bars.source(settings.source), i, settings.length, settings.multiplier, outputs.data());
        });
    };
    return definition;
}

} // namespace tavrin
