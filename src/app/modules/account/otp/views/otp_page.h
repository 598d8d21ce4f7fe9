#pragma once

#include "app/modules/account/flow/views/account_page.h"
#include "app/utils/reactive/subscription.h"


#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace tavrin {

class AccountFlowNavigation;
class AccountSubmitButton;
class OtpCodeCells;
class OtpLogic;
class OtpState;

// The one-time-code view: title, description, the account the code went
// to, the six code cells, the resend row with its countdown and the submit
// button, centred and at most 560 wide. It makes its own controller for
// the state, which sends the first code as the view opens unless the
// state's countdown still runs.
class OtpPage : public AccountPage {
    Q_OBJECT

public:
    static constexpr int maximumContentWidth = 560;
    static constexpr int submitHeight = 52;

    OtpPage(std::shared_ptr<OtpState> state, std::shared_ptr<AccountFlowNavigation> navigation,
            QWidget *parent = nullptr);
    ~OtpPage() override;

    OtpLogic &logic() const { return *logic_; }
    OtpCodeCells *cells() const { return cells_; }
    QPushButton *resendButton() const { return resend_; }
    AccountSubmitButton *submitButton() const { return submit_; }
    QLabel *accountLabel() const { return account_; }

private:
    void retranslate() override;
    void applyTheme() override;
    void refreshResend();
    void refreshSubmit();
    void startSubmit();
    bool validateCode();

    std::shared_ptr<OtpLogic> logic_;
    QLabel *title_;
    QLabel *description_;
    QLabel *accountKind_;
    QLabel *account_;
    OtpCodeCells *cells_;
    QLabel *tip_;
    QPushButton *resend_;
    AccountSubmitButton *submit_;
    bool validated_ = false;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
