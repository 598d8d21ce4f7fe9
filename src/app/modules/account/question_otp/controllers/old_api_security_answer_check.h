#pragma once

#include "app/modules/account/question_otp/controllers/security_answer_check.h"

#include <memory>

namespace tavrin {

class ApiProviderOld;

// The answer check of the account API that also serves the security
// questions: a refusal (success false) or an empty token is a failure.
class OldApiSecurityAnswerCheck : public SecurityAnswerCheck {
public:
    explicit OldApiSecurityAnswerCheck(std::shared_ptr<ApiProviderOld> api) : api_(std::move(api)) {}

    QCoro::Task<QString> check(LoginType type, QString account, QString answer) override;

private:
    std::shared_ptr<ApiProviderOld> api_;
};

} // namespace tavrin
