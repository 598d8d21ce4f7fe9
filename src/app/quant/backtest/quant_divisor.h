#pragma once

#include "app/quant/backtest/quant_wide_integer.h"

#include <bit>
#include <cstdint>

namespace tavrin {

// A divisor of two 64-bit limbs (at least 2^64) prepared for repeated
// division without a DIV instruction: normalised so that its top bit is set,
// with its 3-by-2 reciprocal (Moeller and Granlund, "Improved division by
// invariant integers", 2011). Divisors that are powers of ten are prepared
// at compile time.
class QuantDivisor {
public:
    constexpr explicit QuantDivisor(QuantU128 divisor)
        : shift_(std::countl_zero(QuantWideInteger::high64(divisor))),
          d1_(QuantWideInteger::high64(divisor << shift_)),
          d0_(QuantWideInteger::low64(divisor << shift_)),
          v_(reciprocal(d1_, d0_))
    {
    }

    // Quotient and remainder of x by any divisor, when the quotient is
    // below 2^128.
    static QuantU128 divide(const QuantU256 &x, QuantU128 divisor, QuantU128 &remainder)
    {
        using W = QuantWideInteger;
        if (W::high64(divisor) != 0)
            return QuantDivisor(divisor).divide(x, remainder);
        const std::uint64_t d = W::low64(divisor);
        if (x.hi == 0) {
            std::uint64_t r;
            const QuantU128 q = W::divide(x.lo, d, r);
            remainder = r;
            return q;
        }
        // A quotient below 2^128 leaves x below d * 2^128: three limbs, the
        // top one below d.
        std::uint64_t r = W::low64(x.hi);
        const std::uint64_t q1 = W::divideStep(r, W::high64(x.lo), d);
        const std::uint64_t q0 = W::divideStep(r, W::low64(x.lo), d);
        remainder = r;
        return (QuantU128(q1) << 64) | q0;
    }

    // Quotient and remainder of x by 10^n (0 <= n <= 38).
    static QuantU128 dividePower(QuantU128 x, int n, QuantU128 &remainder)
    {
        if (n >= 20)
            return power(n).divide(QuantU256{x, 0}, remainder);
        if (n == 0) {
            remainder = 0;
            return x;
        }
        return kSmallPowers[static_cast<std::size_t>(n - 1)].divide(x, remainder);
    }

    // 10^n for 20 <= n <= 38.
    static const QuantDivisor &power(int n) { return kPowers[static_cast<std::size_t>(n - 20)]; }

    // Quotient and remainder of x, when the quotient is below 2^128.
    QuantU128 divide(const QuantU256 &x, QuantU128 &remainder) const
    {
        using W = QuantWideInteger;
        const int s = shift_;
        const std::uint64_t x0 = W::low64(x.lo), x1 = W::high64(x.lo), x2 = W::low64(x.hi), x3 = W::high64(x.hi);
        // x << s; a quotient below 2^128 leaves nothing above the fourth limb.
        std::uint64_t n3 = x3, n2 = x2, n1 = x1, n0 = x0;
        if (s != 0) {
            n3 = (x3 << s) | (x2 >> (64 - s));
            n2 = (x2 << s) | (x1 >> (64 - s));
            n1 = (x1 << s) | (x0 >> (64 - s));
            n0 = x0 << s;
        }
        std::uint64_t r1 = n3;
        std::uint64_t r0 = n2;
        const std::uint64_t q1 = divide3by2(r1, r0, n1);
        const std::uint64_t q0 = divide3by2(r1, r0, n0);
        remainder = ((QuantU128(r1) << 64) | r0) >> s;
        return (QuantU128(q1) << 64) | q0;
    }

private:
    using U64 = std::uint64_t;

    static constexpr U64 reciprocalWord(U64 d)
    {
        return static_cast<U64>(((QuantU128(~d) << 64) | ~U64(0)) / d);
    }

    static constexpr U64 reciprocal(U64 d1, U64 d0)
    {
        U64 v = reciprocalWord(d1);
        U64 p = d1 * v;
        p += d0;
        if (p < d0) {
            --v;
            if (p >= d1) {
                --v;
                p -= d1;
            }
            p -= d1;
        }
        const QuantU128 t = QuantU128(v) * d0;
        const U64 t1 = U64(t >> 64);
        const U64 t0 = U64(t);
        p += t1;
        if (p < t1) {
            --v;
            if (p > d1 || (p == d1 && t0 >= d0))
                --v;
        }
        return v;
    }

    // <u2, r1, r0> / <d1, d0> with <u2, r1> below the divisor, where the
    // caller's r1, r0 hold u2 and u1 on entry and the remainder on return.
    U64 divide3by2(U64 &r1, U64 &r0, U64 u0) const
    {
        const U64 u2 = r1;
        const U64 u1 = r0;
        QuantU128 q = QuantU128(v_) * u2;
        q += (QuantU128(u2) << 64) | u1;
        U64 q1 = U64(q >> 64);
        const U64 q0 = U64(q);
        const U64 rHigh = u1 - q1 * d1_;
        const QuantU128 t = QuantU128(d0_) * q1;
        const QuantU128 d = (QuantU128(d1_) << 64) | d0_;
        QuantU128 r = ((QuantU128(rHigh) << 64) | u0) - t - d;
        ++q1;
        if (U64(r >> 64) >= q0) {
            --q1;
            r += d;
        }
        if (r >= d) {
            ++q1;
            r -= d;
        }
        r1 = U64(r >> 64);
        r0 = U64(r);
        return q1;
    }

    // A power of ten from 10 to 10^19 with a 128-bit reciprocal
    // m = floor(2^(128 + s) / d), 2^s <= d: the quotient of a 128-bit
    // dividend is the high half of one 128-by-128 product, shifted, and at
    // most one below the true one. The product's four limb products are
    // independent, where a division by limbs chains two dependent steps.
    class SmallPower {
    public:
        constexpr explicit SmallPower(U64 divisor)
            : d_(divisor), s_(63 - std::countl_zero(divisor)), m_(reciprocal128(divisor, s_))
        {
        }

        QuantU128 divide(QuantU128 x, QuantU128 &remainder) const
        {
            QuantU128 q = QuantWideInteger::multiply(x, m_).hi >> s_;
            QuantU128 r = x - q * d_;
            if (r >= d_) {
                ++q;
                r -= d_;
            }
            remainder = r;
            return q;
        }

    private:
        // floor(2^(128 + s) / d) by long division over 64-bit limbs; it
        // fits 128 bits because 2^s < d.
        static constexpr QuantU128 reciprocal128(U64 d, int s)
        {
            const QuantU128 top = QuantU128(1) << s; // the limb above 2^128
            const QuantU128 rest = top % d;
            const QuantU128 middle = (rest << 64) / d;
            const QuantU128 low = (((rest << 64) % d) << 64) / d;
            return (middle << 64) | low;
        }

        U64 d_;
        int s_;
        QuantU128 m_;
    };

    int shift_;
    U64 d1_;
    U64 d0_;
    U64 v_;

    static const QuantDivisor kPowers[19];
    static const SmallPower kSmallPowers[19]; // 10^1 to 10^19
};

inline constexpr QuantDivisor::SmallPower QuantDivisor::kSmallPowers[19] = {
    SmallPower(10ULL), SmallPower(100ULL), SmallPower(1000ULL), SmallPower(10000ULL), SmallPower(100000ULL), SmallPower(1000000ULL),
    SmallPower(10000000ULL), SmallPower(100000000ULL), SmallPower(1000000000ULL), SmallPower(10000000000ULL), SmallPower(100000000000ULL),
    SmallPower(1000000000000ULL), SmallPower(10000000000000ULL), SmallPower(100000000000000ULL), SmallPower(1000000000000000ULL),
    SmallPower(10000000000000000ULL), SmallPower(100000000000000000ULL), SmallPower(1000000000000000000ULL),
    SmallPower(10000000000000000000ULL),
};

inline constexpr QuantDivisor QuantDivisor::kPowers[19] = {
    QuantDivisor(QuantWideInteger::power128(20)), QuantDivisor(QuantWideInteger::power128(21)),
    QuantDivisor(QuantWideInteger::power128(22)), QuantDivisor(QuantWideInteger::power128(23)),
    QuantDivisor(QuantWideInteger::power128(24)), QuantDivisor(QuantWideInteger::power128(25)),
    QuantDivisor(QuantWideInteger::power128(26)), QuantDivisor(QuantWideInteger::power128(27)),
    QuantDivisor(QuantWideInteger::power128(28)), QuantDivisor(QuantWideInteger::power128(29)),
    QuantDivisor(QuantWideInteger::power128(30)), QuantDivisor(QuantWideInteger::power128(31)),
    QuantDivisor(QuantWideInteger::power128(32)), QuantDivisor(QuantWideInteger::power128(33)),
    QuantDivisor(QuantWideInteger::power128(34)), QuantDivisor(QuantWideInteger::power128(35)),
    QuantDivisor(QuantWideInteger::power128(36)), QuantDivisor(QuantWideInteger::power128(37)),
    QuantDivisor(QuantWideInteger::power128(38)),
};

} // namespace tavrin
