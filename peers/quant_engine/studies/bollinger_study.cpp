#include "quant_engine/studies/bollinger_study.h"

#include "quant_engine/arithmetic/fixed_decimal.h"

namespace tavrin {

namespace {

std::vector<Series> bands(const Series &values, int length, const mpz_class &multiplier)
{
    const qsizetype size = values.size();
    Series upper(size);
    Series middle(size);
    Series lower(size);
    const unsigned long n = static_cast<unsigned long>(length);
    mpz_class value;
    mpz_class oldest;
    mpz_class sum;     // sum of the scaled values
    mpz_class squares; // sum of their squares
    mpz_class spread;  // n * squares - sum^2 = (n * deviation)^2 at scale 36
    mpz_class deviation;
    mpz_class mean;
    mpz_class offset;
    int run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (!values.has(i)) {
            run = 0;
            sum = 0;
            squares = 0;
            continue;
        }
        values.get(i, value);
        sum += value;
        mpz_addmul(squares.get_mpz_t(), value.get_mpz_t(), value.get_mpz_t());
        if (++run > length) {
            values.get(i - length, oldest);
            sum -= oldest;
            mpz_submul(squares.get_mpz_t(), oldest.get_mpz_t(), oldest.get_mpz_t());
            run = length;
        }
        if (run < length)
            continue;
        mpz_mul_ui(spread.get_mpz_t(), squares.get_mpz_t(), n);
        mpz_submul(spread.get_mpz_t(), sum.get_mpz_t(), sum.get_mpz_t());
        // sqrt(spread) / n is the deviation; floor(floor(sqrt) / n) equals
        // floor(sqrt / n), so one integer root serves.
        mpz_sqrt(deviation.get_mpz_t(), spread.get_mpz_t());
        mpz_tdiv_q_ui(deviation.get_mpz_t(), deviation.get_mpz_t(), n);
        mpz_tdiv_q_ui(mean.get_mpz_t(), sum.get_mpz_t(), n);
        offset = deviation * multiplier;
        mpz_tdiv_q(offset.get_mpz_t(), offset.get_mpz_t(), FixedDecimal::one().get_mpz_t());
        middle.set(i, mean);
        value = mean + offset;
        upper.set(i, value);
        value = mean - offset;
        lower.set(i, value);
    }
    return {std::move(upper), std::move(middle), std::move(lower)};
}

} // namespace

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
        const int length = parameters.integer(QStringLiteral("length"));
        const QString source = parameters.choice(QStringLiteral("source"), priceSources());
        parameters.choice(QStringLiteral("ma_type"), {QStringLiteral("sma")});
        const mpz_class multiplier = parameters.decimal(QStringLiteral("stddev_multiplier"), 0, scaledInteger(100), true);
        return [=](BarTable &bars) { return bands(bars.source(source), length, multiplier); };
    };
    return definition;
}

} // namespace tavrin
