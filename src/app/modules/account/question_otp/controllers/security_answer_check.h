#pragma once

#include "app/widgets/other/rules/login_type.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// Confirms the answer to an account's security question with the server.
// Completes with the one-time token that authorises the password reset;
// a refused answer, or an answer without a token, throws.
class SecurityAnswerCheck {
public:
    virtual ~SecurityAnswerCheck() = default;
    virtual QCoro::Task<QString> check(LoginType type, QString account, QString answer) = 0;
};

} // namespace tavrin
