#include "app/quant/contracts/quant_contract_decimal.h"

#include "app/utils/errors/exceptions.h"

#include <gmpxx.h>

#include <algorithm>
#include <string>

namespace tavrin {

namespace {

struct ScaledText {
    mpz_class integer; // the digits joined, with the sign
    qsizetype fraction = 0;
};

ScaledText scaledText(QStringView text)
{
    ScaledText result;
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.indexOf(u'.', point + 1) < 0)
        result.fraction = text.size() - point - 1;
    std::string joined;
    joined.reserve(std::size_t(text.size()));
    bool digits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.')
            continue;
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (!((c == u'-' || c == u'+') && joined.empty())) {
            throw FormatException(QStringLiteral("Invalid decimal text"));
        }
        joined.push_back(c == u'+' ? '0' : char(c));
    }
    if (!digits)
        throw FormatException(QStringLiteral("Invalid decimal text"));
    result.integer.set_str(joined, 10);
    return result;
}

mpz_class scaledTo(const ScaledText &value, qsizetype fraction)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(fraction - value.fraction));
    return value.integer * power;
}

} // namespace

int QuantContractDecimal::compare(QStringView a, QStringView b)
{
    const ScaledText x = scaledText(a);
    const ScaledText y = scaledText(b);
    const qsizetype fraction = std::max(x.fraction, y.fraction);
    return cmp(scaledTo(x, fraction), scaledTo(y, fraction));
}

bool QuantContractDecimal::differenceEquals(QStringView a, QStringView b, QStringView c)
{
    const ScaledText x = scaledText(a);
    const ScaledText y = scaledText(b);
    const ScaledText z = scaledText(c);
    const qsizetype fraction = std::max({x.fraction, y.fraction, z.fraction});
    return scaledTo(x, fraction) - scaledTo(y, fraction) == scaledTo(z, fraction);
}

bool QuantContractDecimal::inDecimal128Domain(QStringView text)
{
    const qsizetype minus = text.indexOf(u'-');
    qsizetype fraction = 0;
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.indexOf(u'.', point + 1) < 0)
        fraction = text.size() - point - 1 - (minus > point ? 1 : 0);
    qsizetype digits = 0;
    bool leading = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == minus || text[i] == u'.')
            continue;
        if (leading && text[i] == u'0')
            continue;
        leading = false;
        ++digits;
    }
    const qsizetype adjusted = digits == 0 ? -fraction : digits - 1 - fraction;
    return digits <= 34 && adjusted >= -6144 && adjusted <= 6144;
}

} // namespace tavrin
