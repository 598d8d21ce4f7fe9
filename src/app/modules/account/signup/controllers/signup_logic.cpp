#include "app/modules/account/signup/controllers/signup_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/models/account/otp_token_headers.h"
#include "app/dataSdk/models/account/user_register_dto.h"
#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

SignupLogic::SignupLogic(std::shared_ptr<const ApiProvider> api, std::shared_ptr<AccountFlowNavigation> navigation)
    : api_(std::move(api)), navigation_(std::move(navigation))
{
}

SignupLogic::~SignupLogic() = default;

void SignupLogic::onInit()
{
    if (state_)
        return;
    state_ = std::make_shared<OtpState>(api_);
    DependencyContainer::instance().put<OtpState>(state_, {.tag = otpStateTag()});
}

void SignupLogic::changeSelect(int index)
{
    if (index < 0 || index >= choice_.types().size())
        return;
    choice_.press(index);
    loginType_ = choice_.selected();
    typeSelection_ = choice_.flags();
    changed_.notify();
}

void SignupLogic::toggleShowPwd()
{
    hidePassword_ = !hidePassword_();
    changed_.notify();
}

void SignupLogic::setAgreed(std::optional<bool> value) { agreed_ = value.value_or(false); }

void SignupLogic::onMobileInputCountryChanged(const PhoneCountry &country) { countryCode_ = country.isoCode; }

void SignupLogic::onSaveEmailInput(const std::optional<QString> &text) { state_->email = text.value_or(QString()); }

void SignupLogic::onSaveMobileInput(const std::optional<PhoneEntry> &phone)
{
    state_->mobile = phone ? phone->countryCode + phone->number : QString();
}

void SignupLogic::onSavePassword(const std::optional<QString> &text) { state_->password = text.value_or(QString()); }

QCoro::Task<void> SignupLogic::submit()
{
    if (!formKey_.validate() || isSending_())
        co_return;
    formKey_.save();
    const auto self = shared_from_this();
    const auto state = state_;
    const auto navigation = navigation_;
    state->type = loginType_();
    state->purpose = OtpPurpose::registration;
    isSending_ = true;
    bool checked = false;
    try {
        // One code per press: this send starts the countdown, so the sheet
        // that opens next finds it running and sends no second code.
        state->startTimer();
        co_await state->sendCode();
        checked = co_await navigation->showOtpSheet(state);
    } catch (...) {
        isSending_ = false;
        throw;
    }
    isSending_ = false;
    if (checked && !self->isClosed())
        co_await doRegister();
}

QCoro::Task<void> SignupLogic::openTerms(QString address)
{
    const auto navigation = navigation_;
    co_await navigation->openWebPage(std::move(address));
}

QCoro::Task<void> SignupLogic::doRegister()
{
    if (isRegistering_)
        co_return;
    const auto self = shared_from_this();
    isRegistering_ = true;
    changed_.notify();
    UserRegisterDTO body;
    body.email = state_->email;
    body.mobile = state_->mobile;
    body.type = accountType(state_->type);
    body.password = state_->password;
    body.confirmPassword = state_->password;
    AuthRegisterSubmitHeaders headers;
    headers.otpToken = state_->token;
    const auto api = api_;
    try {
        co_await api->authRegisterSubmit(body, headers);
    } catch (...) {
        isRegistering_ = false;
        changed_.notify();
        throw;
    }
    if (!self->isClosed()) {
        navigation_->back();
        navigation_->showSuccessSnack(QStringLiteral("successTip_register"));
    }
    isRegistering_ = false;
    changed_.notify();
}

} // namespace tavrin
