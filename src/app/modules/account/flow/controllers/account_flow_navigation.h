#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tavrin {

class OtpState;
struct QuestionState;

// How the account flows (sign-up, one-time codes, password recovery) move
// the user, seen from their widget-free controllers: the widget side
// implements it over the window, its dialogs and the route navigator.
class AccountFlowNavigation {
public:
    virtual ~AccountFlowNavigation() = default;

    // Goes back one step: closes the top-most dialog or sheet when one is
    // open (accepting it when `accepted`), else the top page.
    virtual void back(bool accepted = false) = 0;
    // Shows the one-time-code view for the state in a bottom sheet; true
    // only after a successful check.
    virtual QCoro::Task<bool> showOtpSheet(std::shared_ptr<OtpState> state) = 0;
    // Opens the page that sets a new password with the state's token.
    virtual void pushResetPassword(std::shared_ptr<OtpState> state) = 0;
    // Opens the security-question page for the account.
    virtual void pushQuestionOtp(QuestionState account) = 0;
    // Opens the in-app web page on the address and completes when the user
    // has left it.
    virtual QCoro::Task<void> openWebPage(QString address) = 0;
    // The success snack bar at the bottom of the window for 3 s; the text
    // is a translation key.
    virtual void showSuccessSnack(QString textKey) = 0;
};

} // namespace tavrin
