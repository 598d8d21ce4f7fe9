#include "quant_engine/strategy/node_value.h"

#include "quant_engine/arithmetic/fixed_decimal.h"

#include <cstdint>

namespace tavrin {

namespace {

// The scale, 10^18, shifted up to fill a limb (it has 60 bits), and its
// reciprocal for division by multiplication (Moller and Granlund's
// "Improved division by invariant integers"): the divisor never changes, so
// its inverse is worked out once instead of in every division.
constexpr unsigned scaleShift = 4;
constexpr std::uint64_t scaleNormalized = std::uint64_t(1000000000000000000u) << scaleShift;
static_assert(scaleNormalized >> 63 == 1, "the shifted scale must fill its limb");
constexpr std::uint64_t scaleReciprocal =
    std::uint64_t(~static_cast<unsigned __int128>(0) / scaleNormalized); // floor((2^128 - 1) / d) - 2^64

// The quotient and remainder of high:low by the shifted scale (high below it).
inline std::uint64_t divideByScale(std::uint64_t high, std::uint64_t low, std::uint64_t &remainder)
{
    const unsigned __int128 estimate = static_cast<unsigned __int128>(scaleReciprocal) * high
                                       + ((static_cast<unsigned __int128>(high) << 64) | low);
    std::uint64_t quotient = std::uint64_t(estimate >> 64) + 1;
    std::uint64_t rest = low - quotient * scaleNormalized;
    if (rest > std::uint64_t(estimate)) {
        --quotient;
        rest += scaleNormalized;
    }
    if (rest >= scaleNormalized) {
        ++quotient;
        rest -= scaleNormalized;
    }
    remainder = rest;
    return quotient;
}

// value /= 10^18 toward zero, in place, limb by limb from the top.
void truncateScale(mpz_class &value)
{
    mpz_ptr z = value.get_mpz_t();
    const mp_size_t size = mpz_size(z);
    if (size == 0)
        return;
    const bool negative = mpz_sgn(z) < 0;
    mp_limb_t *limbs = mpz_limbs_modify(z, size);
    std::uint64_t remainder = 0; // below 10^18
    for (mp_size_t i = size; i-- > 0;) {
        const std::uint64_t limb = limbs[i];
        std::uint64_t shiftedRemainder = 0;
        limbs[i] = divideByScale((remainder << scaleShift) | (limb >> (64 - scaleShift)), limb << scaleShift,
                                 shiftedRemainder);
        remainder = shiftedRemainder >> scaleShift;
    }
    mp_size_t kept = size;
    while (kept > 0 && limbs[kept - 1] == 0)
        --kept;
    mpz_limbs_finish(z, negative ? -kept : kept);
}

} // namespace

void Scaled::multiply(mpz_class &out, const mpz_class &a, const mpz_class &b)
{
    static_assert(sizeof(mp_limb_t) == sizeof(std::uint64_t), "64-bit limbs expected");
    mpz_mul(out.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    truncateScale(out);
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
