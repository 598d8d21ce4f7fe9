#pragma once

#include "app/widgets/phone_field/rules/phone_country.h"

namespace tavrin {

// The countries the account forms offer for a mobile number: the phone
// field's table in its order, where Taiwan's numbers have exactly 10
// digits (the leading 0 is typed).
const QList<PhoneCountry> &accountPhoneCountries();

} // namespace tavrin
