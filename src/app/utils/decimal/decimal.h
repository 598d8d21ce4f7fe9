#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <gmpxx.h>

#include <compare>
#include <memory>
#include <optional>

namespace tavrin {

class JsonNumber;

// An exact decimal number: an unscaled integer and a count of fraction
// digits (value = unscaled / 10^scale). Values are kept normalised (no
// trailing zero in the fraction, zero has scale 0), so equal values have
// equal representations whatever text they came from. No floating point is
// ever involved.
//
// An unscaled integer of up to 18 digits (every price and amount on the
// wire) is kept inline in 64 bits: reading, copying, adding, multiplying
// and comparing such values allocates nothing and calls no GMP. Larger ones
// live in a shared, immutable GMP integer. Which form a value takes depends
// on its magnitude alone, so equal values still have equal
// representations, and both forms give the same results.
class Decimal {
public:
    // The bounds of a value read from text: at most kMaxDigits digits in
    // all (integral and fraction digits of the normalised value) and at
    // most kMaxScale fraction digits. Read values come from outside - the
    // server, a file, the user - and every later sum, product and text of
    // a value costs in proportion to its digits, so a text of millions of
    // digits, or "1e-1000", must be refused where it is read. The bounds
    // lie far above any real price or amount: 20 integral digits and the
    // 18 places of the finest crypto-currency unit take 38 digits. Values
    // computed from read ones (sums, products) are not bounded: they stay
    // exact.
    static constexpr int kMaxDigits = 64;
    static constexpr int kMaxScale = 32;

    Decimal() = default; // zero

    // Reads optional sign, digits, optional fraction and optional exponent
    // (^([+-]?\d*)(\.\d*)?([eE][+-]?\d+)?$ with at least one digit before
    // the exponent): "1.", ".5", "+2", "-0.0", "1e-3". Throws FormatException
    // for any other text, white space included, and for a value beyond
    // kMaxDigits or kMaxScale ("1e64", "1e-33"); the message names the bound
    // and quotes only the start of the text. The bounds count the value's
    // digits, not the text's: "0001.5000" has two.
    static Decimal parse(QStringView text);
    static Decimal parse(QByteArrayView latin1);
    // The same reading without the exception: nothing for a text that
    // parse() refuses. For texts that are often not numbers.
    static std::optional<Decimal> tryParse(QStringView text);
    // The exact value of a JSON number (its text as written).
    static Decimal fromJsonNumber(const JsonNumber &number);
    static Decimal fromInt64(qint64 value);
    // unscaled / 10^scale, normalised; scale may be negative. For values
    // computed from other decimals: not bounded like parse().
    static Decimal fromScaled(mpz_class unscaled, qint64 scale);

    // Plain text: digits with a leading "-" when negative and a fraction
    // only when there is one, never an exponent, a trailing zero or a
    // trailing point (2.5, 3, 0.001, -12.34).
    QString toString() const;

    // The normalised representation: value = unscaled() / 10^scale(), with
    // scale() >= 0 and no trailing zero in the fraction.
    mpz_class unscaled() const;
    qint64 scale() const noexcept { return scale_; }

    bool isZero() const noexcept { return !big_ && small_ == 0; }
    // -1, 0 or 1.
    int sign() const noexcept { return big_ ? sgn(*big_) : (small_ > 0) - (small_ < 0); }
    // The integral part (rounded toward zero) when it fits in 64 bits.
    std::optional<qint64> truncatedToInt64() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);

    // This value divided by divisor: the exact quotient when its decimal
    // expansion ends (1 / 8 = 0.125, however many places that takes), else
    // the quotient cut toward zero after `places` fraction digits (2 / 3 at
    // 2 places = 0.66, -2 / 3 = -0.66): never rounded, so a displayed rate
    // never claims more than was earned. Throws ArgumentError for a zero
    // divisor or negative places.
    Decimal divide(const Decimal &divisor, qint64 places) const;

    friend bool operator==(const Decimal &a, const Decimal &b)
    {
        if (a.scale_ != b.scale_ || a.small_ != b.small_ || bool(a.big_) != bool(b.big_))
            return false;
        return !a.big_ || *a.big_ == *b.big_;
    }
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);

    // Magnitudes below this are kept inline.
    static constexpr qint64 kInlineLimit = 1'000'000'000'000'000'000; // 10^18

private:
    Decimal(mpz_class unscaled, qint64 scale);
    // A value from an unscaled integer of any size below 2^127 and a scale
    // >= 0: normalised without GMP, inline when it fits.
    static Decimal fromWide(__int128 unscaled, qint64 scale);
    void normalise(mpz_class unscaled);
    bool isInline() const noexcept { return !big_; }

    qint64 small_ = 0;                      // the unscaled value when inline
    std::shared_ptr<const mpz_class> big_;  // the unscaled value from 10^18 on
    qint64 scale_ = 0;
};

} // namespace tavrin
