#pragma once

#include "app/widgets/phone_field/rules/phone_country.h"

namespace tavrin {

// What the phone field's validation says of its text.
enum class PhoneNumberVerdict {
    required, // missing or not numeric
    length,   // numeric, but too short or too long for the country
    valid,
};

class PhoneNumberCheck {
public:
    // Not empty, and a whole decimal number (ASCII digits) once every "+"
    // is removed.
    static bool isNumeric(const QString &text);
    static PhoneNumberVerdict verdict(const QString &text, const PhoneCountry &country);

    PhoneNumberCheck() = delete;
};

} // namespace tavrin
