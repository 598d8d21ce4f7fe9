#pragma once

#include "app/dataSdk/enums/market_data_message_type_enum.h"
#include "app/utils/clock/timer.h"
#include "app/utils/json/json_value.h"

#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace tavrin {

// The content of a market-data subscription frame: {"tickerList": [...]}.
struct SubMarketData {
    QStringList tickerList;

    JsonObject toJson() const;
};

// Turns the market subscription registry into subscription frames on the
// realtime WebSocket: the complete sorted quote list ("subQuoteData") and
// depth list ("subDepthData"), each sent only when it differs from the list
// the socket last accepted for that kind. Changes come in bursts (panels
// open and close together), so a flush runs 25 ms after the first request
// of a burst and reads the registry as it is then. One instance for the
// process; it outlives the per-account connection. UI thread only.
class MarketDataSender {
public:
    // Puts one list on the socket; true when the frame was written.
    using SendFunction = std::function<bool(const QStringList &tickers, MarketDataMessageTypeEnum kind)>;

    static MarketDataSender &instance();

    MarketDataSender(const MarketDataSender &) = delete;
    MarketDataSender &operator=(const MarketDataSender &) = delete;

    // Schedules a flush in 25 ms unless one is already scheduled.
    void syncSubscriptions();
    // Forgets what was sent and flushes at once: after every new connection
    // both lists go out again, empty ones included.
    void resendSub();
    // Cancels a scheduled flush and forgets what was sent; stays usable.
    void dispose();

    // Replaces the function that writes a list (by default the registered
    // WebSocket service's send) and gives the previous one back.
    SendFunction setSendFunction(SendFunction sendFunction);

private:
    MarketDataSender();

    void flush();

    SendFunction sendFunction_;
    // Per kind, the list the socket last accepted; none until one was.
    std::array<std::optional<QStringList>, enumMembers<MarketDataMessageTypeEnum>().size()> lastSent_;
    std::optional<Timer> pendingFlush_;
};

} // namespace tavrin
