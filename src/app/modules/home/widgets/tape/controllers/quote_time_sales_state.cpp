#include "app/modules/home/widgets/tape/controllers/quote_time_sales_state.h"

#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

QuoteTimeSalesState::QuoteTimeSalesState(QString ticker, MarketType market, std::function<void()> changed,
                                         QuoteFeedServices services)
    : ticker_(std::move(ticker)), market_(market), changed_(std::move(changed)),
      feed_(u"quote-tape-", std::move(services))
{
}

QuoteTimeSalesState::~QuoteTimeSalesState()
{
    dispose();
}

void QuoteTimeSalesState::setUp()
{
    if (live_)
        return;
    live_ = true;
    quotes_ = eventBus().on<MarketQuoteEvent>([this](const MarketQuoteEvent &event) {
        if (handleQuote(event.data) && changed_)
            changed_();
    });
    feed_.registerFor(ticker_, market_, false);
}

void QuoteTimeSalesState::update(QString ticker, MarketType market)
{
    if (ticker == ticker_ && market == market_)
        return;
    feed_.unregisterFrom(market_);
    ticker_ = std::move(ticker);
    market_ = market;
    tape_ = RecentQuoteTape();
    if (live_)
        feed_.registerFor(ticker_, market_, false);
}

void QuoteTimeSalesState::dispose()
{
    if (!live_)
        return;
    live_ = false;
    quotes_.cancel();
    feed_.release(market_);
}

bool QuoteTimeSalesState::handleQuote(const MarketQuoteItem &quote)
{
    if (!QuoteFeed::matches(quote.marketType, quote.ticker, ticker_, market_))
        return false;
    // A tape holding keys of another form is replaced, not mixed with.
    if (!tape_.storesPrices())
        tape_ = RecentQuoteTape();
    return tape_.record(quote);
}

QString QuoteTimeSalesState::timeText(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

QString QuoteTimeSalesState::rowKey(const QuoteTapeEntry &entry)
{
    return QStringLiteral("quote-tape-") + QString::number(entry.sequence);
}

} // namespace tavrin
