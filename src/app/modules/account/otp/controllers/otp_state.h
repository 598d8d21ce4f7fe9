#pragma once

#include "app/modules/account/otp/controllers/otp_purpose.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/widgets/other/rules/login_type.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tavrin {

class ApiProvider;

// One flow's one-time code: why it is wanted, where it goes, the token the
// server gave for it and the resend countdown. Each flow (sign-up, password
// reset, a change of the bound account, account deletion) makes its own
// and hands it to the code view; no flow reads another's.
class OtpState : public Lifecycle {
public:
    static constexpr int countdownSeconds = 60;

    explicit OtpState(std::shared_ptr<const ApiProvider> api);
    ~OtpState() override;

    OtpPurpose purpose = OtpPurpose::registration;
    LoginType type = LoginType::email;
    QString email;
    // "+", the country calling code and the national number.
    QString mobile;
    // Carried by the sign-up to its last request; empty for the others.
    QString password;
    // The token of a successful check; under deferVerify the entered code.
    QString token;
    // The code is not checked here: the caller's own request carries it.
    bool deferVerify = false;
    // Runs after a successful check instead of closing the code view.
    std::function<void()> onSuccess;

    // The account every request names: the e-mail address or the number.
    QString value() const { return type == LoginType::email ? email : mobile; }

    const Observable<int> &countdown() const noexcept { return countdown_; }
    const Observable<bool> &isCounting() const noexcept { return isCounting_; }
    const Observable<bool> &isVerifying() const noexcept { return isVerifying_; }

    // Sends a code for the purpose; a failed send stops the countdown and
    // passes the error on (the HTTP layer has told the user).
    QCoro::Task<void> sendCode();
    // True when the flow may go on; false when a check is already running.
    QCoro::Task<bool> verifyCode(QString code);
    // Starts the countdown and sends, unless a countdown runs.
    QCoro::Task<void> resend();
    void startTimer();
    void resetTimer();

protected:
    void onClose() override;

private:
    void tick();

    std::shared_ptr<const ApiProvider> api_;
    Observable<int> countdown_{countdownSeconds};
    Observable<bool> isCounting_{false};
    Observable<bool> isVerifying_{false};
    Timer ticker_;
    // Lets an answer that arrives after the state has gone touch nothing.
    AliveToken alive_;
};

} // namespace tavrin
