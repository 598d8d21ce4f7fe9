#include "app/modules/account/reset_password/controllers/reset_password_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/models/account/otp_token_headers.h"
#include "app/dataSdk/models/account/password_forget_dto.h"
#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/otp/controllers/otp_state.h"

namespace tavrin {

ResetPasswordLogic::ResetPasswordLogic(std::shared_ptr<const ApiProvider> api,
                                       std::shared_ptr<AccountFlowNavigation> navigation)
    : api_(std::move(api)), navigation_(std::move(navigation))
{
}

ResetPasswordLogic::~ResetPasswordLogic() = default;

void ResetPasswordLogic::onShowPassword() { showPassword_ = !showPassword_(); }

QCoro::Task<void> ResetPasswordLogic::onResetPwd(QString password, QString confirmation,
                                                 std::shared_ptr<OtpState> state)
{
    if (isLoading_())
        co_return;
    const auto self = shared_from_this();
    isLoading_ = true;
    const PasswordForgetDTO body{std::move(password), std::move(confirmation)};
    AuthResetPasswordHeaders headers;
    headers.otpToken = state->token;
    const auto api = api_;
    try {
        co_await api->authResetPassword(body, headers);
    } catch (...) {
        isLoading_ = false;
        throw;
    }
    isLoading_ = false;
    if (self->isClosed())
        co_return;
    navigation_->back();
    navigation_->showSuccessSnack(QStringLiteral("Success"));
}

} // namespace tavrin
