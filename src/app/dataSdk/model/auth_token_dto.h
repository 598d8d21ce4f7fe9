#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The token set of the authorisation server. The tokens are secrets:
// never logged, shown or written in the clear.
struct AuthTokenDTO {
    QString accessToken;
    QString refreshToken;
    QString tokenType;
    qint64 expiresIn = 0; // lifetime of the access token in seconds

    // All four keys are required; "expires_in" must be a number.
    static AuthTokenDTO fromJson(const JsonObject &json);
    // {"access_token", "refresh_token", "token_type", "expires_in"}
    JsonObject toJson() const;
};

} // namespace tavrin
