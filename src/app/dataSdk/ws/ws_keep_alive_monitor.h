#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/reactive/observable.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace tavrin {

// The keep-alive of the realtime link: a keep-alive every 10 s, the link
// declared dead after more than 60 whole seconds without a reply, and the
// debug console's counters (counted only while the console is unlocked,
// back to 0 after 5000).
class WsKeepAliveMonitor {
public:
    struct Hooks {
        std::function<bool()> isSignedIn;
        // A tick found nobody signed in.
        std::function<void()> signedOut;
        // A tick found the link silent for too long.
        std::function<void()> linkDead;
        std::function<void()> sendKeepAlive;
        std::function<bool()> consoleUnlocked;
    };

    explicit WsKeepAliveMonitor(Hooks hooks);

    // A new link: replies are awaited from now, the counters start from 0
    // and the ticks begin (unless they run already).
    void linkOpened();
    // Stops the ticks.
    void stop() { timer_.reset(); }
    // Cancels the ticks but keeps the handle, so that isRunning stays true
    // until the next link (the service is closing).
    void cancel();
    // Forgets when the last reply came (signed out).
    void forgetReplies() { lastReplyMs_.reset(); }

    // A keep-alive reply arrived.
    void replyReceived();
    // Counts the link as alive now (the debug console's button).
    void markAlive();

    bool isRunning() const noexcept { return timer_.has_value(); }
    // When the link was last counted alive (connect, reply or the console's
    // button), in epoch milliseconds; none after sign-out.
    std::optional<qint64> lastKeepMs() const noexcept { return lastReplyMs_; }

    const Observable<qint64> &sendCount() const noexcept { return sendCount_; }
    const Observable<qint64> &receiveCount() const noexcept { return receiveCount_; }
    const Observable<std::optional<QDateTime>> &lastReceiveTime() const noexcept { return lastReceiveTime_; }

private:
    void tick();
    static void count(Observable<qint64> &counter);

    Hooks hooks_;
    std::optional<Timer> timer_;
    std::optional<qint64> lastReplyMs_;
    Observable<qint64> sendCount_{0};
    Observable<qint64> receiveCount_{0};
    Observable<std::optional<QDateTime>> lastReceiveTime_{std::nullopt};
};

} // namespace tavrin
