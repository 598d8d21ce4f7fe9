/*
 * Passes one value from complete() to the coroutine waiting in co_await, through a State that
 * copies and awaiters share.
 */
#include "app/routes/route_result.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

namespace tavrin {

RouteResult::RouteResult() : state_(std::make_shared<State>()) {}

void RouteResult::complete(const QVariant &value)
{
    if (state_->value)
        return;
    state_->value = value;
    // Clearing the stored handle first means it is resumed once.
    const std::coroutine_handle<> waiting = std::exchange(state_->waiting, {});
    if (!waiting)
        return;
    // Without an application there is no event loop to queue on, so the waiter resumes inside this
    // call.
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    else
        waiting.resume();
}

bool RouteResult::isComplete() const
{
    return state_->value.has_value();
}

RouteResult::Awaiter RouteResult::operator co_await() const noexcept
{
    return Awaiter(state_);
}

} // namespace tavrin
