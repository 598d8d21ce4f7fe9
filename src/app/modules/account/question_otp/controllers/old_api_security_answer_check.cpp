#include "app/modules/account/question_otp/controllers/old_api_security_answer_check.h"

#include "app/data/providers/api_provider_old.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

QCoro::Task<QString> OldApiSecurityAnswerCheck::check(LoginType type, QString account, QString answer)
{
    const auto api = api_;
    const auto answerEnvelope = co_await api->checkPasswordQuestionAnswer(static_cast<qint64>(accountType(type)),
                                                                          std::move(account), std::move(answer));
    if (!answerEnvelope.success || answerEnvelope.data.isEmpty())
        throw StateError(answerEnvelope.message.isEmpty() ? QStringLiteral("The answer was not confirmed")
                                                          : answerEnvelope.message);
    co_return answerEnvelope.data;
}

} // namespace tavrin
