#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace tavrin {

// What a follow shows of its order while it waits and when it fails; the
// success card is the caller's, since each screen tells a different fill.
struct OrderResultDialog {
    std::function<void()> showLoading;
    std::function<void(const QString &text)> showFailure;
    std::function<void()> close;
};

// Follows one order from its sending to its result: the loading dialog
// from start(), the result on the first settling answer, and a watchdog,
// armed once the server has accepted the order, that fails it when no
// answer came in time. One order at a time: start() refuses a second
// order while one is followed, whoever asks. UI thread only.
class OrderResultFollow {
public:
    OrderResultFollow(std::chrono::milliseconds timeout, OrderResultDialog dialog);
    ~OrderResultFollow();
    OrderResultFollow(const OrderResultFollow &) = delete;
    OrderResultFollow &operator=(const OrderResultFollow &) = delete;

    // Settles the follow on the bus's first order-created event (then
    // `created` shows the success) or order-failed event. Until stopListening.
    void listenToOrderEvents(std::function<void()> created);
    void stopListening();

    // Begins to follow an order and shows the loading dialog; false (and
    // nothing shown) while another one is followed.
    bool start();
    // The server took the order: the watchdog runs unless an answer has
    // settled it already.
    void accepted();
    // The order's success: true when it settled the order followed, so the
    // caller shows the success card.
    bool succeed();
    // The order's failure with its reason, or the time-out notice.
    void fail(const std::optional<QString> &reason);
    // The order's failure with a text of the caller's.
    void failWith(const QString &text);
    // The order was refused before it went anywhere: the dialog closes and
    // the caller tells why in its own way.
    void abandon();
    // Stops following without showing anything.
    void cancel();

    const Observable<bool> &waiting() const noexcept { return waiting_; }
    bool watchdogRunning() const { return watchdog_.isActive(); }

    // The notice of an order that got no answer in time.
    static QString timeoutText();

private:
    bool settle();

    std::chrono::milliseconds timeout_;
    OrderResultDialog dialog_;
    Observable<bool> waiting_{false};
    Timer watchdog_;
    std::vector<Subscription> listeners_;
};

} // namespace tavrin
