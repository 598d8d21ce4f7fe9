/*
 * Keeps the selected instrument and reduces the bus's order books to one flag, whether that
 * instrument has depth. A book passes through handleDepth(), and the owner's callback runs when
 * the flag flips; selectSymbol() lowers the flag and calls back at once.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_dashboard_selection.h"

#include "app/events/market_events.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

MarketDashboardSelection::MarketDashboardSelection(std::function<void()> changed) : changed_(std::move(changed)) {}

MarketDashboardSelection::~MarketDashboardSelection() = default;

void MarketDashboardSelection::setUp()
{
    depthSubscription_ = eventBus().subscribe<MarketQuoteDepthEvent>([this](const MarketQuoteDepthEvent &event) {
        if (handleDepth(event.data))
            changed();
    });
}

void MarketDashboardSelection::selectSymbol(InstrumentKey instrument)
{
    instrument_ = std::move(instrument);
    depthAvailable_ = false;
    changed();
}

bool MarketDashboardSelection::handleDepth(const MarketQuoteDepth &depth)
{
    if (!QuoteFeed::matches(depth.marketType, depth.ticker, instrument_))
        return false;
    // One side is enough: 3 bids and no asks count as available. A later book with both sides
    // empty lowers the flag again.
    const bool available = !depth.asks.isEmpty() || !depth.bids.isEmpty();
    // Books that leave the flag as it is must not make the destination rebuild its panels.
    if (available == depthAvailable_)
        return false;
    depthAvailable_ = available;
    return true;
}

QStringList MarketDashboardSelection::suppressedPanelIds() const
{
    if (depthAvailable_ || instrument_.market == MarketType::forex || instrument_.market == MarketType::spot)
        return {};
    return {depthPanelId};
}

void MarketDashboardSelection::changed() const
{
    if (changed_)
        changed_();
}

} // namespace tavrin
