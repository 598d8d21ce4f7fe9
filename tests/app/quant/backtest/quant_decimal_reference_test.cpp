#include "app/quant/backtest/quant_decimal.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace tavrin {
namespace {

// splitmix64: a fixed sequence, so a failure names a pair that can be
// replayed.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }

private:
    std::uint64_t state_;
};

mpz_class power(long n)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return p;
}

long digitsOf(const mpz_class &x)
{
    const std::string text = mpz_class(abs(x)).get_str();
    return x == 0 ? 0 : long(text.size());
}

// A value as coefficient and exponent, or the range failure.
struct Exact {
    bool failed = false;
    mpz_class coefficient;
    long exponent = 0;

    std::string text() const
    {
        return failed ? std::string("range failure") : coefficient.get_str() + "e" + std::to_string(exponent);
    }
};

// |n| * 10^e plus a sticky part below one unit of n (sticky: the true
// magnitude is slightly above |n|), rounded half-even to 34 digits,
// normalised and range checked: the reference result, from GMP alone.
Exact rounded(const mpz_class &n, long e, bool sticky = false)
{
    Exact r;
    if (n == 0 && !sticky)
        return r;
    const bool negative = n < 0;
    mpz_class m = abs(n);
    const long digits = digitsOf(m);
    if (digits > QuantDecimal::kMaxDigits) {
        const long cut = digits - QuantDecimal::kMaxDigits;
        const mpz_class unit = power(cut);
        mpz_class q;
        mpz_class rest;
        mpz_tdiv_qr(q.get_mpz_t(), rest.get_mpz_t(), m.get_mpz_t(), unit.get_mpz_t());
        const int side = cmp(mpz_class(rest * 2), unit);
        if (side > 0 || (side == 0 && (sticky || mpz_odd_p(q.get_mpz_t()))))
            ++q;
        m = q;
        e += cut;
    }
    e += long(mpz_remove(m.get_mpz_t(), m.get_mpz_t(), mpz_class(10).get_mpz_t()));
    if (digitsOf(m) > QuantDecimal::kMaxDigits) { // a carry to 10^34
        m /= 10;
        ++e;
    }
    const long adjusted = digitsOf(m) - 1 + e;
    if (adjusted > QuantDecimal::kMaxAdjustedExponent || adjusted < -QuantDecimal::kMaxAdjustedExponent) {
        r.failed = true;
        return r;
    }
    r.coefficient = negative ? mpz_class(-m) : m;
    r.exponent = m == 0 ? 0 : e;
    return r;
}

Exact sum(const QuantDecimal &a, const QuantDecimal &b)
{
    const long e = long(std::min(a.exponent(), b.exponent()));
    return rounded(a.coefficient() * power(long(a.exponent()) - e) + b.coefficient() * power(long(b.exponent()) - e),
                   e);
}

Exact product(const QuantDecimal &a, const QuantDecimal &b)
{
    return rounded(a.coefficient() * b.coefficient(), long(a.exponent() + b.exponent()));
}

Exact quotient(const QuantDecimal &a, const QuantDecimal &b)
{
    // Scaled so that the integer quotient has more than 34 digits; what
    // the truncation drops only decides ties (sticky).
    const long s = std::max(0L, 40 + digitsOf(b.coefficient()) - digitsOf(a.coefficient()));
    const mpz_class numerator = abs(a.coefficient()) * power(s);
    const mpz_class divisor = abs(b.coefficient());
    mpz_class q;
    mpz_class rest;
    mpz_tdiv_qr(q.get_mpz_t(), rest.get_mpz_t(), numerator.get_mpz_t(), divisor.get_mpz_t());
    if ((a.coefficient() < 0) != (b.coefficient() < 0))
        q = -q;
    return rounded(q, long(a.exponent() - b.exponent()) - s, rest != 0);
}

template <typename Op>
Exact computed(Op op)
{
    Exact r;
    try {
        const QuantDecimal v = op();
        r.coefficient = v.coefficient();
        r.exponent = long(v.exponent());
    } catch (const FormatException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Decimal calculation range"));
        r.failed = true;
    }
    return r;
}

// Coefficient digits that reach the edges of rounding: plain random
// digits, runs of nines (carries), a five followed by zeros (ties) and a
// single digit.
QString coefficientText(Draw &draw, int digits)
{
    QString text;
    const int kind = draw.below(4);
    for (int k = 0; k < digits; ++k) {
        char16_t c;
        if (kind == 1)
            c = u'9';
        else if (kind == 2)
            c = k == 0 ? char16_t(u'1' + draw.below(9)) : (k == digits - 1 ? u'5' : u'0');
        else
            c = char16_t(u'0' + draw.below(10));
        if (k == 0 && c == u'0')
            c = u'1';
        text += QChar(c);
    }
    if (kind == 3)
        text = QString(QChar(char16_t(u'1' + draw.below(9))));
    return text;
}

// A random value with the given exponent of its last digit, kept inside
// the domain.
QuantDecimal value(Draw &draw, long exponent)
{
    const int digits = 1 + draw.below(QuantDecimal::kMaxDigits);
    const QString coefficient = coefficientText(draw, digits);
    const long last = long(coefficient.size()) - 1;
    const long adjusted = std::clamp(last + exponent, long(-QuantDecimal::kMaxAdjustedExponent),
                                     long(QuantDecimal::kMaxAdjustedExponent));
    const long e = adjusted - last;
    const QString sign = draw.below(2) == 0 ? QString() : QStringLiteral("-");
    return QuantDecimal::parse(sign + coefficient + QStringLiteral("e") + QString::number(e));
}

TEST(QuantDecimalReferenceTest, ArithmeticAgreesWithExactGmpResults)
{
    Draw draw(20261216);
    // Exponents in the middle, near the top and near the bottom of the
    // range; the second operand's lies a few places from the first's (the
    // add paths for close exponents), sometimes far away.
    const long bases[] = {-20, 0, 6100, -6160};
    for (int i = 0; i < 60000; ++i) {
        const long base = bases[i % 4];
        const long spread = i % 8 == 0 ? 80 : 8;
        const QuantDecimal a = value(draw, base + draw.below(int(spread)) - long(spread / 2));
        const QuantDecimal b = value(draw, base + draw.below(int(spread)) - long(spread / 2));
        // Only written when an assertion fails.
        const auto pair = [&] {
            auto text = [](const QuantDecimal &v) {
                return v.coefficient().get_str() + "e" + std::to_string(v.exponent());
            };
            return text(a) + " and " + text(b) + " (pair " + std::to_string(i) + ")";
        };
        ASSERT_EQ(computed([&] { return a + b; }).text(), sum(a, b).text()) << "sum of " << pair();
        ASSERT_EQ(computed([&] { return a - b; }).text(), sum(a, -b).text()) << "difference of " << pair();
        ASSERT_EQ(computed([&] { return a * b; }).text(), product(a, b).text()) << "product of " << pair();
        ASSERT_EQ(computed([&] { return a / b; }).text(), quotient(a, b).text()) << "quotient of " << pair();
    }
}

// Printing goes through digit groups of eight: every digit count, with
// the point inside, before and after the digits.
TEST(QuantDecimalReferenceTest, PrintsEveryDigitCountExactly)
{
    Draw draw(7);
    for (int digits = 1; digits <= QuantDecimal::kMaxDigits; ++digits) {
        for (const int exponent : {0, 3, -1, -digits, -digits - 2}) {
            QString coefficient = coefficientText(draw, digits);
            if (coefficient.size() != digits)
                coefficient = QString(digits, QLatin1Char('7'));
            const QuantDecimal v = QuantDecimal::parse(coefficient + QStringLiteral("e") + QString::number(exponent));
            mpz_class c = v.coefficient();
            std::string expected = c.get_str();
            const long e = long(v.exponent());
            if (e >= 0) {
                expected += std::string(std::size_t(e), '0');
            } else {
                const long point = long(expected.size()) + e;
                expected = point > 0 ? expected.substr(0, std::size_t(point)) + "." + expected.substr(std::size_t(point))
                                     : "0." + std::string(std::size_t(-point), '0') + expected;
            }
            EXPECT_EQ(v.toString().toStdString(), expected) << coefficient.toStdString() << "e" << exponent;
            EXPECT_EQ((-v).toString().toStdString(), "-" + expected);
        }
    }
}

} // namespace
} // namespace tavrin
