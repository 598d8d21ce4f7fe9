/*
 * Copies the phone field's table once, on the first call, and sets the digit range of its TW entry
 * in that copy, leaving the table itself as it was.
 */
#include "app/widgets/other/rules/account_phone_countries.h"

#include "app/widgets/phone_field/rules/phone_country_table.h"

namespace tavrin {

const QList<PhoneCountry> &accountPhoneCountries()
{
    static const QList<PhoneCountry> countries = [] {
        QList<PhoneCountry> list = phoneCountryTable();
        for (PhoneCountry &country : list) {
            if (country.isoCode == u"TW") {
                country.minDigits = 10;
                country.maxDigits = 10;
            }
        }
        return list;
    }();
    return countries;
}

} // namespace tavrin
