#pragma once

#include "app/widgets/phone_field/rules/phone_country.h"

namespace tavrin {

// The 243 countries of the phone field, one per flag, in the table's own
// order (English names, accents ignored). Generated data.
const QList<PhoneCountry> &phoneCountryTable();

} // namespace tavrin
