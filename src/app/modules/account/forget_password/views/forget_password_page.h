#pragma once

#include "app/modules/account/flow/views/account_page.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/other/rules/login_type.h"


#include <memory>
#include <vector>

class QVBoxLayout;

namespace tavrin {

class AccountInput;
class AccountSubmitButton;
class ForgetPasswordLogic;
class LoginTypeSwitchWidget;
class TitleBarWidget;

// The forgotten-password page: in code mode it takes the account of the
// given kind and leads to the code sheet; in question mode the user picks
// the kind and goes on to the security question. Embedded in the sign-in
// page's flow dialog it has no app bar and no side margins.
class ForgetPasswordPage : public AccountPage {
    Q_OBJECT

public:
    static constexpr int embeddedSegmentWidth = 82;

    ForgetPasswordPage(LoginType loginType, bool isQuestionMode, bool isEmbedded, QWidget *parent = nullptr);
    ~ForgetPasswordPage() override;

    ForgetPasswordLogic &logic() const { return *logic_; }
    AccountInput *accountInput() const { return account_; }
    AccountSubmitButton *button() const { return button_; }
    // Question mode only.
    LoginTypeSwitchWidget *typeSwitch() const { return switch_; }

private:
    void buildTitles(QVBoxLayout *column);
    void attachForm();
    LoginType shownType() const;
    void retranslate() override;

    std::shared_ptr<ForgetPasswordLogic> logic_;
    LoginType loginType_;
    bool isQuestionMode_;
    bool isEmbedded_;
    TitleBarWidget *title_ = nullptr;
    TitleBarWidget *kindTitle_ = nullptr;
    LoginTypeSwitchWidget *switch_ = nullptr;
    AccountInput *account_ = nullptr;
    AccountSubmitButton *button_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
