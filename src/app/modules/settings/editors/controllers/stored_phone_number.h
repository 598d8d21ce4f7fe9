#pragma once

#include "app/widgets/phone_field/rules/phone_entry.h"

namespace tavrin {

// A bound phone number as the user record keeps it ("+", the dial code and
// the national digits, or the same without the "+"), split into the phone
// field's value: the country whose dial code is the longest prefix of the
// digits, that dial code without "+" and the rest as the national number.
class StoredPhoneNumber {
public:
    // All-empty for an empty text, for characters other than digits after
    // one leading "+", and for digits that start with no dial code of the
    // table; an earlier entry wins between dial codes of the same length.
    static PhoneEntry parse(const QString &stored, const QList<PhoneCountry> &countries);
    // The number as it is compared and sent: "+", the dial code (given
    // with or without its "+") and the national digits; empty for an
    // all-empty value.
    static QString international(const PhoneEntry &phone);
    // A stored number in the same form: "+" put in front when missing.
    static QString international(const QString &stored);

    StoredPhoneNumber() = delete;
};

} // namespace tavrin
