#include "app/quant/market/quant_decimal_multiple.h"

#include "app/utils/errors/exceptions.h"

#include <QString>

#include <gmpxx.h>

namespace tavrin {

namespace {

struct Digits {
    mpz_class integer;
    unsigned long decimals = 0;
};

Digits digitsOf(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    Digits digits;
    QString joined = text.toString();
    if (point >= 0) {
        digits.decimals = static_cast<unsigned long>(text.size() - point - 1);
        joined.remove(point, 1);
    }
    if (digits.integer.set_str(joined.toStdString(), 10) != 0)
        throw FormatException(QStringLiteral("Invalid decimal text"));
    return digits;
}

mpz_class scaled(const mpz_class &value, unsigned long decimals)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, decimals);
    return value * power;
}

} // namespace

bool isQuantDecimalMultiple(QStringView value, QStringView step)
{
    const Digits v = digitsOf(value);
    const Digits s = digitsOf(step);
    const mpz_class divisor = scaled(s.integer, v.decimals);
    if (divisor == 0)
        return false;
    return mpz_divisible_p(scaled(v.integer, s.decimals).get_mpz_t(), divisor.get_mpz_t()) != 0;
}

} // namespace tavrin
