#include "app/quant/ziv/ziv_pending_call.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tavrin {

ZivPendingCall::ZivPendingCall() : state_(std::make_shared<State>()) {}

bool ZivPendingCall::isDone() const noexcept
{
    return state_->body.has_value() || state_->error;
}

void ZivPendingCall::complete(JsonObject body) const
{
    if (isDone())
        return;
    state_->body = std::move(body);
    resumeLater();
}

void ZivPendingCall::fail(std::exception_ptr error) const
{
    if (isDone())
        return;
    state_->error = std::move(error);
    resumeLater();
}

void ZivPendingCall::await_suspend(std::coroutine_handle<> waiting) const noexcept
{
    state_->waiting = waiting;
}

JsonObject ZivPendingCall::await_resume() const
{
    if (state_->error)
        std::rethrow_exception(state_->error);
    return *state_->body;
}

void ZivPendingCall::resumeLater() const
{
    const std::coroutine_handle<> waiting = std::exchange(state_->waiting, {});
    if (!waiting)
        return;
    // A suspended coroutine frame lives until it resumes (a dropped task
    // only marks it for clean-up), so the handle is still valid then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
}

} // namespace tavrin
