#include "app/modules/account/question_otp/controllers/question_otp_logic.h"

#include "app/data/providers/api_provider_old.h"
#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/account/question_otp/controllers/security_answer_check.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/log/log.h"

#include <exception>

namespace tavrin {

namespace {

QCoro::Task<ApiBaseResponseModelOld<QString>> lookUp(std::shared_ptr<ApiProviderOld> api, QuestionState state)
{
    if (state.type == LoginType::mobile)
        co_return co_await api->getQuestionByMobile(state.phone);
    co_return co_await api->getQuestionByEmail(state.email);
}

} // namespace

QuestionOtpLogic::QuestionOtpLogic(QuestionState state, Services services)
    : state_(std::move(state)), services_(std::move(services))
{
}

QuestionOtpLogic::~QuestionOtpLogic() = default;

void QuestionOtpLogic::onInit() { startDetached(getQuestion(), QStringLiteral("Security question lookup")); }

QCoro::Task<void> QuestionOtpLogic::getQuestion()
{
    const auto self = shared_from_this();
    std::optional<QString> loaded;
    try {
        const ApiBaseResponseModelOld<QString> answer = co_await lookUp(services_.oldApi, state_);
        if (answer.success)
            loaded = answer.data;
    } catch (const std::exception &error) {
        Log::d(QStringLiteral("Security question lookup failed: ") + QString::fromUtf8(error.what()));
    }
    if (loaded && !self->isClosed())
        question_ = *loaded;
}

QCoro::Task<void> QuestionOtpLogic::verify(QString answer)
{
    if (!formKey_.validate() || isChecking_)
        co_return;
    if (!services_.answerCheck) {
        Log::w(QStringLiteral("Security answer: no check is available; the answer is refused"));
        co_return;
    }
    const auto self = shared_from_this();
    const auto check = services_.answerCheck;
    isChecking_ = true;
    QString token;
    try {
        token = co_await check->check(state_.type, state_.account(), std::move(answer));
    } catch (const std::exception &error) {
        Log::d(QStringLiteral("Security answer refused: ") + QString::fromUtf8(error.what()));
    }
    isChecking_ = false;
    if (token.isEmpty() || self->isClosed())
        co_return;
    auto reset = std::make_shared<OtpState>(services_.api);
    reset->token = token;
    services_.navigation->back();
    services_.navigation->pushResetPassword(std::move(reset));
}

} // namespace tavrin
