/*
 * Loads one page of instruments, registers their tickers for live quotes and merges those quotes
 * into the items. setUp() starts the listener and the load; runLoad() waits for the page and hands
 * it to apply(), which rebuilds the list and subscribes. takeQuote() writes a quote's percent at
 * once but parks its volumes until items() or item() is called. The ticker index and the parked
 * volumes both hold positions in items_, so the three have to be cleared together.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/market_sectors_state.h"

#include "app/modules/home/views/full_desktop_market_dashboard/screener/controllers/market_list_page.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/modules/home/controllers/market_data_owner_key.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

MarketSectorsState::MarketSectorsState(MarketWatchlistServices services, MarketType market,
                                       std::function<void()> changed)
    : services_(std::move(services)), changed_(std::move(changed)), market_(market),
      owner_(marketDataOwnerKey(QStringLiteral("full-market-heatmap-")))
{
    // The registry is dereferenced unchecked from here on, so a missing one is replaced by the
    // shared instance.
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
}

MarketSectorsState::~MarketSectorsState()
{
    repaintTimer_.cancel();
    if (live_) {
        // Unregistering comes before the sync, so that the sync sees the tickers gone.
        services_.registry->unregister(owner_, market_);
        sync();
    }
}

void MarketSectorsState::changed() const
{
    if (changed_)
        changed_();
}

void MarketSectorsState::sync() const
{
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

void MarketSectorsState::setUp()
{
    if (live_)
        return;
    live_ = true;
    quoteListener_.start();
    load();
}

void MarketSectorsState::setMarket(MarketType market)
{
    if (market == market_)
        return;
    if (live_) {
        // Has to run while market_ still names the old market, under which the tickers were
        // registered.
        services_.registry->unregister(owner_, market_);
        sync();
    }
    market_ = market;
    items_.clear();
    indexOfTicker_.clear();
    unreadVolumes_.clear();
    // A load still running for the old market would otherwise make load() below return at once.
    // runLoad() drops an answer whose market is not the current one.
    loading_ = false;
    changed();
    if (live_)
        load();
}

void MarketSectorsState::load()
{
    if (loading_)
        return;
    loading_ = true;
    error_.reset();
    changed();
    // The state must already be owned by a shared_ptr: without one weak_from_this() is empty, and
    // runLoad() uses its first lock unchecked.
    startDetached(runLoad(weak_from_this()), QStringLiteral("heat map load"));
}

QCoro::Task<void> MarketSectorsState::runLoad(std::weak_ptr<MarketSectorsState> weak)
{
    MarketType market = MarketType::stock;
    std::optional<QCoro::Task<std::optional<PageResultTotal<TickerListItemDTO>>>> call;
    {
        // The strong reference ends with this block, before the wait, so a pending request does
        // not keep the state alive.
        const auto self = weak.lock();
        market = self->market_;
        call.emplace(fetchTickerPage(self->services_.tickerList, market, 1, pageSize));
    }
    const std::optional<PageResultTotal<TickerListItemDTO>> answer = co_await std::move(*call);
    // The state may have gone or changed market during the wait. If the page did not come, only
    // the error is set and items loaded earlier stay.
    const auto state = weak.lock();
    if (!state || state->market_ != market)
        co_return;
    if (answer)
        state->apply(answer->items, market);
    else
        state->error_ = unavailable;
    state->loading_ = false;
    state->changed();
}

void MarketSectorsState::apply(const QList<TickerListItemDTO> &answer, MarketType market)
{
    items_.clear();
    indexOfTicker_.clear();
    unreadVolumes_.clear();
    for (const TickerListItemDTO &dto : answer) {
        if (!dto.ticker || dto.ticker->isEmpty())
            continue;
        MarketHeatItem item = MarketHeatItem::fromDto(dto);
        // A repeated ticker replaces the earlier item in place: A, B, A leaves the second A
        // followed by B, and the positions in the index stay right.
        if (const auto found = indexOfTicker_.constFind(item.ticker); found != indexOfTicker_.constEnd()) {
            items_[*found] = std::move(item);
        } else {
            indexOfTicker_.insert(item.ticker, items_.size());
            items_.append(std::move(item));
        }
    }
    error_.reset();
    QStringList tickers;
    tickers.reserve(items_.size());
    for (const MarketHeatItem &item : std::as_const(items_))
        tickers.append(item.ticker);
    services_.registry->registerTickers(owner_, market, tickers);
    sync();
}

const QList<MarketHeatItem> &MarketSectorsState::items() const
{
    readVolumes();
    return items_;
}

const MarketHeatItem *MarketSectorsState::item(const QString &ticker) const
{
    const auto found = indexOfTicker_.constFind(ticker);
    if (found == indexOfTicker_.constEnd())
        return nullptr;
    // The pointer returned leads into items_, so it must not be kept across a load or a change of
    // market.
    readVolumes();
    return &items_.at(*found);
}

void MarketSectorsState::readVolumes() const
{
    for (auto it = unreadVolumes_.cbegin(); it != unreadVolumes_.cend(); ++it)
        items_[it.key()].takeVolumes(it.value().volume, it.value().quoteVolume);
    unreadVolumes_.clear();
}

void MarketSectorsState::setMetric(const QString &metric)
{
    metric_ = metric;
    changed();
}

void MarketSectorsState::handleQuote(const MarketQuoteItem &quote)
{
    quoteListener_.hand(quote);
}

bool MarketSectorsState::takeQuote(const MarketQuoteItem &quote)
{
    if (!carries(market_, quote.marketType))
        return false;
    const auto found = indexOfTicker_.constFind(quote.ticker);
    if (found == indexOfTicker_.constEnd())
        return false;
    items_[*found].percent = quote.percent;
    // Replaces what was parked for the same tile: of three quotes between two reads, only the last
    // one's volumes are read.
    unreadVolumes_.insert(*found, UnreadVolumes{quote.volume, quote.quoteVolume});
    return true;
}

} // namespace tavrin
