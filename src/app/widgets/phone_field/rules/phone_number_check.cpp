/*
 * Sorts phone text into missing or non-numeric, wrong length, or valid; the digits are tested
 * first, so only numeric text is measured against the country's range.
 */
#include "app/widgets/phone_field/rules/phone_number_check.h"

#include <QRegularExpression>

namespace tavrin {

bool PhoneNumberCheck::isNumeric(const QString &text)
{
    // Anchored, or "12a" would match on its "12".
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("\\d+")));
    return !text.isEmpty() && digits.match(QString(text).remove(QLatin1Char('+'))).hasMatch();
}

PhoneNumberVerdict PhoneNumberCheck::verdict(const QString &text, const PhoneCountry &country)
{
    if (!isNumeric(text))
        return PhoneNumberVerdict::required;
    if (text.size() < country.minDigits || text.size() > country.maxDigits)
        return PhoneNumberVerdict::length;
    return PhoneNumberVerdict::valid;
}

} // namespace tavrin
