#pragma once

#include <QByteArray>
#include <QStringView>

#include <gmpxx.h>

namespace tavrin {

__extension__ typedef __int128 Int128;

// Decimal values of the engine: integers counting units of 10^-18, so that
// every study runs on one fixed working scale. Results of a division or a
// square root are truncated toward zero at that scale; nothing passes
// through floating point.
class FixedDecimal {
public:
    static constexpr int scale = 18;
    // 10^18, the scaled form of 1.
    static const mpz_class &one();

    // Reads a decimal text (optional minus, digits, optionally a point and
    // digits, optionally an exponent "e" or "E" with an optional sign) into
    // its scaled form; digits beyond the scale are truncated toward zero.
    // False for any other text, and for exponents beyond +-1000.
    static bool parse(QStringView text, mpz_class &out);

    // Appends the text of a scaled value: its exact decimal form with the
    // trailing fraction zeros and a bare point dropped ("12.5", "-3", "0").
    static void appendText(QByteArray &out, const mpz_class &scaled);
    static void appendText(QByteArray &out, Int128 scaled);
    // The same text written at out, which has room for textRoom bytes;
    // gives the end of the text.
    static constexpr int textRoom = 48;
    static char *writeText(char *out, Int128 scaled);

    // 100 * part / whole at the working scale (both scaled), truncated;
    // whole must not be 0.
    static void percent(mpz_class &out, const mpz_class &part, const mpz_class &whole);

    // Whether the value fits a signed 128-bit integer, and the conversions.
    static bool toInt128(const mpz_class &value, Int128 &out);
    static void fromInt128(Int128 value, mpz_class &out);
};

} // namespace tavrin
