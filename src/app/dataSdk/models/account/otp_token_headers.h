#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The extra request headers of the sign-up and password-reset submissions:
// the one-time-code token of the preceding code check. Sent as headers,
// not as a body.
struct OtpTokenHeaders {
    std::optional<QString> otpToken{}; // written as "otp-token", a header name

    JsonObject toJson() const;
};

struct AuthRegisterSubmitHeaders : OtpTokenHeaders {};
struct AuthResetPasswordHeaders : OtpTokenHeaders {};

} // namespace tavrin
