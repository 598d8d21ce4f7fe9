#include "quant_engine/strategy/node_value.h"

#include "quant_engine/arithmetic/fixed_decimal.h"

namespace tavrin {

void Scaled::multiply(mpz_class &out, const mpz_class &a, const mpz_class &b)
{
    mpz_mul(out.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    mpz_tdiv_q(out.get_mpz_t(), out.get_mpz_t(), FixedDecimal::one().get_mpz_t());
}

void Scaled::divide(mpz_class &out, const mpz_class &a, const mpz_class &b)
{
    mpz_mul(out.get_mpz_t(), a.get_mpz_t(), FixedDecimal::one().get_mpz_t());
    mpz_tdiv_q(out.get_mpz_t(), out.get_mpz_t(), b.get_mpz_t());
}

void Scaled::floorWhole(mpz_class &out, const mpz_class &value)
{
    mpz_tdiv_q(out.get_mpz_t(), value.get_mpz_t(), FixedDecimal::one().get_mpz_t());
    mpz_mul(out.get_mpz_t(), out.get_mpz_t(), FixedDecimal::one().get_mpz_t());
}

QString Scaled::text(const mpz_class &value)
{
    QByteArray out;
    FixedDecimal::appendText(out, value);
    return QString::fromLatin1(out);
}

mpz_class Scaled::integer(long value)
{
    return mpz_class(value) * FixedDecimal::one();
}

} // namespace tavrin
