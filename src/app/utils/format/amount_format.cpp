#include "app/utils/format/amount_format.h"

#include "app/utils/format/decimal_text.h"
#include "app/utils/json/json_value.h"

#include <cmath>

namespace tavrin {

namespace {

const QString kNone = QStringLiteral("--");

QString withUnit(const Decimal &value, const char *power, QChar unit)
{
    return decimalFixedText(decimalQuotient(value, Decimal::parse(QByteArrayView(power)), 2), 2) + unit;
}

} // namespace

QString formatAmount(const Decimal &amount)
{
    return groupThousands(decimalFixedText(decimalTruncated(amount, 2), 2));
}

QString formatTransferCurrency(const Decimal &amount)
{
    if (amount.sign() < 0)
        return QStringLiteral("-$") + formatAmount(-amount);
    return QStringLiteral("$") + formatAmount(amount);
}

QString amountConversion(QStringView number)
{
    return amountConversionDecimal(Decimal::parse(number));
}

QString amountConversionDecimal(const Decimal &value)
{
    static const Decimal billion = Decimal::fromInt64(1'000'000'000);
    static const Decimal million = Decimal::fromInt64(1'000'000);
    static const Decimal thousand = Decimal::fromInt64(1'000);
    // The threshold is tested before the rounding: 999,999,999 gives
    // "1000.00M", not "1.00B".
    if (value >= billion)
        return withUnit(value, "1e9", u'B');
    if (value >= million)
        return withUnit(value, "1e6", u'M');
    if (value >= thousand)
        return withUnit(value, "1e3", u'K');
    return decimalFixedText(value, 2);
}

QString formatPrice(QStringView price)
{
    constexpr qsizetype kDigits = 6;
    const qsizetype point = price.indexOf(u'.');
    const QStringView integer = point < 0 ? price : price.left(point);
    QString result = integer.toString() + u'.';
    if (integer.size() >= kDigits)
        return result;
    if (point >= 0)
        result += price.mid(point + 1).left(kDigits - integer.size());
    return result.leftJustified(kDigits + 1, u'0');
}

int getCompactLength(QStringView number)
{
    qsizetype end = number.size();
    while (end > 0 && number[end - 1] == u'0')
        --end;
    if (end > 0 && number[end - 1] == u'.')
        --end;
    const QStringView rest = number.left(end);
    const qsizetype point = rest.lastIndexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(rest.size() - point - 1);
}

QString noneValue(const Decimal &value)
{
    return value.sign() > 0 ? value.toString() : kNone;
}

QString noneValueFormDouble(double value)
{
    if (!(value > 0))
        return kNone;
    if (std::isinf(value))
        return QStringLiteral("Infinity");
    return JsonNumber::fromDouble(value).text();
}

std::optional<QString> hidePhoneNumber(QStringView phone)
{
    const qsizetype n = phone.size();
    const QString mask = QStringLiteral("****");
    if (n == 0)
        return std::nullopt;
    if (n <= 4)
        return mask;
    if (n <= 6)
        return phone.left(n - 4).toString() + mask;
    // Five characters from just before the middle give way to four stars.
    const qsizetype half = n / 2;
    return phone.left(half - 1).toString() + mask + phone.mid(half + 4).toString();
}

} // namespace tavrin
