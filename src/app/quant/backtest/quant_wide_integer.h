#pragma once

#include <array>
#include <bit>
#include <cstdint>

#if !defined(__SIZEOF_INT128__)
#error "QuantDecimal needs unsigned __int128 (GCC or Clang, also for Windows builds)"
#endif

namespace tavrin {

using QuantU128 = unsigned __int128;

// An unsigned 256-bit integer: enough for the exact product of two
// 34-digit coefficients and for a 34-digit dividend scaled by 10^33.
struct QuantU256 {
    QuantU128 lo = 0;
    QuantU128 hi = 0;
};

// The fixed-width integer arithmetic behind QuantDecimal's fast paths.
// Stored coefficients have at most 34 digits (below 2^113), so sums, scaled
// values and quotients stay in 128 bits and products in 256 bits: no heap
// allocation on the hot path. Everything larger goes through mpz_class.
// Wide divisions are QuantDivisor's.
class QuantWideInteger {
public:
    static constexpr int kMaxPower128 = 38; // 10^38 < 2^128 < 10^39
    static constexpr int kMaxPower256 = 77; // 10^77 < 2^256 < 10^78

    static constexpr QuantU128 power128(int n) { return kPowers128[static_cast<std::size_t>(n)]; }
    static constexpr QuantU256 power256(int n) { return kPowers256[static_cast<std::size_t>(n)]; }

    static constexpr std::uint64_t low64(QuantU128 x) { return static_cast<std::uint64_t>(x); }
    static constexpr std::uint64_t high64(QuantU128 x) { return static_cast<std::uint64_t>(x >> 64); }

    static constexpr int bitLength(QuantU128 x)
    {
        const std::uint64_t hi = high64(x);
        return hi != 0 ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(low64(x));
    }

    // Number of decimal digits; 0 for zero.
    static constexpr int digits(QuantU128 x)
    {
        const int t = (bitLength(x) * 1233) >> 12; // about bits * log10(2)
        return t - (x < power128(t) ? 1 : 0) + 1;
    }

    static constexpr bool less(const QuantU256 &a, const QuantU256 &b)
    {
        return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
    }

    static int digits(const QuantU256 &x)
    {
        if (x.hi == 0)
            return digits(x.lo);
        const int t = ((128 + bitLength(x.hi)) * 1233) >> 12;
        return t - (less(x, power256(t)) ? 1 : 0) + 1;
    }

    // The exact 256-bit product.
    static constexpr QuantU256 multiply(QuantU128 a, QuantU128 b)
    {
        const QuantU128 p00 = QuantU128(low64(a)) * low64(b);
        const QuantU128 p01 = QuantU128(low64(a)) * high64(b);
        const QuantU128 p10 = QuantU128(high64(a)) * low64(b);
        const QuantU128 p11 = QuantU128(high64(a)) * high64(b);
        const QuantU128 mid = (p00 >> 64) + low64(p01) + low64(p10);
        QuantU256 r;
        r.lo = (mid << 64) | low64(p00);
        r.hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
        return r;
    }

    // x * 10^n when digits(x) + n <= 77.
    static constexpr QuantU256 scale(QuantU128 x, int n)
    {
        if (n <= kMaxPower128)
            return multiply(x, power128(n));
        const QuantU256 part = multiply(x, power128(n - kMaxPower128));
        QuantU256 high = multiply(part.hi, power128(kMaxPower128));
        const QuantU256 low = multiply(part.lo, power128(kMaxPower128));
        QuantU256 r;
        r.lo = low.lo;
        r.hi = low.hi + high.lo;
        return r;
    }

    // <r, low> / divisor when r < divisor: returns the quotient and leaves
    // the remainder in r.
    static std::uint64_t divideStep(std::uint64_t &r, std::uint64_t low, std::uint64_t divisor)
    {
#if defined(__x86_64__)
        // r < divisor, so the 128-by-64 quotient fits one DIV instruction.
        asm("divq %[d]" : "+a"(low), "+d"(r) : [d] "rm"(divisor) : "cc");
        return low;
#else
        const QuantU128 n = (QuantU128(r) << 64) | low;
        r = static_cast<std::uint64_t>(n % divisor);
        return static_cast<std::uint64_t>(n / divisor);
#endif
    }

    // Quotient and remainder of x by a 64-bit divisor.
    static QuantU128 divide(QuantU128 x, std::uint64_t divisor, std::uint64_t &remainder)
    {
        const std::uint64_t hi = high64(x);
        const std::uint64_t qHi = hi / divisor;
        remainder = hi % divisor;
        const std::uint64_t qLo = divideStep(remainder, low64(x), divisor);
        return (QuantU128(qHi) << 64) | qLo;
    }

    // Whether x is a multiple of ten, cheaply: an odd x is not (half of
    // all values, one test); an even one is when it is a multiple of five,
    // and 2^64 = 1 mod 5, so x = high + low mod 5 (the carry of that sum
    // counts as one more).
    static constexpr bool multipleOfTen(QuantU128 x)
    {
        if ((low64(x) & 1) != 0)
            return false;
        const std::uint64_t sum = high64(x) + low64(x);
        const std::uint64_t carry = sum < low64(x) ? 1 : 0;
        return (sum % 5 + carry) % 5 == 0;
    }

private:
    static const std::array<QuantU128, kMaxPower128 + 1> kPowers128;
    static const std::array<QuantU256, kMaxPower256 + 1> kPowers256;
};

inline constexpr std::array<QuantU128, QuantWideInteger::kMaxPower128 + 1> QuantWideInteger::kPowers128 = [] {
    std::array<QuantU128, kMaxPower128 + 1> t{};
    QuantU128 v = 1;
    for (auto &p : t) {
        p = v;
        v *= 10;
    }
    return t;
}();

inline constexpr std::array<QuantU256, QuantWideInteger::kMaxPower256 + 1> QuantWideInteger::kPowers256 = [] {
    std::array<QuantU256, kMaxPower256 + 1> t{};
    QuantU256 v;
    v.lo = 1;
    for (auto &p : t) {
        p = v;
        const QuantU256 lo = multiply(v.lo, 10);
        v.lo = lo.lo;
        v.hi = v.hi * 10 + lo.hi;
    }
    return t;
}();

} // namespace tavrin
