/*
 * Sends and checks a one-time code through the shared API provider and runs the one-second resend
 * countdown. resend() starts the countdown and then sends; a failed send ends it early. The
 * request coroutines copy the account, the provider and an alive watch before they wait, and
 * afterwards touch members only while that watch holds.
 */
#include "app/modules/account/otp/controllers/otp_state.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/models/account/user_account_dto.h"
#include "app/dataSdk/models/account/verify_code_dto.h"
#include "app/utils/clock/clock.h"

#include <chrono>

namespace tavrin {

OtpState::OtpState(std::shared_ptr<const ApiProvider> api) : api_(std::move(api)) {}

OtpState::~OtpState() = default;

QCoro::Task<void> OtpState::sendCode()
{
    const AliveToken::Watch alive = alive_.watch();
    const UserAccountDTO account{value(), accountType(type)};
    const auto api = api_;
    try {
        switch (purpose) {
        case OtpPurpose::registration:
            co_await api->authSendRegisterCode(account);
            break;
        case OtpPurpose::accountChange:
            co_await api->settingSendChangeNewAccountCode(account);
            break;
        case OtpPurpose::passwordReset:
        case OtpPurpose::deleteAccount:
            co_await api->authSendCaptcha(account);
            break;
        }
    } catch (...) {
        // No code went out, so the countdown ends here and the user can ask again without waiting
        // for it.
        if (!alive.expired())
            resetTimer();
        throw;
    }
}

QCoro::Task<bool> OtpState::verifyCode(QString code)
{
    if (deferVerify) {
        token = std::move(code);
        co_return true;
    }
    if (isVerifying_())
        co_return false;
    isVerifying_ = true;
    const AliveToken::Watch alive = alive_.watch();
    const VerifyCodeDTO request{value(), accountType(type), std::move(code)};
    const auto api = api_;
    QString received;
    try {
        if (purpose == OtpPurpose::passwordReset || purpose == OtpPurpose::deleteAccount) {
            auto answer = co_await api->authValidCaptcha(request);
            received = std::move(answer.data.token);
        } else {
            auto answer = co_await api->authVerifyRegisterCode(request);
            received = std::move(answer.data.token);
        }
    } catch (...) {
        // Cleared on failure too; otherwise each later check would stop at the guard above and
        // return false.
        if (!alive.expired())
            isVerifying_ = false;
        throw;
    }
    if (alive.expired())
        co_return false;
    // The token is stored before isVerifying_ turns false, so a listener on that change already
    // finds it.
    token = std::move(received);
    isVerifying_ = false;
    co_return true;
}

QCoro::Task<void> OtpState::resend()
{
    if (isCounting_())
        co_return;
    // Counting starts before the request, so a second call while the send is under way stops at
    // the check above.
    startTimer();
    co_await sendCode();
}

void OtpState::startTimer()
{
    if (isCounting_())
        return;
    isCounting_ = true;
    ticker_.cancel();
    ticker_ = Clock::current().repeating(std::chrono::seconds(1), [this] { tick(); });
}

void OtpState::tick()
{
    // From 60, 59 ticks bring the value down to 1; the 60th puts it back to 60 and ends the count,
    // so 0 is never shown.
    if (countdown_() > 1) {
        countdown_ = countdown_() - 1;
        return;
    }
    countdown_ = countdownSeconds;
    isCounting_ = false;
    ticker_.cancel();
}

void OtpState::resetTimer()
{
    ticker_.cancel();
    countdown_ = countdownSeconds;
    isCounting_ = false;
}

void OtpState::onClose()
{
    ticker_.cancel();
}

} // namespace tavrin
