#pragma once

#include "app/dataSdk/model/login_dto.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/validation/form_key.h"
#include "app/widgets/other/rules/login_type.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace tavrin {

class DependencyContainer;
class LoginFlowDialogs;

// The sign-in page's controller: the form's state, the password sign-in
// and the two flows that start from the page. A sign-in stores the tokens
// and the user record, installs the account's quant host, announces the
// signed-in account and leads to "/home"; a failure before the account is
// announced takes back what it stored, unless a newer sign-in has stored
// its own token meanwhile.
class LoginLogic : public Lifecycle {
public:
    // The services are looked up in the container when a sign-in needs
    // them (the wallet only exists once the account is announced).
    explicit LoginLogic(DependencyContainer &container);
    ~LoginLogic() override;

    const Observable<LoginType> &loginType() const noexcept { return loginType_; }
    const QList<LoginType> &loginTypes() const noexcept { return loginTypes_; }
    const Observable<QList<bool>> &typeSelection() const noexcept { return typeSelection_; }
    const Observable<bool> &showPassword() const noexcept { return showPassword_; }
    // ISO code of the country the phone field starts with.
    const Observable<QString> &countryCode() const noexcept { return countryCode_; }
    FormKey &formKey() noexcept { return formKey_; }
    const Observable<bool> &isLoading() const noexcept { return isLoading_; }

    // The fields as last changed; a change of type clears none of them.
    const QString &email() const noexcept { return email_; }
    // "+", the calling code and the national number, with no separator.
    const QString &mobile() const noexcept { return mobile_; }
    const QString &password() const noexcept { return password_; }
    void setEmail(QString email) { email_ = std::move(email); }
    void setMobile(QString mobile) { mobile_ = std::move(mobile); }
    void setPassword(QString password) { password_ = std::move(password); }

    // Selects the type at the index; an index without a type is ignored.
    void changeSelect(int index);
    void onShowPassword();
    void mobileCountryChange(const QString &isoCode);
    // The local clock's year, as decimal digits.
    QString getYear() const;

    // The sign-in of the button. Failures reach the caller after the HTTP
    // layer has told the user; a press while one runs does nothing.
    QCoro::Task<void> doLogin();
    // The body the sign-in sends for the form as it stands.
    LoginDTO loginBody() const;

    // The page hands in its dialogs while it is shown.
    void setFlowDialogs(std::weak_ptr<LoginFlowDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    void onTapSignup();
    void onTapForgetPwd();

private:
    DependencyContainer &container_;
    Observable<LoginType> loginType_{LoginType::email};
    const QList<LoginType> loginTypes_ = tavrin::loginTypes();
    Observable<QList<bool>> typeSelection_{{true, false}};
    Observable<bool> showPassword_{false};
    Observable<QString> countryCode_{QStringLiteral("JP")};
    FormKey formKey_;
    Observable<bool> isLoading_{false};
    QString email_;
    QString mobile_;
    QString password_;
    std::weak_ptr<LoginFlowDialogs> dialogs_;
    // A sign-in outlives a closed route: it checks this after every wait.
    AliveToken alive_;
};

} // namespace tavrin
