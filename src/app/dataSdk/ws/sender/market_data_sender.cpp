#include "app/dataSdk/ws/sender/market_data_sender.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/utils/clock/clock.h"

#include <chrono>
#include <memory>
#include <utility>

namespace tavrin {

namespace {

constexpr std::chrono::milliseconds flushDelay{25};

constexpr std::size_t slotOf(MarketDataMessageTypeEnum kind)
{
    return static_cast<std::size_t>(kind);
}

// Writes one list through the registered WebSocket service; false when no
// service is registered or the frame was not written.
bool sendToSocket(const QStringList &tickers, MarketDataMessageTypeEnum kind)
{
    const std::shared_ptr<WebSocketService> service = WebSocketService::maybeTo();
    if (!service)
        return false;
    return service->send(WebSocketActionTypeEnum::marketData, SubMarketData{tickers}, int(value(kind)));
}

} // namespace

JsonObject SubMarketData::toJson() const
{
    JsonArray list;
    list.reserve(tickerList.size());
    for (const QString &ticker : tickerList)
        list.append(ticker);
    JsonObject object;
    object.append(QStringLiteral("tickerList"), std::move(list));
    return object;
}

MarketDataSender::MarketDataSender() : sendFunction_(&sendToSocket) {}

MarketDataSender &MarketDataSender::instance()
{
    static MarketDataSender sender;
    return sender;
}

void MarketDataSender::syncSubscriptions()
{
    if (pendingFlush_)
        return;
    // Later requests of the burst do not move the flush: it reads the
    // registry when it runs, so it sees them anyway.
    pendingFlush_ = Clock::current().singleShot(flushDelay, [this] {
        pendingFlush_.reset();
        flush();
    });
}

void MarketDataSender::resendSub()
{
    pendingFlush_.reset();
    lastSent_.fill(std::nullopt);
    flush();
}

void MarketDataSender::dispose()
{
    pendingFlush_.reset();
    lastSent_.fill(std::nullopt);
}

MarketDataSender::SendFunction MarketDataSender::setSendFunction(SendFunction sendFunction)
{
    return std::exchange(sendFunction_, std::move(sendFunction));
}

void MarketDataSender::flush()
{
    const MarketSubscriptionRegistry &registry = MarketSubscriptionRegistry::instance();
    for (const MarketDataMessageTypeEnum kind : enumMembers<MarketDataMessageTypeEnum>()) {
        const bool depth = kind == MarketDataMessageTypeEnum::subDepthData;
        const QStringList tickers = registry.getCombinedSubscriptions(depth);
        std::optional<QStringList> &sent = lastSent_[slotOf(kind)];
        // A kind never accepted differs even from an empty list.
        if (sent && *sent == tickers)
            continue;
        // A refused send is not remembered: the next flush tries again.
        if (sendFunction_ && sendFunction_(tickers, kind))
            sent = tickers;
    }
}

} // namespace tavrin
