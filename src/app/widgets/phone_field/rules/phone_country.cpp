/*
 * Finds a country by its case-sensitive ISO code. The result refers into the given list, which
 * must outlive that reference.
 */
#include "app/widgets/phone_field/rules/phone_country.h"

#include <algorithm>

namespace tavrin {

const PhoneCountry &PhoneCountry::initial(const QList<PhoneCountry> &countries, const QString &isoCode)
{
    const auto found = std::find_if(countries.begin(), countries.end(),
                                    [&](const PhoneCountry &country) { return country.isoCode == isoCode; });
    return found != countries.end() ? *found : countries.front();
}

} // namespace tavrin
