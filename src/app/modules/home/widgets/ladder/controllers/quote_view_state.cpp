#include "app/modules/home/widgets/ladder/controllers/quote_view_state.h"

#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

QuoteViewState::QuoteViewState(QString ticker, MarketType market, std::function<void()> changed,
                               QStringView ownerPrefix, QuoteFeedServices services, bool withDepth)
    : ticker_(std::move(ticker)), market_(market), changed_(std::move(changed)),
      feed_(ownerPrefix, std::move(services)), withDepth_(withDepth)
{
}

QuoteViewState::~QuoteViewState()
{
    dispose();
}

void QuoteViewState::setUp()
{
    if (live_)
        return;
    live_ = true;
    subscriptions_.push_back(
        eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) { changedIf(handleQuote(event.data)); }));
    listen(subscriptions_);
    registerFeed();
}

void QuoteViewState::dispose()
{
    if (!live_)
        return;
    live_ = false;
    subscriptions_.clear();
    feed_.release(market_);
}

void QuoteViewState::changedIf(bool changed) const
{
    if (changed && changed_)
        changed_();
}

void QuoteViewState::moveTo(QString ticker, MarketType market)
{
    feed_.unregisterFrom(market_);
    ticker_ = std::move(ticker);
    market_ = market;
}

void QuoteViewState::registerFeed()
{
    if (live_)
        feed_.registerFor(ticker_, market_, withDepth_);
}

} // namespace tavrin
