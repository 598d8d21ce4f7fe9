/*
 * Keeps the tickers each owner wants per market channel and merges them into lists without repeats
 * on request. registerTickers and unregister change subscriptions_, whose entries indexOf finds by
 * wire key in a linear search. The queries build on unionOf, and getCombinedSubscriptions gathers
 * its results over the depth channels or over the others. Nothing merged is cached, so a query
 * reflects the latest registrations.
 */
#include "app/dataSdk/market_registry/market_subscription_registry.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace tavrin {

namespace {

QString wireKeyOf(MarketType market)
{
    return value(market).toString();
}

// A channel is a depth channel exactly when another channel names it as
// its order-book channel.
constexpr std::array<bool, enumMembers<MarketType>().size()> depthChannels()
{
    // The braces start every flag at false. The forex row names forexDepth, so position 1 becomes
    // true; no row names cryptoKline, so it stays false and counts as a plain channel.
    std::array<bool, enumMembers<MarketType>().size()> result{};
    for (const MarketType channel : enumMembers<MarketType>()) {
        if (const auto depthChannel = depthType(channel))
            result[static_cast<std::size_t>(*depthChannel)] = true;
    }
    return result;
}

// Appends the tickers that are not in the list yet.
void appendNew(QStringList &list, QSet<QString> &seen, const QStringList &tickers)
{
    // seen must hold what list holds. Passing the same pair again drops repeats across lists too:
    // A, B followed by B, C gives A, B, C.
    for (const QString &ticker : tickers) {
        if (!seen.contains(ticker)) {
            seen.insert(ticker);
            list.append(ticker);
        }
    }
}

} // namespace

MarketSubscriptionRegistry &MarketSubscriptionRegistry::instance()
{
    static MarketSubscriptionRegistry registry;
    return registry;
}

void MarketSubscriptionRegistry::registerTickers(const QString &ownerId, MarketType market, const QStringList &tickers)
{
    qsizetype index = indexOf(market);
    if (index < 0) {
        subscriptions_.push_back(MarketEntry{wireKeyOf(market), {}});
        index = qsizetype(subscriptions_.size()) - 1;
    }

    QStringList unique;
    QSet<QString> seen;
    appendNew(unique, seen, tickers);

    // Taken only after the push_back above, which may reallocate the vector and would leave an
    // earlier reference dangling.
    auto &owners = subscriptions_[std::size_t(index)].owners;
    const auto ownerIt = std::find_if(owners.begin(), owners.end(),
                                      [&](const OwnerEntry &entry) { return entry.ownerId == ownerId; });
    if (ownerIt == owners.end())
        owners.push_back(OwnerEntry{ownerId, std::move(unique)});
    else
        ownerIt->tickers = std::move(unique);
}

void MarketSubscriptionRegistry::unregister(const QString &ownerId, MarketType market)
{
    const qsizetype index = indexOf(market);
    if (index < 0)
        return;
    const auto marketIt = subscriptions_.begin() + index;
    // This shrinks only the inner vector, so marketIt stays valid for the erase below.
    std::erase_if(marketIt->owners, [&](const OwnerEntry &entry) { return entry.ownerId == ownerId; });
    if (marketIt->owners.empty())
        subscriptions_.erase(marketIt);
}

QStringList MarketSubscriptionRegistry::getMergedSubscriptions(const QString &ownerId, MarketType market) const
{
    return unionOf(market, &ownerId);
}

QStringList MarketSubscriptionRegistry::getAllSubscriptions(MarketType market) const
{
    return unionOf(market, nullptr);
}

QStringList MarketSubscriptionRegistry::getCombinedSubscriptions(bool depth) const
{
    static constexpr auto isDepth = depthChannels();
    QStringList combined;
    // One set spans all the channels, so a ticker registered under both stock and etf appears
    // once.
    QSet<QString> seen;
    for (const MarketType channel : enumMembers<MarketType>()) {
        if (isDepth[static_cast<std::size_t>(channel)] == depth)
            appendNew(combined, seen, getAllSubscriptions(channel));
    }
    // QString's operator< compares UTF-16 code units, case-sensitively.
    std::sort(combined.begin(), combined.end());
    return combined;
}

qsizetype MarketSubscriptionRegistry::indexOf(MarketType market) const
{
    const QString key = wireKeyOf(market);
    const auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                 [&](const MarketEntry &entry) { return entry.wireKey == key; });
    return it == subscriptions_.end() ? -1 : qsizetype(it - subscriptions_.begin());
}

QStringList MarketSubscriptionRegistry::unionOf(MarketType market, const QString *excludedOwner) const
{
    QStringList result;
    const qsizetype index = indexOf(market);
    if (index < 0)
        return result;
    QSet<QString> seen;
    // Exclusion skips an owner's entry, not its tickers: if P wants A, B and Q wants B, C, leaving
    // out P still gives B, C.
    for (const OwnerEntry &owner : subscriptions_[std::size_t(index)].owners) {
        if (excludedOwner && owner.ownerId == *excludedOwner)
            continue;
        appendNew(result, seen, owner.tickers);
    }
    return result;
}

} // namespace tavrin
