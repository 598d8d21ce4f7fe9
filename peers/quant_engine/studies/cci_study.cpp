#include "quant_engine/studies/cci_study.h"

#include "quant_engine/arithmetic/fixed_decimal.h"

namespace tavrin {

namespace {

Series commodityChannel(const Series &values, int length, const mpz_class &constant)
{
    Series out(values.size());
    const unsigned long n = static_cast<unsigned long>(length);
    // In units of n: n * (value - mean) = n * value - sum, so the ratio
    // n * (n * value - sum) / (constant * sum |n * v - sum|) needs one
    // division and no rounded mean.
    mpz_class sum;
    mpz_class value;
    mpz_class oldest;
    mpz_class deviations;
    mpz_class term;
    mpz_class numerator;
    const mpz_class scaleSquared = FixedDecimal::one() * FixedDecimal::one();
    for (qsizetype i = 0; i < values.size(); ++i) {
        values.get(i, value);
        sum += value;
        if (i >= length) {
            values.get(i - length, oldest);
            sum -= oldest;
        }
        if (i < length - 1)
            continue;
        deviations = 0;
        for (qsizetype k = i - length + 1; k <= i; ++k) {
            values.get(k, term);
            mpz_mul_ui(term.get_mpz_t(), term.get_mpz_t(), n);
            term -= sum;
            mpz_abs(term.get_mpz_t(), term.get_mpz_t());
            deviations += term;
        }
        if (deviations == 0)
            continue;
        values.get(i, numerator);
        mpz_mul_ui(numerator.get_mpz_t(), numerator.get_mpz_t(), n);
        numerator -= sum;
        mpz_mul_ui(numerator.get_mpz_t(), numerator.get_mpz_t(), n);
        numerator *= scaleSquared;
        deviations *= constant;
        mpz_tdiv_q(numerator.get_mpz_t(), numerator.get_mpz_t(), deviations.get_mpz_t());
        out.set(i, numerator);
    }
    return out;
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
        const int length = parameters.integer(QStringLiteral("length"));
        const QString source = parameters.choice(QStringLiteral("source"), priceSources());
        const mpz_class constant = parameters.decimal(QStringLiteral("constant"), 0, scaledInteger(1000000), true);
        return [=](BarTable &bars) { return std::vector<Series>{commodityChannel(bars.source(source), length, constant)}; };
    };
    return definition;
}

} // namespace tavrin
