#pragma once

#include "app/widgets/phone_field/rules/phone_country.h"

namespace tavrin {

// A number as the phone field reports it: the country's ISO code, "+" and
// its calling code, and the text exactly as typed.
struct PhoneEntry {
    QString isoCode;
    QString countryCode;
    QString number;

    static PhoneEntry of(const PhoneCountry &country, const QString &number)
    {
        return {country.isoCode, QLatin1Char('+') + country.dialCode, number};
    }

    friend bool operator==(const PhoneEntry &, const PhoneEntry &) = default;
};

} // namespace tavrin
