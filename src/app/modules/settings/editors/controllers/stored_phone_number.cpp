/*
 * Splits a stored number into country, dial code and national digits by prefix matching against a
 * country table, and joins the parts again with a single leading "+". Nothing is kept between
 * calls.
 */
#include "app/modules/settings/editors/controllers/stored_phone_number.h"

#include <algorithm>

namespace tavrin {

namespace {

bool isAsciiDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

PhoneEntry StoredPhoneNumber::parse(const QString &stored, const QList<PhoneCountry> &countries)
{
    QStringView digits(stored);
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (!isAsciiDigits(digits))
        return {};
    // The longest matching dial code wins whatever the table's order: with codes 1 and 1242,
    // "+12425550123" splits into 1242 and 5550123. The strict comparison below keeps the earlier
    // entry on a tie.
    const PhoneCountry *best = nullptr;
    for (const PhoneCountry &country : countries) {
        if (country.dialCode.isEmpty() || !digits.startsWith(country.dialCode))
            continue;
        if (!best || country.dialCode.size() > best->dialCode.size())
            best = &country;
    }
    if (!best)
        return {};
    return {best->isoCode, best->dialCode, digits.mid(best->dialCode.size()).toString()};
}

QString StoredPhoneNumber::international(const PhoneEntry &phone)
{
    return international(phone.countryCode + phone.number);
}

QString StoredPhoneNumber::international(const QString &stored)
{
    if (stored.isEmpty() || stored.startsWith(u'+'))
        return stored;
    return QLatin1Char('+') + stored;
}

} // namespace tavrin
