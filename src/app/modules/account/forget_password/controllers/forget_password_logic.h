#pragma once

#include "app/modules/account/forget_password/controllers/question_state.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/validation/form_key.h"
#include "app/widgets/other/rules/login_type_choice.h"
#include "app/widgets/phone_field/rules/phone_entry.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class AccountFlowNavigation;
class ApiProvider;
class OtpState;

// The forgotten-password page's controller: takes the account, has a reset
// code sent and checked in the code sheet and then opens the reset page
// with the checked state; in question mode it hands the account to the
// security-question page.
class ForgetPasswordLogic : public Lifecycle, public std::enable_shared_from_this<ForgetPasswordLogic> {
public:
    static QString otpStateTag() { return QStringLiteral("ForgetPasswordLogic"); }

    ForgetPasswordLogic(std::shared_ptr<const ApiProvider> api, std::shared_ptr<AccountFlowNavigation> navigation);
    ~ForgetPasswordLogic() override;

    FormKey &formKey() noexcept { return formKey_; }
    const Observable<QString> &countryCode() const noexcept { return countryCode_; }
    const Observable<LoginType> &selectedType() const noexcept { return selectedType_; }
    const Observable<QList<bool>> &typeSelection() const noexcept { return typeSelection_; }
    const QuestionState &questionState() const noexcept { return questionState_; }
    const std::shared_ptr<OtpState> &state() const noexcept { return state_; }

    void onSaveEmail(const std::optional<QString> &text);
    void onSaveMobile(const std::optional<PhoneEntry> &phone);
    void mobileCountryChange(const PhoneCountry &country);
    void onSaveEmailQuestionState(const std::optional<QString> &text);
    void onSaveMobileQuestionState(const std::optional<PhoneEntry> &phone);
    void changeSelect(int index);

    // The code form's button: closes the hosting dialog, opens the code
    // sheet and, after a successful check, the reset page. It runs on
    // after the page has gone with its dialog.
    QCoro::Task<void> onTapCodeVerity(LoginType loginType);
    // The question form's button.
    void onTapQuestionValidator();

protected:
    void onInit() override;

private:
    std::shared_ptr<const ApiProvider> api_;
    std::shared_ptr<AccountFlowNavigation> navigation_;
    FormKey formKey_;
    Observable<QString> countryCode_{QStringLiteral("JP")};
    LoginTypeChoice choice_;
    Observable<LoginType> selectedType_{LoginType::email};
    Observable<QList<bool>> typeSelection_{QList<bool>{true, false}};
    QuestionState questionState_;
    std::shared_ptr<OtpState> state_;
};

} // namespace tavrin
