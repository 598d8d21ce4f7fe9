#pragma once

#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/listener_list.h"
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

// The sign-up form's controller: the account kind, the password fields'
// visibility and the terms box; it has a registration code sent, lets the
// user enter it in the code sheet and registers with the checked code's
// token. Registering does not sign in.
class SignupLogic : public Lifecycle, public std::enable_shared_from_this<SignupLogic> {
public:
    // The tag of this flow's one-time-code state in the container.
    static QString otpStateTag() { return QStringLiteral("SignupLogic"); }

    SignupLogic(std::shared_ptr<const ApiProvider> api, std::shared_ptr<AccountFlowNavigation> navigation);
    ~SignupLogic() override;

    const Observable<LoginType> &loginType() const noexcept { return loginType_; }
    const Observable<QList<bool>> &typeSelection() const noexcept { return typeSelection_; }
    const Observable<QString> &countryCode() const noexcept { return countryCode_; }
    const Observable<bool> &hidePassword() const noexcept { return hidePassword_; }
    const Observable<bool> &agreed() const noexcept { return agreed_; }
    const Observable<bool> &isSending() const noexcept { return isSending_; }
    bool isRegistering() const noexcept { return isRegistering_; }
    // Announced by changeSelect, toggleShowPwd and the registration.
    const ListenerList<> &changed() const noexcept { return changed_; }
    FormKey &formKey() noexcept { return formKey_; }
    // Set once, when the controller starts.
    const std::shared_ptr<OtpState> &state() const noexcept { return state_; }

    void changeSelect(int index);
    void toggleShowPwd();
    void setAgreed(std::optional<bool> value);
    void onMobileInputCountryChanged(const PhoneCountry &country);
    void onSaveEmailInput(const std::optional<QString> &text);
    void onSaveMobileInput(const std::optional<PhoneEntry> &phone);
    void onSavePassword(const std::optional<QString> &text);

    // The register button. A failed code request or registration passes
    // its error on after the HTTP layer has shown it.
    QCoro::Task<void> submit();
    // A terms link: the in-app web page on the address, until the user
    // leaves it.
    QCoro::Task<void> openTerms(QString address);

protected:
    void onInit() override;

private:
    QCoro::Task<void> doRegister();

    std::shared_ptr<const ApiProvider> api_;
    std::shared_ptr<AccountFlowNavigation> navigation_;
    LoginTypeChoice choice_;
    Observable<LoginType> loginType_{LoginType::email};
    Observable<QList<bool>> typeSelection_{QList<bool>{true, false}};
    Observable<QString> countryCode_{QStringLiteral("JP")};
    Observable<bool> hidePassword_{false};
    Observable<bool> agreed_{false};
    FormKey formKey_;
    bool isRegistering_ = false;
    Observable<bool> isSending_{false};
    std::shared_ptr<OtpState> state_;
    ListenerList<> changed_;
};

} // namespace tavrin
