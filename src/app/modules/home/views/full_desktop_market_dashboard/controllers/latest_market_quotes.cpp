/*
 * Listens to quote events from the first instance() call on and numbers each with a rising arrival
 * count. Callers remember such a number and later ask for what came after it: the newest quote of
 * each instrument, or the run of quotes of a ticker someone keeps.
 */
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
    : listening_(eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) { hear(event.data); }))
{
}

void LatestMarketQuotes::hear(const MarketQuoteItem &quote)
{
    const Latest latest{++heard_, quote};
    // Replaces the instrument's earlier quote; the market is part of the key, so equal tickers of
    // two markets stay apart here.
    latest_.insert({quote.marketType.wire(), quote.ticker}, latest);
    if (!kept_.isEmpty())
        if (const auto kept = kept_.find(quote.ticker); kept != kept_.end()) {
            // A full list drops its oldest quote and notes that arrival. If 5, 6 and 7 filled it,
            // arrival 8 would drop 5 and set letGo to 5.
            if (kept->quotes.size() == keptPerTicker) {
                kept->letGo = kept->quotes.front().arrival;
                kept->quotes.removeFirst();
            }
            kept->quotes.append(latest);
        }
    // Last, so a follower that reads back from here finds this quote already stored.
    followers_.notify(quote);
}

// Several keepers share one list; the last to end its subscription erases it with its quotes.
Subscription LatestMarketQuotes::keepEvery(const QString &ticker)
{
    ++kept_[ticker].keepers;
    return Subscription([this, ticker] {
        if (const auto kept = kept_.find(ticker); kept != kept_.end() && --kept->keepers == 0)
            kept_.erase(kept);
    });
}

void LatestMarketQuotes::forEveryKeptSince(const QString &ticker, quint64 since,
                                           const std::function<void(const MarketQuoteItem &)> &each) const
{
    const auto kept = kept_.constFind(ticker);
    if (kept == kept_.cend())
        return;
    // The callback runs during the walk, so it must not add quotes or end the last keeping of this
    // ticker.
    for (const Latest &latest : kept->quotes)
        if (latest.arrival > since)
            each(latest.quote);
}

bool LatestMarketQuotes::keptEverySince(const QString &ticker, quint64 since) const
{
    const auto kept = kept_.constFind(ticker);
    return kept == kept_.cend() || kept->letGo <= since;
}

// Gives at most one quote per instrument, its newest, and not in order of arrival.
void LatestMarketQuotes::forEachSince(quint64 since, const std::function<void(const MarketQuoteItem &)> &each) const
{
    for (const Latest &latest : latest_) {
        if (latest.arrival > since)
            each(latest.quote);
    }
}

} // namespace tavrin
