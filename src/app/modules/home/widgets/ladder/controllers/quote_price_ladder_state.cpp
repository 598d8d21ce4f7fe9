/*
 * Combines a depth book and a recent-quote history for one instrument. Quote events go to ladder_
 * and depth events to book_, each handler returning whether something changed, and layout builds
 * the rows from both on request.
 */
#include "app/modules/home/widgets/ladder/controllers/quote_price_ladder_state.h"

#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

// The base class is initialised first and gets copies; only then are instrument and services moved
// into book_.
QuotePriceLadderState::QuotePriceLadderState(InstrumentKey instrument, std::function<void()> changed,
                                             QuoteFeedServices services)
    : QuoteViewState(instrument, std::move(changed), u"quote-ladder-", services, true),
      book_(std::move(instrument), u"", DepthBookRegistration::none, {}, std::move(services))
{
}

void QuotePriceLadderState::listen(std::vector<Subscription> &subscriptions)
{
    // The handler captures this, so the subscription must not outlive the state.
    subscriptions.push_back(eventBus().subscribe<MarketQuoteDepthEvent>(
        [this](const MarketQuoteDepthEvent &event) { changedIf(handleDepth(event.data)); }));
}

void QuotePriceLadderState::update(InstrumentKey instrument)
{
    if (instrument != this->instrument()) {
        // Takes the instrument before the next line moves it away.
        book_.setInstrument(instrument);
        moveTo(std::move(instrument));
        // Prices of the previous instrument must not mix with the new one's.
        ladder_ = RecentQuoteLadder();
    }
    // Runs for an unchanged instrument as well.
    registerFeed();
}

bool QuotePriceLadderState::handleQuote(const MarketQuoteItem &quote)
{
    if (!QuoteFeed::matches(quote.marketType, quote.ticker, instrument()))
        return false;
    // The history follows the ask price only.
    return ladder_.record(quote.ask, quote.time);
}

bool QuotePriceLadderState::handleDepth(const MarketQuoteDepth &depth)
{
    return book_.handleDepth(depth);
}

QuoteLadderLayout QuotePriceLadderState::layout(double height, double textScale) const
{
    return quoteLadderLayout(book_.depth(), ladder_, height, textScale);
}

} // namespace tavrin
