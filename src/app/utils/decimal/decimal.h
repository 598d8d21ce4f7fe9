#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <gmpxx.h>

#include <compare>
#include <optional>

namespace tavrin {

class JsonNumber;

// An exact decimal number: an unscaled integer and a count of fraction
// digits (value = unscaled / 10^scale). Values are kept normalised (no
// trailing zero in the fraction, zero has scale 0), so equal values have
// equal representations whatever text they came from. No floating point is
// ever involved.
class Decimal {
public:
    // The largest exponent magnitude parse() accepts ("1e1000" is read,
    // "1e1001" refused): an exponent only costs a few characters of input but
    // its digits cost memory, so hostile input such as "1e999999999" must not
    // be expanded. Every double (at most 1e308, at least 5e-324) fits.
    static constexpr int kMaxExponent = 1000;

    Decimal() = default; // zero

    // Reads optional sign, digits, optional fraction and optional exponent
    // (^([+-]?\d*)(\.\d*)?([eE][+-]?\d+)?$ with at least one digit before
    // the exponent): "1.", ".5", "+2", "-0.0", "1e-3". Throws FormatException
    // for any other text, white space included, and for an exponent beyond
    // kMaxExponent.
    static Decimal parse(QStringView text);
    static Decimal parse(QByteArrayView latin1);
    // The exact value of a JSON number (its text as written).
    static Decimal fromJsonNumber(const JsonNumber &number);
    static Decimal fromInt64(qint64 value);

    // Plain text: digits with a leading "-" when negative and a fraction
    // only when there is one, never an exponent, a trailing zero or a
    // trailing point (2.5, 3, 0.001, -12.34).
    QString toString() const;

    bool isZero() const noexcept { return sgn(unscaled_) == 0; }
    // -1, 0 or 1.
    int sign() const noexcept { return sgn(unscaled_); }
    // The integral part (rounded toward zero) when it fits in 64 bits.
    std::optional<qint64> truncatedToInt64() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);

    friend bool operator==(const Decimal &a, const Decimal &b)
    {
        return a.scale_ == b.scale_ && a.unscaled_ == b.unscaled_;
    }
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);

private:
    Decimal(mpz_class unscaled, qint64 scale);
    void normalise();

    mpz_class unscaled_;
    qint64 scale_ = 0;
};

} // namespace tavrin
