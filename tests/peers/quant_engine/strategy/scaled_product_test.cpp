#include "quant_engine/strategy/node_value.h"

#include "quant_engine/arithmetic/fixed_decimal.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

// GMP's own truncating division: what a scaled product must equal.
mpz_class expectedProduct(const mpz_class &a, const mpz_class &b)
{
    mpz_class out = a * b;
    mpz_tdiv_q(out.get_mpz_t(), out.get_mpz_t(), FixedDecimal::one().get_mpz_t());
    return out;
}

mpz_class number(const char *digits)
{
    return mpz_class(digits, 10);
}

// Products cut toward zero at 10^-18 for either sign, at the edges of a limb
// and of the scale (remainders of 0 and of 10^18 - 1, quotients that are
// all ones in a limb, operands of one to four limbs).
TEST(ScaledProduct, CutsTowardZeroLikeGmpAcrossSignsAndLimbs)
{
    const std::vector<mpz_class> values{
        number("0"),
        number("1"),
        number("999999999999999999"),
        number("1000000000000000000"),
        number("1000000000000000001"),
        number("18446744073709551615"),                  // 2^64 - 1
        number("18446744073709551616"),                  // 2^64
        number("100000000000000000000000"),              // 100,000
        number("340282366920938463463374607431768211455"), // 2^128 - 1
        number("18446744073709551615000000000000000000"), // (2^64 - 1) x 10^18
        number("123456789012345678901234567890123456789012345678901234567890"),
        number("6277101735386680763835789423207666416102355444464034512895"), // 2^192 - 1
    };
    for (const mpz_class &a : values) {
        for (const mpz_class &b : values) {
            for (const int sign : {1, -1}) {
                const mpz_class left = a * sign;
                mpz_class out;
                Scaled::multiply(out, left, b);
                EXPECT_EQ(out, expectedProduct(left, b)) << left.get_str() << " x " << b.get_str();
            }
        }
    }
}

TEST(ScaledProduct, WritesOverEitherOperand)
{
    const mpz_class a = number("-123456789012345678901234");
    const mpz_class b = number("98765432109876543210");
    mpz_class first = a;
    Scaled::multiply(first, first, b);
    EXPECT_EQ(first, expectedProduct(a, b));
    mpz_class second = b;
    Scaled::multiply(second, a, second);
    EXPECT_EQ(second, expectedProduct(a, b));
    mpz_class square = a;
    Scaled::multiply(square, square, square);
    EXPECT_EQ(square, expectedProduct(a, a));
}

// Many operands of every length up to five limbs from a fixed seed: the
// reciprocal's corrections (the quotient estimate one short or one over)
// are met somewhere among them.
TEST(ScaledProduct, MatchesGmpOverManyOperands)
{
    gmp_randclass random(gmp_randinit_default);
    random.seed(20270101);
    for (int i = 0; i < 20000; ++i) {
        const mpz_class a = random.get_z_bits(1 + i % 320) - random.get_z_bits(1 + i % 300);
        const mpz_class b = random.get_z_bits(1 + (i * 7) % 190);
        mpz_class out;
        Scaled::multiply(out, a, b);
        ASSERT_EQ(out, expectedProduct(a, b)) << a.get_str() << " x " << b.get_str();
    }
}

} // namespace
} // namespace tavrin
