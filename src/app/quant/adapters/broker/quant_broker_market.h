#pragma once

#include <QString>

namespace tavrin {

// One market the broker offers for import.
struct QuantBrokerMarket {
    qint64 marketType = 0; // the MarketTypeEnum code
    QString code;          // the broker's market name, lower-cased ("crypto")
    QString label;         // the market type's display label

    friend bool operator==(const QuantBrokerMarket &, const QuantBrokerMarket &) = default;
};

// One instrument of a broker market.
struct QuantBrokerTicker {
    QString ticker; // never empty
    QString name;   // "" when the broker gives none

    // "ticker · name", or the ticker alone when the name adds nothing.
    QString label() const;

    friend bool operator==(const QuantBrokerTicker &, const QuantBrokerTicker &) = default;
};

} // namespace tavrin
