#pragma once

#include "app/modules/account/login/views/login_themed_frame.h"
#include "app/utils/reactive/subscription.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

class AccountInput;
class FinancialText;
class LoginGlyph;
class LoginLogic;
class LoginSubmitButton;
class LoginTypeSwitchWidget;
class PasswordInput;

// The sign-in side of the page: a header card, the title with the type
// switch, three status chips, the form (account field, password field,
// forgotten-password link, sign-in button, sign-up link) and the footer.
// It follows the controller's observable fields and writes its text
// fields back to it.
class LoginAuthPane : public LoginThemedFrame {
    Q_OBJECT

public:
    // The build number shown in the footer.
    static constexpr int buildNumber = 64;

    // researchEntry makes the offline research entry (none: the pane has none).
    LoginAuthPane(std::shared_ptr<LoginLogic> logic, bool compact, QWidget *parent = nullptr,
                  const std::function<QWidget *(QWidget *parent)> &researchEntry = {});
    ~LoginAuthPane() override;

    AccountInput *accountInput() const { return account_; }
    PasswordInput *passwordInput() const { return password_; }
    LoginTypeSwitchWidget *typeSwitch() const { return switch_; }
    LoginSubmitButton *submitButton() const { return submit_; }
    QPushButton *forgetPasswordButton() const { return forget_; }
    QPushButton *createAccountButton() const { return create_; }
    QLabel *footer() const { return footer_; }

protected:
    void applyTheme() override;

private:
    QWidget *buildHeaderCard();
    QWidget *buildTitleRow();
    QWidget *buildChips();
    QWidget *buildForm();
    void rebuildAccountInput();
    void attachForm();

    std::shared_ptr<LoginLogic> logic_;
    bool compact_;
    QVBoxLayout *formColumn_ = nullptr;
    AccountInput *account_ = nullptr;
    PasswordInput *password_ = nullptr;
    LoginTypeSwitchWidget *switch_ = nullptr;
    LoginSubmitButton *submit_ = nullptr;
    QPushButton *forget_ = nullptr;
    QPushButton *create_ = nullptr;
    QLabel *title_ = nullptr;
    QLabel *createTip_ = nullptr;
    QLabel *footer_ = nullptr;
    QFrame *headerCard_ = nullptr;
    QFrame *lockBadge_ = nullptr;
    LoginGlyph *lock_ = nullptr;
    FinancialText *headerTitle_ = nullptr;
    FinancialText *headerLine_ = nullptr;
    FinancialText *subtitle_ = nullptr;
    QFrame *switchFrame_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
