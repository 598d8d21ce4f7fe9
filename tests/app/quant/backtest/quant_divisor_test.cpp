/*
 * Checks the 128 and 256 bit divisions against GMP, whose results serve as the reference. Random
 * operands are carried into mpz_class by toMpz and back by fromMpz, and quotient and remainder are
 * compared there.
 */
#include "app/quant/backtest/quant_divisor.h"

#include <gmpxx.h>

#include <gtest/gtest.h>

#include <random>

namespace tavrin {
namespace {

mpz_class toMpz(const QuantU256 &x)
{
    const std::uint64_t words[4] = {QuantWideInteger::low64(x.lo), QuantWideInteger::high64(x.lo),
                                    QuantWideInteger::low64(x.hi), QuantWideInteger::high64(x.hi)};
    mpz_class r;
    mpz_import(r.get_mpz_t(), 4, -1, sizeof(std::uint64_t), 0, 0, words);
    return r;
}

mpz_class toMpz(QuantU128 x)
{
    return toMpz(QuantU256{x, 0});
}

QuantU256 fromMpz(const mpz_class &x)
{
    // mpz_export writes just the words the number needs, so the rest must already be 0; x must
    // stay below 2^256, or it would run past the array.
    std::uint64_t words[4] = {0, 0, 0, 0};
    mpz_export(words, nullptr, -1, sizeof(std::uint64_t), 0, 0, x.get_mpz_t());
    return {(QuantU128(words[1]) << 64) | words[0], (QuantU128(words[3]) << 64) | words[2]};
}

class WideDivisionTest : public ::testing::Test {
protected:
    // A random value of up to bits bits, biased to edge patterns.
    QuantU128 random128(int bits)
    {
        QuantU128 x = (QuantU128(rng_()) << 64) | rng_();
        switch (rng_() % 6) {
        case 0:
            x = ~QuantU128(0); // all ones
            break;
        case 1:
            x = QuantU128(1) << (rng_() % 128);
            break;
        default:
            break;
        }
        // A shift by 128 is undefined for a 128-bit type, so full width skips the mask. The mask
        // can leave 0, which a caller using it as a divisor must replace.
        return bits >= 128 ? x : x & ((QuantU128(1) << bits) - 1);
    }

    std::mt19937_64 rng_{42};
};

// x = q * d + r with q below 2^128 and r below d: the division gives q and r
// back, for divisors of one and two limbs.
TEST_F(WideDivisionTest, DividesTwoHundredFiftySixBitValues)
{
    for (int i = 0; i < 200000; ++i) {
        QuantU128 d = random128(1 + int(rng_() % 128));
        if (d == 0)
            d = 1;
        const mpz_class divisor = toMpz(d);
        const mpz_class quotient = toMpz(random128(128));
        const mpz_class remainder = toMpz(random128(128)) % divisor;
        // The largest x is (2^128 - 1) * d + d - 1, below 2^128 * d, so it fits 256 bits and the
        // quotient fits 128.
        const mpz_class x = quotient * divisor + remainder;
        const QuantU256 wide = fromMpz(x);
        ASSERT_EQ(toMpz(wide), x);
        QuantU128 r;
        const QuantU128 q = QuantDivisor::divide(wide, d, r);
        ASSERT_EQ(toMpz(q), quotient) << x.get_str() << " / " << divisor.get_str();
        ASSERT_EQ(toMpz(r), remainder) << x.get_str() << " / " << divisor.get_str();
    }
}

TEST_F(WideDivisionTest, DividesByPowersOfTen)
{
    for (int i = 0; i < 100000; ++i) {
        const QuantU128 x = random128(1 + int(rng_() % 128));
        // 0 to 38, since 10^38 is the largest power of ten below 2^128.
        const int n = int(rng_() % 39);
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(n));
        QuantU128 r;
        const QuantU128 q = QuantDivisor::dividePower(x, n, r);
        ASSERT_EQ(toMpz(q), toMpz(x) / power) << toMpz(x).get_str() << " / 10^" << n;
        ASSERT_EQ(toMpz(r), toMpz(x) % power) << toMpz(x).get_str() << " / 10^" << n;
    }
}

} // namespace
} // namespace tavrin
