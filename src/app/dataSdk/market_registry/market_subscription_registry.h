#pragma once

#include "app/dataSdk/enums/market_type.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tavrin {

// Which tickers the terminal wants live data for: per market channel, per
// owner (a screen, panel or controller), a set of tickers. The registry
// sends nothing and notifies nobody; whoever changes it asks the market-data
// sender to synchronise afterwards, and the sender reads the combined lists
// on its next flush. Channels, owners and tickers keep their insertion
// order. UI thread only; every query returns a fresh copy.
class MarketSubscriptionRegistry {
public:
    MarketSubscriptionRegistry() = default;
    MarketSubscriptionRegistry(const MarketSubscriptionRegistry &) = delete;
    MarketSubscriptionRegistry &operator=(const MarketSubscriptionRegistry &) = delete;

    // The registry of the process, made on first use.
    static MarketSubscriptionRegistry &instance();

    // Sets the owner's tickers under the market (repeats dropped, first kept),
    // replacing what the owner had there; an empty list keeps an empty entry.
    void registerTickers(const QString &ownerId, MarketType market, const QStringList &tickers);
    // Removes the owner's entry under the market, and the market's entry when
    // no owner is left; a missing entry is no error.
    void unregister(const QString &ownerId, MarketType market);

    // The union of the tickers of every owner of the market except ownerId,
    // each once, in order of first appearance.
    QStringList getMergedSubscriptions(const QString &ownerId, MarketType market) const;
    // The same union over every owner of the market.
    QStringList getAllSubscriptions(MarketType market) const;
    // The union over the depth channels (depth true) or over every other
    // channel (depth false), each ticker once, sorted by code units.
    QStringList getCombinedSubscriptions(bool depth) const;

private:
    struct OwnerEntry {
        QString ownerId;
        QStringList tickers;
    };
    struct MarketEntry {
        QString wireKey;
        std::vector<OwnerEntry> owners;
    };

    // The position of the market's entry, or -1.
    qsizetype indexOf(MarketType market) const;
    QStringList unionOf(MarketType market, const QString *excludedOwner) const;

    std::vector<MarketEntry> subscriptions_;
};

} // namespace tavrin
