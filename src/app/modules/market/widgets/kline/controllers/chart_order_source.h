#pragma once

#include "app/modules/market/widgets/kline/controllers/quant_monitor_fill.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tavrin {

// Where a desktop chart's order fills come from: the signed-in account's
// fills of one instrument from a time on. The live account monitor
// provides it; a chart without one shows no order markers.
class ChartOrderSource {
public:
    virtual ~ChartOrderSource() = default;

    // Whether an account is signed in with a wallet whose fills can load.
    virtual bool hasAccount() const = 0;
    // Loads the fills of the market (its MarketTypeEnum value) and ticker
    // from fromMs on; an unchanged binding changes nothing, a changed one
    // clears the fills and reloads.
    virtual void bind(qint64 market, const QString &ticker, qint64 fromMs) = 0;
    // Drops the binding and the fills, and tells the listeners.
    virtual void clear() = 0;
    // The fills, sorted by time.
    virtual const std::vector<QuantMonitorFill> &fills() const = 0;

    // Told after the fills changed.
    [[nodiscard]] virtual Subscription subscribeFills(std::function<void()> listener) = 0;
    // Told when the account, its wallet or its coin changed, or it signed out.
    [[nodiscard]] virtual Subscription subscribeAccount(std::function<void()> listener) = 0;

    // Stops every load and reaction; the source stays silent afterwards.
    virtual void dispose() = 0;
};

// Makes one source per desktop candle chart. The start-up registers it in
// the container, so the charts need no link to the layer that reads fills.
struct ChartOrderSourceFactory {
    std::function<std::shared_ptr<ChartOrderSource>()> make;
};

} // namespace tavrin
