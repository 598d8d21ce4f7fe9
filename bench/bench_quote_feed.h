#pragma once

// The quote views' feed services in the benchmarks: the process's registry,
// no sender to resynchronise, and an order book on every market.

#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"

namespace tavrin {

inline QuoteFeedServices benchQuoteFeed()
{
    QuoteFeedServices services = QuoteFeedServices::app();
    services.syncSubscriptions = [] {};
    services.marketHasDepth = [](MarketType) { return true; };
    return services;
}

} // namespace tavrin
