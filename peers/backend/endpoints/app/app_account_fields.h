#pragma once

#include "backend/demo/one_time_codes.h"

#include <QString>

namespace tavrin {

class RequestFields;

// Reads of the account fields that the auth and setting operations share.
class AppAccountFields {
public:
    // {"account", "type"}: the e-mail address (type 0) or mobile number
    // (type 1), for the purpose given.
    static OneTimeGrant account(const RequestFields &body, OneTimePurpose purpose);
    // A new password under key and its "confirmPassword", which must agree
    // and not be blank.
    static QString newPassword(const RequestFields &body, QStringView key);
};

} // namespace tavrin
