/*
 * Measures how far a price lies from its window average, relative to the window's mean absolute
 * deviation times a constant. channelAt() works out one bar from a window sum handed to it.
 * commodityChannel() keeps that sum rolling over the whole table, while the runner adds the window
 * up anew on each bar; the sums are exact integers, so both reach the same result.
 */
#include "quant_engine/studies/cci_study.h"

#include "quant_engine/arithmetic/fixed_decimal.h"

namespace tavrin {

namespace {

// The value at bar i >= length - 1, whose window sums to sum; none when
// the window is flat.
void channelAt(const Series &values, qsizetype i, int length, const mpz_class &constant, const mpz_class &sum,
               Series &out)
{
    const unsigned long n = static_cast<unsigned long>(length);
    static const mpz_class scaleSquared = FixedDecimal::one() * FixedDecimal::one();
    mpz_class deviations;
    mpz_class term;
    mpz_class numerator;
    // Scale aside, the window 1, 2, 6 sums to 9, and its terms are |3 - 9|, |6 - 9| and |18 - 9|,
    // together 18. The last bar then gives 3 * 9 / (0.015 * 18) = 100.
    for (qsizetype k = i - length + 1; k <= i; ++k) {
        values.get(k, term);
        mpz_mul_ui(term.get_mpz_t(), term.get_mpz_t(), n);
        term -= sum;
        mpz_abs(term.get_mpz_t(), term.get_mpz_t());
        deviations += term;
    }
    // A flat window would mean dividing by zero. Nothing is written here, so the caller must hand
    // in a slot at i that is already empty.
    if (deviations == 0)
        return;
    values.get(i, numerator);
    mpz_mul_ui(numerator.get_mpz_t(), numerator.get_mpz_t(), n);
    numerator -= sum;
    mpz_mul_ui(numerator.get_mpz_t(), numerator.get_mpz_t(), n);
    // The numerator carries the scale once, the divisor twice (deviations and constant). Two more
    // factors leave the quotient with one.
    numerator *= scaleSquared;
    // deviations is above zero here, so the divisor is zero only if constant is: callers must pass
    // a constant other than zero.
    deviations *= constant;
    mpz_tdiv_q(numerator.get_mpz_t(), numerator.get_mpz_t(), deviations.get_mpz_t());
    out.set(i, numerator);
}

Series commodityChannel(const Series &values, int length, const mpz_class &constant)
{
    Series out(values.size());
    // In units of n: n * (value - mean) = n * value - sum, so the ratio
    // n * (n * value - sum) / (constant * sum |n * v - sum|) needs one
    // division and no rounded mean.
    mpz_class sum;
    mpz_class value;
    mpz_class oldest;
    for (qsizetype i = 0; i < values.size(); ++i) {
        values.get(i, value);
        sum += value;
        // The window is first full at i = length - 1; from the next bar on, one value leaves for
        // each that enters.
        if (i >= length) {
            values.get(i - length, oldest);
            sum -= oldest;
        }
        if (i < length - 1)
            continue;
        channelAt(values, i, length, constant, sum, out);
    }
    return out;
}

// The index has no state: each bar sums its own window.
std::unique_ptr<StudyRunner> channelRunner(int length, QString source, mpz_class constant)
{
    return steppedRunner(0, [=](int &, RunningBars &bars, qsizetype i, std::vector<Series> &outputs) {
        // Cleared before anything else, because neither the early return nor a flat window writes
        // to the slot.
        outputs[0].clear(i);
        if (i < length - 1)
            return;
        const Series &values = bars.source(source);
        mpz_class sum;
        mpz_class value;
        for (qsizetype k = i - length + 1; k <= i; ++k) {
            values.get(k, value);
            sum += value;
        }
        channelAt(values, i, length, constant, sum, outputs[0]);
    });
}

struct ChannelSettings {
    int length = 0;
    QString source;
    mpz_class constant;
};

ChannelSettings channelSettings(const StudyParameters &parameters)
{
    ChannelSettings settings;
    settings.length = parameters.integer(QStringLiteral("length"));
    settings.source = parameters.choice(QStringLiteral("source"), priceSources());
    settings.constant = parameters.decimal(QStringLiteral("constant"), 0, scaledInteger(1000000), true);
    return settings;
}

} // namespace

StudyDefinition cciStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("cci");
    definition.defaults = {{QStringLiteral("length"), QStringLiteral("20")},
                     {QStringLiteral("source"), QStringLiteral("hlc3")},
                     {QStringLiteral("constant"), QStringLiteral("0.015")}};
    definition.ports = {QStringLiteral("cci")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const ChannelSettings settings = channelSettings(parameters);
        return [=](BarTable &bars) {
            return seriesList(commodityChannel(bars.source(settings.source), settings.length, settings.constant));
        };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) {
        // Not const, so that the source name and the constant can be moved into the runner.
        ChannelSettings settings = channelSettings(parameters);
        return channelRunner(settings.length, std::move(settings.source), std::move(settings.constant));
    };
    return definition;
}

} // namespace tavrin
