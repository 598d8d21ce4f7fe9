#pragma once

#include "app/data/model/market/market_quote_depth.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/utils/reactive/subscription.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tavrin {

// The market destination's one selected instrument and whether its depth
// slot is shown. The slot of a forex or spot instrument always shows the
// price ladder; for every other market it waits until an order book with
// levels for exactly the selected instrument has come by, whoever asked
// for it. This only listens: it registers no market data of its own.
class MarketDashboardSelection {
public:
    static inline const QString depthPanelId = QStringLiteral("market.depth");

    // `changed` asks the destination to rebuild its panels.
    explicit MarketDashboardSelection(std::function<void()> changed);
    ~MarketDashboardSelection();
    MarketDashboardSelection(const MarketDashboardSelection &) = delete;
    MarketDashboardSelection &operator=(const MarketDashboardSelection &) = delete;

    // Starts listening to the bus's order books.
    void setUp();

    // The single way to change the selection. It always counts as a change
    // and hides the depth until the instrument's next book with levels,
    // also when the same instrument is selected again.
    void selectSymbol(InstrumentKey instrument);
    // True when the book changed whether the depth is shown.
    bool handleDepth(const MarketQuoteDepth &depth);

    const InstrumentKey &instrument() const noexcept { return instrument_; }
    const QString &symbol() const noexcept { return instrument_.ticker; }
    MarketType market() const noexcept { return instrument_.market; }
    bool depthAvailable() const noexcept { return depthAvailable_; }
    // What the docking workspace leaves out of its display.
    QStringList suppressedPanelIds() const;

private:
    void changed() const;

    std::function<void()> changed_;
    InstrumentKey instrument_{MarketType::stock, {}};
    bool depthAvailable_ = false;
    Subscription depthSubscription_;
};

} // namespace tavrin
