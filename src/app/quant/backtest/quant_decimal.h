#pragma once

#include "app/quant/backtest/quant_rounding.h"
#include "app/quant/backtest/quant_wide_integer.h"

#include <QString>
#include <QStringView>

#include <gmpxx.h>

#include <compare>
#include <cstdint>

namespace tavrin {

// The one number type of the quant core: an exact decimal with the domain
// of IEEE 754 decimal128 (at most 34 significant digits, adjusted exponent
// within -6144..6144). Sums, differences, products and quotients are rounded
// half-even to 34 digits; a result outside the exponent range throws
// FormatException, never an infinity or a clamped value. Values are
// immutable and normalised (no trailing zero in the coefficient, zero is
// 0e0), so each number has exactly one representation.
//
// The coefficient is kept as a 128-bit magnitude and a sign: 34 digits
// always fit, and the common operations run without allocating. Exact
// intermediates that outgrow fixed widths (far-apart exponents in an
// alignment) go through GMP.
class QuantDecimal {
public:
    static constexpr int kMaxDigits = 34;
    static constexpr int kMaxAdjustedExponent = 6144;
    static constexpr int kMaxTextLength = 12400;
    static constexpr int kMaxWrittenExponent = 12300;

    static const QuantDecimal zero;
    static const QuantDecimal one;

    constexpr QuantDecimal() noexcept = default; // zero

    // Reads plain or exponent text exactly, without rounding:
    // [+-]?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? and nothing else.
    // Throws FormatException "Decimal range" (text over 12,400 characters),
    // "Finite decimal required" (syntax), "Decimal precision" (over 34
    // digits, trailing zeros counted), "Decimal exponent" (written exponent
    // beyond 12,300), "Decimal zero range" (a zero beyond 0e+-6144) or
    // "Decimal calculation range" (adjusted exponent beyond +-6144).
    static QuantDecimal parse(QStringView text);

    // The positive or zero value coefficient * 10^-fractionDigits, as parse()
    // reads the plain text of those digits with that many of them after the
    // point: "Decimal precision" for a coefficient of over 34 digits. For
    // readers that have already checked a plain decimal text digit by digit.
    static QuantDecimal fromScaled(QuantU128 coefficient, int fractionDigits);
    // Canonical plain text: no exponent, no trailing fraction zero, "0" for
    // zero, a leading "-" when negative (1e2 prints 100, 1.50 prints 1.5).
    QString toString() const;

    // The value is coefficient() * 10^exponent().
    mpz_class coefficient() const;
    std::int64_t exponent() const noexcept { return exponent_; }

    // Negative, zero or positive as this value is below, equal to or above
    // other. Exact.
    int compareTo(const QuantDecimal &other) const noexcept;

    friend bool operator==(const QuantDecimal &a, const QuantDecimal &b) noexcept
    {
        return a.magnitude_ == b.magnitude_ && a.exponent_ == b.exponent_
               && a.negative_ == b.negative_;
    }
    friend std::strong_ordering operator<=>(const QuantDecimal &a, const QuantDecimal &b) noexcept
    {
        return a.compareTo(b) <=> 0;
    }

    QuantDecimal operator-() const noexcept;
    // Exact result rounded half-even to 34 digits; "Decimal calculation
    // range" when it falls outside the exponent range.
    friend QuantDecimal operator+(const QuantDecimal &a, const QuantDecimal &b);
    friend QuantDecimal operator-(const QuantDecimal &a, const QuantDecimal &b);
    friend QuantDecimal operator*(const QuantDecimal &a, const QuantDecimal &b);
    // Correctly rounded quotient; "Division by zero" for a zero divisor.
    friend QuantDecimal operator/(const QuantDecimal &a, const QuantDecimal &b);

    // The multiple of step that mode picks for this value, exact (not
    // rounded to 34 digits). "Positive step required" for a step that is
    // not above zero; "Decimal calculation range" when the multiple does
    // not fit the domain.
    QuantDecimal align(const QuantDecimal &step, QuantRounding mode) const;
    // Whether this value is an exact multiple of step. "Positive step
    // required" for a step that is not above zero.
    bool multipleOf(const QuantDecimal &step) const;

private:
    constexpr QuantDecimal(QuantU128 magnitude, std::int32_t exponent, bool negative) noexcept
        : QuantDecimal(magnitude, exponent, QuantWideInteger::digits(magnitude), negative)
    {
    }
    constexpr QuantDecimal(QuantU128 magnitude, std::int32_t exponent, int digits, bool negative) noexcept
        : magnitude_(magnitude), exponent_(exponent), digits_(static_cast<std::int16_t>(digits)), negative_(negative)
    {
    }

    bool isZero() const noexcept { return magnitude_ == 0; }
    int adjustedExponent() const noexcept { return digits_ - 1 + exponent_; }
    int compareMagnitude(const QuantDecimal &other) const noexcept;

    static QuantDecimal add(const QuantDecimal &a, const QuantDecimal &b, bool negateB);
    static void checkStep(const QuantDecimal &step);

    // A value from an exact magnitude: rounded half-even to 34 digits
    // unless exact (then more than 34 digits fail), trailing zeros
    // removed, range checked. sticky says that the true magnitude is
    // slightly above the given one (nonzero digits were cut below it).
    static QuantDecimal make(bool negative, QuantU128 magnitude, std::int64_t exponent, bool exact,
                             bool sticky = false);
    // The same for a nonzero magnitude of a known number of digits.
    static QuantDecimal make(bool negative, QuantU128 magnitude, int digits, std::int64_t exponent, bool exact,
                             bool sticky);
    static QuantDecimal make(bool negative, const QuantU256 &magnitude, std::int64_t exponent,
                             bool exact);
    // The same from an arbitrary-size coefficient.
    static QuantDecimal make(const mpz_class &coefficient, std::int64_t exponent, bool exact);
    // Integer quotient of numerator by a positive divisor under mode.
    static mpz_class quotient(const mpz_class &numerator, const mpz_class &divisor,
                              QuantRounding mode);
    // 10^n.
    static mpz_class power(std::int64_t n);
    // Whether a truncated quotient (magnitude) moves one away from zero,
    // given its remainder, the divisor and the sign of the numerator.
    static bool roundsAway(QuantU128 quotient, QuantU128 remainder, QuantU128 divisor,
                           bool negative, QuantRounding mode);

    QuantU128 magnitude_ = 0;
    std::int32_t exponent_ = 0;
    std::int16_t digits_ = 0; // decimal digits of magnitude_ (0 for zero)
    bool negative_ = false;
};

inline constexpr QuantDecimal QuantDecimal::zero{};
inline constexpr QuantDecimal QuantDecimal::one{1, 0, false};

inline int QuantDecimal::compareMagnitude(const QuantDecimal &other) const noexcept
{
    const int a = adjustedExponent();
    const int b = other.adjustedExponent();
    if (a != b)
        return a < b ? -1 : 1;
    // Same leading digit position: the exponents differ by at most 33 and
    // the scaled coefficient keeps at most 34 digits.
    QuantU128 x = magnitude_;
    QuantU128 y = other.magnitude_;
    if (exponent_ > other.exponent_)
        x *= QuantWideInteger::power128(exponent_ - other.exponent_);
    else if (exponent_ < other.exponent_)
        y *= QuantWideInteger::power128(other.exponent_ - exponent_);
    return x < y ? -1 : (x > y ? 1 : 0);
}

inline int QuantDecimal::compareTo(const QuantDecimal &other) const noexcept
{
    const int sa = isZero() ? 0 : (negative_ ? -1 : 1);
    const int sb = other.isZero() ? 0 : (other.negative_ ? -1 : 1);
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (sa == 0)
        return 0;
    const int m = compareMagnitude(other);
    return negative_ ? -m : m;
}

} // namespace tavrin
