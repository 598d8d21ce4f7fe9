#pragma once

#include "app/data/model/market/market_quote_depth.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace tavrin {

// Where a depth book asks for its instrument's data.
enum class DepthBookRegistration {
    // The instrument's market channel; the book itself comes through other
    // owners' depth subscriptions.
    marketChannel,
    // The market's depth channel, for crypto instruments only.
    cryptoDepthChannel,
    // Nowhere: the owner registers the instrument itself (and the book
    // takes no owner id).
    none,
};

// The last order book of one instrument as the feed sent it (asks and bids
// best first), its middle, and its registration under an owner id of its
// own. Another instrument empties it at once. UI thread only.
class DepthBook {
public:
    DepthBook(InstrumentKey instrument, QStringView ownerPrefix, DepthBookRegistration registration,
              std::function<void()> changed, QuoteFeedServices services);
    ~DepthBook();
    DepthBook(const DepthBook &) = delete;
    DepthBook &operator=(const DepthBook &) = delete;

    // Listens to the bus's depth events and registers.
    void setUp();
    // Another instrument: the book empties, the registration moves and
    // `changed` is called; false (and nothing done) for the same one.
    bool setInstrument(InstrumentKey instrument);
    // The frame when it is this instrument's; true then.
    bool handleDepth(const MarketQuoteDepth &depth);

    const std::optional<MarketQuoteDepth> &depth() const noexcept { return depth_; }
    const QList<MarketQuoteDepthItem> &asks() const noexcept;
    const QList<MarketQuoteDepthItem> &bids() const noexcept;
    // The first `count` asks, the farthest on top so that the best one
    // stands next to the middle.
    QList<MarketQuoteDepthItem> asksTowardsMiddle(qsizetype count) const;
    QList<MarketQuoteDepthItem> firstBids(qsizetype count) const;
    // The best ask, else the best bid; none without levels.
    std::optional<Decimal> firstPrice() const;
    // Halfway between the best ask and the best bid, else the one side's
    // best price; none without levels.
    std::optional<Decimal> middle() const;
    // Halfway between the two prices, exactly.
    static Decimal middleOf(const Decimal &bestAsk, const Decimal &bestBid);

    const InstrumentKey &instrument() const noexcept { return instrument_; }
    const QString &symbol() const noexcept { return instrument_.ticker; }
    MarketType market() const noexcept { return instrument_.market; }
    const QString &owner() const noexcept { return owner_; }
    // The channel registered last (kept to be given up), if any.
    const std::optional<MarketType> &channel() const noexcept { return channel_; }

private:
    void registerInstrument();
    void unregisterInstrument();
    void sync() const;

    InstrumentKey instrument_;
    DepthBookRegistration registration_;
    std::function<void()> changed_;
    QuoteFeedServices services_;
    QString owner_;
    std::optional<MarketQuoteDepth> depth_;
    std::optional<MarketType> channel_;
    Subscription depthSubscription_;
    bool live_ = false;
};

} // namespace tavrin
