#pragma once

#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/other/rules/login_type.h"
#include "app/widgets/phone_field/rules/phone_entry.h"

namespace tavrin {

class IntlPhoneField;

// The account field of the sign-in, sign-up, password-reset and deletion
// forms: an e-mail field or the mobile-number field, by the login type. A
// new type replaces the field; the phone field then starts again from the
// owner's country and an empty number.
class AccountInput : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        LoginType loginType = LoginType::email;
        QString mobileIsoCode;
        QString emailLabel;
        QString mobileLabel;
        OutlinedTextField::Validator emailValidator;
        std::function<void(const PhoneCountry &)> onCountryChanged;
        std::function<void(const QString &)> onSavedEmail;
        std::function<void(const PhoneEntry &)> onSavedMobile;
        QString mobileLengthError;
        std::function<void(const QString &)> onChangedEmail;
        std::function<void(const PhoneEntry &)> onChangedMobile;
    };

    explicit AccountInput(Settings settings, QWidget *parent = nullptr);

    LoginType loginType() const { return settings_.loginType; }
    void setLoginType(LoginType type);
    // The field shown: one of the two, the other null.
    OutlinedTextField *emailField() const { return email_; }
    IntlPhoneField *phoneField() const { return phone_; }

    bool validate();
    void save();

private:
    void build();

    Settings settings_;
    OutlinedTextField *email_ = nullptr;
    IntlPhoneField *phone_ = nullptr;
};

} // namespace tavrin
