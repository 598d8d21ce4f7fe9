#include "app/modules/home/views/full_desktop_market_dashboard/controllers/latest_market_quotes.h"

#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

LatestMarketQuotes &LatestMarketQuotes::instance()
{
    static LatestMarketQuotes quotes;
    return quotes;
}

LatestMarketQuotes::LatestMarketQuotes()
    : listening_(eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) {
          latest_.insert({event.data.marketType.wire(), event.data.ticker}, Latest{++heard_, event.data});
          followers_.notify(event.data);
      }))
{
}

void LatestMarketQuotes::forEachSince(quint64 since, const std::function<void(const MarketQuoteItem &)> &each) const
{
    for (const Latest &latest : latest_) {
        if (latest.arrival > since)
            each(latest.quote);
    }
}

} // namespace tavrin
