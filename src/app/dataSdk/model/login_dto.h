#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The sign-in body: the e-mail address or mobile number, the password (a
// secret: never logged), the optional captcha, the grant type and the
// account type.
struct LoginDTO {
    QString username;
    QString password;
    std::optional<QString> captchaId;
    std::optional<QString> captchaCode;
    QString grantType = QStringLiteral("password");
    qint64 type = 0;

    // {"username", "password", "captchaId", "captchaCode", "grant_type", "type"}
    JsonObject toJson() const;
};

} // namespace tavrin
