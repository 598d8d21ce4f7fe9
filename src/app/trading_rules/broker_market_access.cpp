/*
 * Reduces a broker's menu to the known market types once, at construction; both queries then read
 * only that list, and the id query goes through the key query so the two agree.
 */
#include "app/trading_rules/broker_market_access.h"

#include <array>

namespace tavrin {

namespace {

struct PlainMarket {
    const char *key;
    int marketId;
};

// In the order the access lists them, with their numeric market ids.
constexpr std::array<PlainMarket, 7> kPlainMarkets{{
    {"stock", 3},
    {"forex", 0},
    {"spot", 1},
    {"crypto", 2},
    {"indices", 6},
    {"fund", 5},
    {"etf", 4},
}};

} // namespace

BrokerMarketAccess::BrokerMarketAccess(const std::optional<QStringList> &marketNames)
{
    if (!marketNames)
        return;
    QStringList offered;
    offered.reserve(marketNames->size());
    for (const QString &name : *marketNames)
        offered.append(name.trimmed().toLower());
    // Walking the table instead of the menu fixes the order and drops repeats: " ETF", "Stock",
    // "stock" and "bonds" give stock, etf.
    for (const PlainMarket &market : kPlainMarkets) {
        const QString key = QString::fromLatin1(market.key);
        if (offered.contains(key))
            marketTypes_.append(key);
    }
}

bool BrokerMarketAccess::allows(const QString &marketTypeKey) const
{
    return marketTypes_.contains(marketTypeKey);
}

bool BrokerMarketAccess::allowsMarketId(std::optional<int> marketId) const
{
    // Absence is tested on the optional, since 0 is a real id (forex).
    if (!marketId)
        return false;
    for (const PlainMarket &market : kPlainMarkets) {
        if (market.marketId == *marketId && allows(QString::fromLatin1(market.key)))
            return true;
    }
    return false;
}

} // namespace tavrin
