#include "app/dataSdk/ws/ws_keep_alive_monitor.h"

#include "app/utils/clock/clock.h"

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr auto keepAliveInterval = 10s;
constexpr qint64 deadLinkSeconds = 60;
constexpr qint64 counterLimit = 5000;

qint64 nowMs()
{
    return Clock::current().nowMs();
}

} // namespace

WsKeepAliveMonitor::WsKeepAliveMonitor(Hooks hooks) : hooks_(std::move(hooks)) {}

void WsKeepAliveMonitor::linkOpened()
{
    lastReplyMs_ = nowMs();
    sendCount_ = 0;
    receiveCount_ = 0;
    lastReceiveTime_ = std::nullopt;
    if (!timer_)
        timer_ = Clock::current().repeating(keepAliveInterval, [this] { tick(); });
}

void WsKeepAliveMonitor::cancel()
{
    if (timer_)
        timer_->cancel();
}

void WsKeepAliveMonitor::tick()
{
    if (!hooks_.isSignedIn()) {
        hooks_.signedOut();
        return;
    }
    if (lastReplyMs_ && (nowMs() - *lastReplyMs_) / 1000 > deadLinkSeconds) {
        hooks_.linkDead();
        return;
    }
    if (hooks_.consoleUnlocked())
        count(sendCount_);
    hooks_.sendKeepAlive();
}

void WsKeepAliveMonitor::replyReceived()
{
    lastReplyMs_ = nowMs();
    if (hooks_.consoleUnlocked()) {
        count(receiveCount_);
        lastReceiveTime_ = std::optional<QDateTime>(Clock::current().now().toLocalTime());
    }
}

void WsKeepAliveMonitor::markAlive()
{
    lastReplyMs_ = nowMs();
}

void WsKeepAliveMonitor::count(Observable<qint64> &counter)
{
    counter = counter() >= counterLimit ? 0 : counter() + 1;
}

} // namespace tavrin
