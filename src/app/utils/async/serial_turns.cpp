/*
 * Hands one turn at a time to coroutines, first come first served, through a busy flag and a queue
 * of suspended handles.
 */
#include "app/utils/async/serial_turns.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tavrin {

bool SerialTurns::Awaiter::await_ready() noexcept
{
    if (owner_.busy_)
        return false;
    owner_.busy_ = true;
    return true;
}

void SerialTurns::Awaiter::await_suspend(std::coroutine_handle<> waiting)
{
    owner_.waiting_.push_back(waiting);
}

void SerialTurns::release()
{
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    // The turn passes straight to the next waiter; it stays busy.
    const std::coroutine_handle<> next = waiting_.front();
    waiting_.pop_front();
    // Resumed directly, each waiter would run nested inside the destructor of the previous turn.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
}

} // namespace tavrin
