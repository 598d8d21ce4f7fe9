/*
 * Keeps one flag, waiting_, that tells whether an order is being followed, and lets the first
 * answer end it. Bus events, the watchdog and the caller's own calls all pass through settle(),
 * which returns true once per start(). Later answers find the flag down and show nothing.
 */
#include "app/widgets/order_follow/controllers/order_result_follow.h"

#include "app/events/trade_events.h"
#include "app/utils/clock/clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/key_text.h"

namespace tavrin {

OrderResultFollow::OrderResultFollow(std::chrono::milliseconds timeout, OrderResultDialog dialog)
    : timeout_(timeout), dialog_(std::move(dialog))
{
}

OrderResultFollow::~OrderResultFollow()
{
    watchdog_.cancel();
    listeners_.clear();
}

QString OrderResultFollow::timeoutText()
{
    return keyText(QStringLiteral("marketPage_timeoutTip"));
}

void OrderResultFollow::listenToOrderEvents(std::function<void()> created)
{
    // A repeated call keeps the first `created`; a new one is taken only after stopListening().
    if (!listeners_.empty())
        return;
    listeners_.push_back(eventBus().subscribe<OrderCreateSuccessEventNew>(
        [this, created = std::move(created)](const OrderCreateSuccessEventNew &) {
            if (succeed() && created)
                created();
        }));
    listeners_.push_back(eventBus().subscribe<OrderCreateTimeoutEvent>(
        [this](const OrderCreateTimeoutEvent &event) { fail(event.reason); }));
}

void OrderResultFollow::stopListening()
{
    listeners_.clear();
}

bool OrderResultFollow::start()
{
    if (waiting_())
        return false;
    watchdog_.cancel();
    // Set before the dialog is shown, so a start() made from inside showLoading is refused.
    waiting_ = true;
    if (dialog_.showLoading)
        dialog_.showLoading();
    return true;
}

void OrderResultFollow::accepted()
{
    // An order event may have decided the dialog already.
    if (waiting_())
        watchdog_ = Clock::current().singleShot(timeout_, [this] { fail(std::nullopt); });
}

// The watchdog and the flag are cleared before the caller shows anything, so a dialog callback may
// already start() the next order.
bool OrderResultFollow::settle()
{
    if (!waiting_())
        return false;
    watchdog_.cancel();
    waiting_ = false;
    return true;
}

bool OrderResultFollow::succeed()
{
    return settle();
}

// Only a missing reason becomes the time-out notice; a reason that is present but empty is shown
// as it is.
void OrderResultFollow::fail(const std::optional<QString> &reason)
{
    failWith(reason ? *reason : timeoutText());
}

void OrderResultFollow::failWith(const QString &text)
{
    if (settle() && dialog_.showFailure)
        dialog_.showFailure(text);
}

void OrderResultFollow::abandon()
{
    if (settle() && dialog_.close)
        dialog_.close();
}

void OrderResultFollow::cancel()
{
    settle();
}

} // namespace tavrin
