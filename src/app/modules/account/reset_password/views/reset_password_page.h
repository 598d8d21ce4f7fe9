#pragma once

#include "app/modules/account/flow/views/account_page.h"
#include "app/utils/reactive/subscription.h"


#include <memory>
#include <vector>

class QLabel;

namespace tavrin {

class AccountSubmitButton;
class OtpState;
class PasswordInput;
class ResetPasswordLogic;

// The page that sets the new password after a checked code or a confirmed
// security answer: the password and its confirmation (shown or hidden
// together) and the reset button.
class ResetPasswordPage : public AccountPage {
    Q_OBJECT

public:
    static constexpr int buttonHeight = 50;

    explicit ResetPasswordPage(std::shared_ptr<OtpState> state, QWidget *parent = nullptr);
    ~ResetPasswordPage() override;

    ResetPasswordLogic &logic() const { return *logic_; }
    PasswordInput *passwordInput() const { return password_; }
    PasswordInput *confirmInput() const { return confirm_; }
    AccountSubmitButton *resetButton() const { return reset_; }

private:
    void press();
    void retranslate() override;
    void applyTheme() override;

    std::shared_ptr<OtpState> state_;
    std::shared_ptr<ResetPasswordLogic> logic_;
    QLabel *title_;
    QLabel *tips_;
    PasswordInput *password_;
    PasswordInput *confirm_;
    AccountSubmitButton *reset_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
