/*
 * Makes an exit wait for an asynchronous shutdown. Callers of requestExit() join one stored
 * operation; a success stays stored and answers later requests, while a failure clears it for a
 * retry. The close filter fits such a delayed answer to Qt's immediate close event by refusing,
 * asking, and queuing a second close that it lets through.
 */
#include "app/quant/presentation/controllers/quant_exit_listener.h"

#include "app/utils/async/detached_task.h"

#include <QEvent>

namespace tavrin {

QuantExitListener::QuantExitListener(Shutdown shutdown, FailureHandler onFailure)
    : shutdown_(std::move(shutdown)), onFailure_(std::move(onFailure))
{
}

std::unique_ptr<QuantExitListener> createQuantExitListener(QuantExitListener::Shutdown shutdown,
                                                           QuantExitListener::FailureHandler onFailure)
{
    return std::make_unique<QuantExitListener>(std::move(shutdown), std::move(onFailure));
}

QCoro::Task<bool> QuantExitListener::requestExit()
{
    if (!pending_) {
        failed_ = false;
        // run() can fail before emplace() has filled pending_, and its own reset is then undone by
        // the store; failed_ carries that outcome to the test below.
        pending_.emplace(run(alive_.watch(), this));
        // A shutdown that failed without a wait is answered already.
        if (failed_)
            pending_.reset();
        if (!pending_)
            co_return false;
    }
    // A copy is joined because run() resets pending_ on failure while callers may still be
    // waiting.
    const SharedOperation<bool> answer = *pending_;
    co_return co_await answer.join();
}

QCoro::Task<bool> QuantExitListener::run(AliveToken::Watch alive, QuantExitListener *self)
{
    std::exception_ptr failure;
    try {
        QCoro::Task<void> shutdown = self->shutdown_();
        co_await std::move(shutdown);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return true;
    // With the listener gone, self must not be touched, so the failure handler is not called.
    if (!alive.expired()) {
        self->failed_ = true;
        self->pending_.reset();
        if (self->onFailure_)
            self->onFailure_(failure);
    }
    co_return false;
}

QuantExitCloseFilter::QuantExitCloseFilter(QObject &window, Ask ask, std::function<void()> close)
    : QObject(&window), window_(&window), ask_(std::move(ask)), close_(std::move(close))
{
}

QuantExitCloseFilter *QuantExitCloseFilter::install(QObject &window, Ask ask, std::function<void()> close)
{
    auto *filter = new QuantExitCloseFilter(window, std::move(ask), std::move(close));
    window.installEventFilter(filter);
    return filter;
}

bool QuantExitCloseFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_ || event->type() != QEvent::Close || allowed_ || !ask_)
        return QObject::eventFilter(watched, event);
    event->ignore();
    // Further closes during the wait are refused too, but do not ask again.
    if (!asking_) {
        asking_ = true;
        startDetached(answer(QPointer<QuantExitCloseFilter>(this)), QStringLiteral("the exit's clean-up"));
    }
    return true;
}

QCoro::Task<void> QuantExitCloseFilter::answer(QPointer<QuantExitCloseFilter> self)
{
    QCoro::Task<bool> asking = self->ask_();
    const bool exit = co_await std::move(asking);
    // The filter is the window's child, so a window destroyed during the wait leaves this pointer
    // null.
    if (!self)
        co_return;
    self->asking_ = false;
    if (!exit)
        co_return;
    // Set before the close is queued, since that close passes through eventFilter() again and
    // would otherwise be refused.
    self->allowed_ = true;
    // Never inside the close event that asked.
    if (self->close_)
        QMetaObject::invokeMethod(self.data(), self->close_, Qt::QueuedConnection);
}

} // namespace tavrin
