/*
 * Loads the index and watchlist strips, registers their tickers for live data and rewrites their
 * prices as quote events arrive. A load filters the rows, registers the tickers under its own
 * owner name, syncs the sender and then publishes the quotes. Loads are coroutines that can
 * outlive a change of choice or even this object, so they check an alive watch, and for the
 * watchlist also a generation, before touching members. start() opens the event subscriptions, and
 * dispose() closes them and gives up the registrations.
 */
#include "app/modules/home/controllers/bottom_status_bar_state.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/events/market_events.h"
#include "app/services/page/page_service.h"
#include "app/trading_rules/broker_market_access.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"

#include <algorithm>

namespace tavrin {

namespace {

// The first channel, in declared order, that carries the market.
std::optional<MarketType> channelOf(MarketTypeEnum market)
{
    for (MarketType channel : enumMembers<MarketType>())
        if (marketTypeEnum(channel) == market)
            return channel;
    return std::nullopt;
}

// The ticker alone is not enough, as two markets may use the same one. A quote without a market
// matches no event.
bool matches(const BottomBarQuote &quote, const MarketQuoteItem &event)
{
    return quote.ticker == event.ticker && quote.market && value(*quote.market) == event.marketType;
}

} // namespace

const QString BottomStatusBarState::overview = QStringLiteral("市场概览");
const QString BottomStatusBarState::watchlist = QStringLiteral("自选行情");
const QString BottomStatusBarState::indices = QStringLiteral("指数行情");
const QString BottomStatusBarState::indicesOwner = QStringLiteral("full-desktop-bottom-indices");
const QString BottomStatusBarState::watchlistOwner = QStringLiteral("full-desktop-bottom-watchlist");

QStringList BottomStatusBarState::choices()
{
    return {overview, watchlist, indices};
}

BottomStatusBarState::Services BottomStatusBarState::Services::app()
{
    Services services;
    services.indices = []() -> QCoro::Task<QList<TickerListItemDTO>> {
        // The envelope's code is not judged; an answer without a list fails to read.
        const auto api = DependencyContainer::instance().find<ApiProvider>();
        // The api pointer stays in the coroutine's frame, so it is held until the request has been
        // answered.
        auto request = api->marketGetRecommendedIndexList();
        co_return (co_await std::move(request)).data;
    };
    services.watchlist = []() -> QCoro::Task<QList<TickerListItemDTO>> {
        const auto api = DependencyContainer::instance().find<ApiProvider>();
        // No market type: the favourites of every market.
        const TickerFavoriteQueryDTO query{};
        auto request = api->marketGetFavoriteList(query);
        co_return (co_await std::move(request)).data;
    };
    services.registry = &MarketSubscriptionRegistry::instance();
    services.syncSubscriptions = [] { MarketDataSender::instance().syncSubscriptions(); };
    services.allowsMarketId = [](std::optional<int> marketId) {
        // The market menu is read at each check, so a changed menu takes effect with the next
        // watchlist load.
        const auto pages = DependencyContainer::instance().tryFind<PageService>();
        return BrokerMarketAccess(pages ? std::optional<QStringList>(pages->marketMenu().value()) : std::nullopt)
            .allowsMarketId(marketId);
    };
    return services;
}

BottomStatusBarState::BottomStatusBarState(Services services) : services_(std::move(services))
{
    // The registry is used without a null check everywhere else, so it must be set here.
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
    selectedMarket_.set(overview);
    indexQuotes_.set({});
    watchlistQuotes_.set({});
}

BottomStatusBarState::~BottomStatusBarState()
{
    // Registrations are given up first, while the members are intact. Ending the token then makes
    // a load that resumes later return without touching this object.
    dispose();
    alive_.end();
}

void BottomStatusBarState::start()
{
    if (started_)
        return;
    // The flag makes start() and dispose() take effect only in alternation; repeated calls return
    // at once.
    started_ = true;
    quoteSubscription_ = eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) { onQuote(event.data); });
    favoriteSubscription_ = eventBus().subscribe<TickerFavoriteChangedEvent>([this](const TickerFavoriteChangedEvent &) {
        onFavoriteChanged();
    });
    startDetached(loadIndices(), QStringLiteral("bottom bar index load"));
}

void BottomStatusBarState::dispose()
{
    if (!started_)
        return;
    started_ = false;
    quoteSubscription_.cancel();
    favoriteSubscription_.cancel();
    for (MarketType market : watchlistMarkets_)
        services_.registry->unregister(watchlistOwner, market);
    services_.registry->unregister(indicesOwner, MarketType::indices);
    sync();
}

const QList<BottomBarQuote> &BottomStatusBarState::visibleQuotes() const
{
    // The overview and indices choices show the same index strip.
    return selectedMarket_() == watchlist ? watchlistQuotes_() : indexQuotes_();
}

QCoro::Task<> BottomStatusBarState::loadIndices()
{
    // One index load runs at a time; a second call finishes at once without waiting for the first.
    if (loadingIndices_)
        co_return;
    loadingIndices_ = true;
    // The watch is a local of the coroutine, so it can still be asked after this object is gone.
    const AliveToken::Watch alive = alive_.watch();
    try {
        const QList<TickerListItemDTO> rows = co_await services_.indices();
        if (alive.expired())
            co_return;
        QList<BottomBarQuote> quotes;
        QStringList tickers;
        for (const TickerListItemDTO &row : rows) {
            // The limit counts accepted rows, not delivered ones: if the second of five rows has
            // no ticker, rows one, three and four are shown.
            if (quotes.size() == 3)
                break;
            if (!row.ticker || row.ticker->isEmpty())
                continue;
            quotes.append(BottomBarQuote::fromDto(row, true));
            tickers.append(*row.ticker);
        }
        services_.registry->registerTickers(indicesOwner, MarketType::indices, tickers);
        sync();
        indexQuotes_.set(std::move(quotes));
    } catch (const std::exception &) {
        // The strip keeps its previous indices; the next choice tries again.
    }
    // A request can also fail after this object was destroyed, so the flag is written only while
    // it is alive.
    if (!alive.expired())
        loadingIndices_ = false;
}

QCoro::Task<> BottomStatusBarState::loadWatchlist()
{
    // Each load takes a new number. If load 1 answers after load 2 has started, 1 no longer equals
    // 2 and its rows are dropped.
    const quint64 generation = ++watchlistGeneration_;
    const AliveToken::Watch alive = alive_.watch();
    // The alive test must come first, because the other two read members.
    const auto current = [&] { return !alive.expired() && generation == watchlistGeneration_ && selectedMarket_() == watchlist; };
    try {
        const QList<TickerListItemDTO> rows = co_await services_.watchlist();
        if (!current())
            co_return;
        QList<BottomBarQuote> quotes;
        for (const TickerListItemDTO &row : rows) {
            if (!row.ticker || row.ticker->isEmpty())
                continue;
            const std::optional<int> marketId = row.market ? std::optional<int>(int(row.market->wire())) : std::nullopt;
            // Without a market check no row is accepted. A row lacking a market is still put to
            // the check, with an empty id.
            if (!services_.allowsMarketId || !services_.allowsMarketId(marketId))
                continue;
            quotes.append(BottomBarQuote::fromDto(row));
        }
        registerWatchlist(quotes);
        watchlistQuotes_.set(std::move(quotes));
    } catch (const std::exception &) {
        // The strip is emptied only by the newest load, so a late failure cannot wipe the rows of
        // a newer answer.
        if (current())
            watchlistQuotes_.set({});
    }
}

void BottomStatusBarState::registerWatchlist(const QList<BottomBarQuote> &quotes)
{
    // Collects tickers by channel in order of first appearance: A and C on one channel and B on
    // another give [A, C] and [B]. A quote whose market has no channel is left out here but still
    // shown in the strip.
    std::vector<std::pair<MarketType, QStringList>> groups;
    for (const BottomBarQuote &quote : quotes) {
        const std::optional<MarketType> channel = quote.market ? channelOf(*quote.market) : std::nullopt;
        if (!channel)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == *channel; });
        if (group == groups.end())
            groups.emplace_back(*channel, QStringList{quote.ticker});
        else
            group->second.append(quote.ticker);
    }
    // All former channels are released before the new ones are registered, so a channel whose last
    // favourite was removed does not linger. One sync at the end covers the whole change.
    for (MarketType market : watchlistMarkets_)
        services_.registry->unregister(watchlistOwner, market);
    watchlistMarkets_.clear();
    for (const auto &[market, tickers] : groups) {
        watchlistMarkets_.push_back(market);
        services_.registry->registerTickers(watchlistOwner, market, tickers);
    }
    sync();
}

QCoro::Task<> BottomStatusBarState::selectMarket(QString choice)
{
    // The choice is set before loading because loadWatchlist() drops its answer unless the
    // watchlist is the chosen strip. It arrives by value so that it belongs to the coroutine.
    selectedMarket_.set(std::move(choice));
    // The watchlist is fetched again every time it is chosen, the indices only while they are
    // empty.
    if (selectedMarket_() == watchlist)
        co_await loadWatchlist();
    else if (indexQuotes_().isEmpty())
        co_await loadIndices();
}

void BottomStatusBarState::onQuote(const MarketQuoteItem &event)
{
    const auto update = [&event](const Observable<QList<BottomBarQuote>> &list) -> std::optional<QList<BottomBarQuote>> {
        // Most events may concern other tickers; returning nothing for them avoids copying the
        // list and setting the observable.
        if (std::none_of(list().begin(), list().end(), [&](const auto &q) { return matches(q, event); }))
            return std::nullopt;
        // With an ask of 0 and a bid of 1.2 the price is 1.2; the close is used only when neither
        // is above zero.
        const Decimal price = event.ask.sign() > 0 ? event.ask : event.bid.sign() > 0 ? event.bid : event.close;
        QList<BottomBarQuote> next = list();
        for (BottomBarQuote &quote : next) {
            if (!matches(quote, event))
                continue;
            quote.price = BottomBarQuote::formatPrice(price, quote.precision);
            quote.percent = BottomBarQuote::formatPercent(event.percent);
            quote.isUp = event.percent.sign() >= 0;
        }
        return next;
    };
    // Both strips are updated, also the hidden one, since a ticker may stand in both.
    if (auto next = update(indexQuotes_))
        indexQuotes_.set(std::move(*next));
    if (auto next = update(watchlistQuotes_))
        watchlistQuotes_.set(std::move(*next));
}

void BottomStatusBarState::onFavoriteChanged()
{
    // A hidden watchlist needs no reload, as choosing it fetches the list anyway.
    if (selectedMarket_() == watchlist)
        startDetached(loadWatchlist(), QStringLiteral("bottom bar watchlist load"));
}

void BottomStatusBarState::sync()
{
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

} // namespace tavrin
