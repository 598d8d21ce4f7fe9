/*
 * Holds the latest depth frame of one instrument and keeps its registration in the subscription
 * registry. After setUp(), depth events from the bus go through handleDepth(), which drops other
 * instruments' frames, and an accepted one triggers the change callback. Registration starts with
 * setUp() and follows setInstrument(); sync() comes after the registry changes, so the services
 * can act on them.
 */
#include "app/widgets/depth_book/controllers/depth_book.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/modules/home/controllers/market_data_owner_key.h"
#include "app/utils/event_bus/event_bus.h"

#include <algorithm>

namespace tavrin {

DepthBook::DepthBook(InstrumentKey instrument, QStringView ownerPrefix, DepthBookRegistration registration,
                     std::function<void()> changed, QuoteFeedServices services)
    : instrument_(std::move(instrument)), registration_(registration), changed_(std::move(changed)),
      services_(std::move(services)),
      owner_(registration == DepthBookRegistration::none ? QString() : marketDataOwnerKey(ownerPrefix.toString()))
{
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
}

DepthBook::~DepthBook()
{
    // Listening stops first, so no event reaches a book that is being taken apart. A book never
    // set up has registered nothing and skips the rest.
    depthSubscription_ = {};
    if (!live_)
        return;
    unregisterInstrument();
    sync();
}

void DepthBook::setUp()
{
    if (live_)
        return;
    live_ = true;
    depthSubscription_ = eventBus().subscribe<MarketQuoteDepthEvent>([this](const MarketQuoteDepthEvent &event) {
        if (handleDepth(event.data) && changed_)
            changed_();
    });
    registerInstrument();
}

bool DepthBook::setInstrument(InstrumentKey instrument)
{
    if (instrument == instrument_)
        return false;
    // The old registration must go first, because registering overwrites the channel that
    // unregistering needs.
    if (live_)
        unregisterInstrument();
    instrument_ = std::move(instrument);
    // The old levels go before the callback runs, so a listener can't read them under the new
    // instrument.
    depth_.reset();
    if (live_)
        registerInstrument();
    if (changed_)
        changed_();
    return true;
}

void DepthBook::registerInstrument()
{
    switch (registration_) {
    case DepthBookRegistration::marketChannel:
        channel_ = instrument_.market;
        services_.registry->registerTickers(owner_, instrument_.market, instrument_.ticker.isEmpty() ? QStringList() : QStringList{instrument_.ticker});
        break;
    case DepthBookRegistration::cryptoDepthChannel:
        channel_ = depthType(instrument_.market);
        if (!instrument_.ticker.isEmpty() && channel_ && instrument_.market == MarketType::crypto)
            services_.registry->registerTickers(owner_, *channel_, {instrument_.ticker});
        break;
    case DepthBookRegistration::none:
        // channel_ stays empty in this mode, which turns unregisterInstrument() into a no-op.
        return;
    }
    sync();
}

void DepthBook::unregisterInstrument()
{
    if (channel_)
        services_.registry->unregister(owner_, *channel_);
}

bool DepthBook::handleDepth(const MarketQuoteDepth &depth)
{
    if (!QuoteFeed::matches(depth.marketType, depth.ticker, instrument_))
        return false;
    depth_ = depth;
    return true;
}

const QList<MarketQuoteDepthItem> &DepthBook::asks() const noexcept
{
    // The empty list is static because the method returns a reference.
    static const QList<MarketQuoteDepthItem> none;
    return depth_ ? depth_->asks : none;
}

const QList<MarketQuoteDepthItem> &DepthBook::bids() const noexcept
{
    static const QList<MarketQuoteDepthItem> none;
    return depth_ ? depth_->bids : none;
}

QList<MarketQuoteDepthItem> DepthBook::asksTowardsMiddle(qsizetype count) const
{
    // Asks of 101, 102 and 103 with a count of 2 give 102, 101; a count beyond the end gives the
    // levels there are.
    QList<MarketQuoteDepthItem> shown = asks().mid(0, count);
    std::reverse(shown.begin(), shown.end());
    return shown;
}

QList<MarketQuoteDepthItem> DepthBook::firstBids(qsizetype count) const
{
    return bids().mid(0, count);
}

std::optional<Decimal> DepthBook::firstPrice() const
{
    if (!asks().isEmpty())
        return asks().first().price;
    if (!bids().isEmpty())
        return bids().first().price;
    return std::nullopt;
}

std::optional<Decimal> DepthBook::middle() const
{
    if (!asks().isEmpty() && !bids().isEmpty())
        return middleOf(asks().first().price, bids().first().price);
    return firstPrice();
}

Decimal DepthBook::middleOf(const Decimal &bestAsk, const Decimal &bestBid)
{
    static const Decimal half = Decimal::parse(QStringView(u"0.5"));
    // An ask of 102 and a bid of 100 give 102 + (-2) * 0.5 = 101.
    return bestAsk + (bestBid - bestAsk) * half;
}

void DepthBook::sync() const
{
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

} // namespace tavrin
