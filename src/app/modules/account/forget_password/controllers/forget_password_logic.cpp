#include "app/modules/account/forget_password/controllers/forget_password_logic.h"

#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

namespace {

QString fullNumber(const std::optional<PhoneEntry> &phone)
{
    return phone ? phone->countryCode + phone->number : QString();
}

} // namespace

ForgetPasswordLogic::ForgetPasswordLogic(std::shared_ptr<const ApiProvider> api,
                                         std::shared_ptr<AccountFlowNavigation> navigation)
    : api_(std::move(api)), navigation_(std::move(navigation))
{
}

ForgetPasswordLogic::~ForgetPasswordLogic() = default;

void ForgetPasswordLogic::onInit()
{
    if (state_)
        return;
    state_ = std::make_shared<OtpState>(api_);
    DependencyContainer::instance().put<OtpState>(state_, {.tag = otpStateTag()});
}

void ForgetPasswordLogic::onSaveEmail(const std::optional<QString> &text) { state_->email = text.value_or(QString()); }

void ForgetPasswordLogic::onSaveMobile(const std::optional<PhoneEntry> &phone) { state_->mobile = fullNumber(phone); }

void ForgetPasswordLogic::mobileCountryChange(const PhoneCountry &country) { countryCode_ = country.isoCode; }

void ForgetPasswordLogic::onSaveEmailQuestionState(const std::optional<QString> &text)
{
    questionState_.email = text.value_or(QString());
}

void ForgetPasswordLogic::onSaveMobileQuestionState(const std::optional<PhoneEntry> &phone)
{
    questionState_.phone = fullNumber(phone);
}

void ForgetPasswordLogic::changeSelect(int index)
{
    if (index < 0 || index >= choice_.types().size())
        return;
    choice_.press(index);
    selectedType_ = choice_.selected();
    typeSelection_ = choice_.flags();
}

QCoro::Task<void> ForgetPasswordLogic::onTapCodeVerity(LoginType loginType)
{
    if (!formKey_.validate())
        co_return;
    formKey_.save();
    // The page and its dialog go with the first step back; the flow goes
    // on from here, holding what it needs.
    const auto self = shared_from_this();
    const auto state = state_;
    const auto navigation = navigation_;
    state->type = loginType;
    state->purpose = OtpPurpose::passwordReset;
    navigation->back();
    const bool checked = co_await navigation->showOtpSheet(state);
    if (!checked || self->isClosed())
        co_return;
    navigation->back();
    navigation->pushResetPassword(state);
}

void ForgetPasswordLogic::onTapQuestionValidator()
{
    if (!formKey_.validate())
        return;
    formKey_.save();
    questionState_.type = selectedType_();
    navigation_->back();
    navigation_->pushQuestionOtp(questionState_);
}

} // namespace tavrin
