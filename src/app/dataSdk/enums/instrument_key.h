#pragma once

#include "app/dataSdk/enums/market_type.h"

#include <QHashFunctions>
#include <QString>

namespace tavrin {

// One instrument of one market channel: the pair the market screens, the
// chart and the detail page are opened with. Two are equal when both parts
// are.
struct InstrumentKey {
    MarketType market = MarketType::forex;
    QString ticker;

    // The one text form for container tags and map keys: the channel's
    // wire key, "-" and the ticker ("crypto-ETH/USDT").
    QString text() const { return wireKey(market) + u'-' + ticker; }

    friend bool operator==(const InstrumentKey &, const InstrumentKey &) = default;
    friend size_t qHash(const InstrumentKey &key, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, int(key.market), key.ticker);
    }
};

} // namespace tavrin
