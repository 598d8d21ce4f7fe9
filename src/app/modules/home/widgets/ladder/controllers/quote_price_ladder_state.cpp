#include "app/modules/home/widgets/ladder/controllers/quote_price_ladder_state.h"

#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

QuotePriceLadderState::QuotePriceLadderState(QString ticker, MarketType market, std::function<void()> changed,
                                             QuoteFeedServices services)
    : ticker_(std::move(ticker)), market_(market), changed_(std::move(changed)),
      feed_(u"quote-ladder-", std::move(services))
{
}

QuotePriceLadderState::~QuotePriceLadderState()
{
    dispose();
}

void QuotePriceLadderState::setUp()
{
    if (live_)
        return;
    live_ = true;
    quotes_ = eventBus().on<MarketQuoteEvent>([this](const MarketQuoteEvent &event) {
        if (handleQuote(event.data) && changed_)
            changed_();
    });
    depths_ = eventBus().on<MarketQuoteDepthEvent>([this](const MarketQuoteDepthEvent &event) {
        if (handleDepth(event.data) && changed_)
            changed_();
    });
    feed_.registerFor(ticker_, market_, true);
}

void QuotePriceLadderState::update(QString ticker, MarketType market)
{
    if (ticker != ticker_ || market != market_) {
        feed_.unregisterFrom(market_);
        ticker_ = std::move(ticker);
        market_ = market;
        ladder_ = RecentQuoteLadder();
        depth_.reset();
    }
    if (live_)
        feed_.registerFor(ticker_, market_, true);
}

void QuotePriceLadderState::dispose()
{
    if (!live_)
        return;
    live_ = false;
    quotes_.cancel();
    depths_.cancel();
    feed_.release(market_);
}

bool QuotePriceLadderState::handleQuote(const MarketQuoteItem &quote)
{
    if (!QuoteFeed::matches(quote.marketType, quote.ticker, ticker_, market_))
        return false;
    return ladder_.record(quote.ask, quote.time);
}

bool QuotePriceLadderState::handleDepth(const MarketQuoteDepth &depth)
{
    if (!QuoteFeed::matches(depth.marketType, depth.ticker, ticker_, market_))
        return false;
    depth_ = depth;
    return true;
}

QuoteLadderLayout QuotePriceLadderState::layout(double height, double textScale) const
{
    return quoteLadderLayout(depth_, ladder_, height, textScale);
}

} // namespace tavrin
