#pragma once

#include "app/modules/account/flow/views/account_page.h"
#include "app/utils/reactive/subscription.h"


#include <memory>
#include <vector>

class QCheckBox;
class QLabel;

namespace tavrin {

class AccountInput;
class AccountSubmitButton;
class LoginTypeSwitchWidget;
class PasswordInput;
class ProgressRing;
class SignupLogic;
class TitleBarWidget;

// The sign-up form, shown in the sign-in page's flow dialog: the account
// kind switch, the account, the password and its confirmation (shown in
// clear at first), the terms box with its two links and the register
// button, with a busy layer over the page while the registration runs.
class SignupPage : public AccountPage {
    Q_OBJECT

public:
    static constexpr int segmentWidth = 82;
    static constexpr int registerHeight = 52;

    explicit SignupPage(QWidget *parent = nullptr);
    ~SignupPage() override;

    SignupLogic &logic() const { return *logic_; }
    AccountInput *accountInput() const { return account_; }
    PasswordInput *passwordInput() const { return password_; }
    PasswordInput *confirmInput() const { return confirm_; }
    QCheckBox *termsBox() const { return terms_; }
    QLabel *termsText() const { return termsText_; }
    QLabel *termsError() const { return termsError_; }
    AccountSubmitButton *registerButton() const { return register_; }
    QWidget *busyOverlay() const { return overlay_; }
    LoginTypeSwitchWidget *typeSwitch() const { return switch_; }

    // What the two terms links do.
    void openLink(const QString &link);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTitle();
    void attachForm();
    bool validateTerms();
    void refreshFromLogic();
    void retranslate() override;
    // The terms line with its links in the scheme's primary colour.
    void refreshTerms();
    void applyTheme() override;

    std::shared_ptr<SignupLogic> logic_;
    QWidget *column_;
    TitleBarWidget *title_ = nullptr;
    LoginTypeSwitchWidget *switch_ = nullptr;
    AccountInput *account_;
    PasswordInput *password_;
    PasswordInput *confirm_;
    QCheckBox *terms_;
    QLabel *termsText_;
    QLabel *termsError_;
    AccountSubmitButton *register_;
    QWidget *overlay_;
    ProgressRing *overlaySpinner_;
    bool termsValidated_ = false;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
