#include "app/modules/account/otp/controllers/otp_logic.h"

#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/async/quiet_task.h"

namespace tavrin {

namespace {

// A send whose failure the HTTP layer has shown already; the state is kept
// alive by the task, not by the view that started it.
QCoro::Task<void> resendQuietly(std::shared_ptr<OtpState> state)
{
    co_await awaitQuietly(state->resend(), QStringLiteral("One-time code send"));
}

} // namespace

OtpLogic::OtpLogic(std::shared_ptr<OtpState> state, std::shared_ptr<AccountFlowNavigation> navigation)
    : state_(std::move(state)), navigation_(std::move(navigation))
{
}

OtpLogic::~OtpLogic() = default;

void OtpLogic::start()
{
    startDetached(resendQuietly(state_), QStringLiteral("One-time code send"));
}

void OtpLogic::close()
{
    closed_ = true;
    errorEvents_.close();
    changed_.close();
}

void OtpLogic::checkComplete(const QString &text)
{
    if (text.size() >= codeLength) {
        code_ = text;
        isComplete_ = true;
    } else {
        isComplete_ = false;
    }
    changed_.notify();
}

QCoro::Task<void> OtpLogic::submit()
{
    if (!formKey_.validate())
        co_return;
    const auto self = shared_from_this();
    const auto state = state_;
    bool passed = false;
    try {
        passed = co_await state->verifyCode(code_);
    } catch (...) {
        // Closed with the view, the lists tell nobody.
        errorEvents_.notify();
        changed_.notify();
        throw;
    }
    if (passed && !self->closed_) {
        if (state->onSuccess)
            state->onSuccess();
        else
            navigation_->back(true);
    }
    changed_.notify();
}

void OtpLogic::resend()
{
    startDetached(resendQuietly(state_), QStringLiteral("One-time code resend"));
}

} // namespace tavrin
