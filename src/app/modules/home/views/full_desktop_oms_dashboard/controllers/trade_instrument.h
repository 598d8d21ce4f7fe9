#pragma once

#include "app/dataSdk/enums/market_type.h"

#include <QString>

namespace tavrin {

// One instrument of the trade destination: a ticker on a market channel.
struct TradeInstrument {
    QString ticker;
    MarketType marketType = MarketType::stock;

    // The market channel's wire key, ":" and the ticker.
    QString quoteKey() const;

    friend bool operator==(const TradeInstrument &, const TradeInstrument &) = default;
};

} // namespace tavrin
