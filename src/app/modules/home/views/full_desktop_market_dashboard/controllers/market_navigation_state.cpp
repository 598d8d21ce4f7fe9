/*
 * Drives the navigation panel: the broker's markets, the favourites and a delayed ticker search.
 * The menu decides which markets and rows are kept, and loads run as detached coroutines that hold
 * the state weakly and write back only if it still lives. body() picks the one part to show from
 * the flags those loads leave behind, and notice() and shownRows() follow it. Choices go out
 * through the callbacks in inputs_. The object must be owned by a shared_ptr before setUp(), since
 * the loads start from weak_from_this().
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_navigation_state.h"

#include "app/data/providers/api_provider.h"
#include "app/events/market_events.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_request.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/market_watchlist_state.h"
#include "app/trading_rules/broker_market_access.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

namespace {

const QString kSearchFailed = QStringLiteral("搜索暂不可用");

} // namespace

MarketNavigationServices MarketNavigationServices::app()
{
    // The favourites and the broker menu come the way the trade desk's
    // watchlist reads them.
    MarketWatchlistServices watchlist = MarketWatchlistServices::app();
    MarketNavigationServices services;
    services.search = [](SearchKeywordDTO keyword) -> QCoro::Task<QList<TickerListItemDTO>> {
        const auto api = DependencyContainer::instance().find<ApiProvider>();
        auto call = api->marketSearchTicker(keyword);
        co_return (co_await std::move(call)).data;
    };
    services.favoriteList = std::move(watchlist.favoriteList);
    services.unfavorite = std::move(watchlist.unfavorite);
    services.marketMenu = std::move(watchlist.marketMenu);
    services.watchMarketMenu = std::move(watchlist.watchMarketMenu);
    return services;
}

MarketNavigationState::MarketNavigationState(MarketNavigationServices services, std::function<void()> changed)
    : services_(std::move(services)), changed_(std::move(changed))
{
}

MarketNavigationState::~MarketNavigationState()
{
    // The subscriptions and both timers call back with a plain `this`, so they are ended before
    // any member is destroyed.
    subscriptions_.clear();
    searchDebounce_.cancel();
    marketFallback_.cancel();
}

const QList<MarketNavigationEntry> &MarketNavigationState::allMarkets()
{
    // The order matters: it is the order of the panel, and the first allowed entry is the one the
    // selection falls back to.
    static const QList<MarketNavigationEntry> entries{
        {QStringLiteral("股票"), MarketType::stock},   {QStringLiteral("外汇"), MarketType::forex},
        {QStringLiteral("商品"), MarketType::spot},    {QStringLiteral("电子货币"), MarketType::crypto},
        {QStringLiteral("指数"), MarketType::indices}, {QStringLiteral("ETF"), MarketType::etf},
        {QStringLiteral("基金"), MarketType::fund}};
    return entries;
}

QString MarketNavigationState::labelOf(MarketType market)
{
    for (const MarketNavigationEntry &entry : allMarkets()) {
        if (entry.market == market)
            return entry.label;
    }
    // A market without an entry above shows its wire key.
    return wireKey(market);
}

void MarketNavigationState::setUp()
{
    // Watched before the first read, so that a menu change between the two is not missed.
    if (services_.watchMarketMenu)
        subscriptions_.push_back(services_.watchMarketMenu([this] { loadSupportedMarkets(); }));
    loadSupportedMarkets();
    // The event's content is not used: the whole list is loaded again. While the favourites are
    // closed nothing is needed, as openFavorites() loads anew.
    subscriptions_.push_back(eventBus().subscribe<TickerFavoriteChangedEvent>([this](const TickerFavoriteChangedEvent &) {
        if (showFavorites_)
            loadFavorites();
    }));
}

// setUp() already compares inputs_.marketType with the menu, so the inputs belong in place before
// it. Setting them later does not repeat that check.
void MarketNavigationState::setInputs(MarketNavigationInputs inputs) { inputs_ = std::move(inputs); }

// None means the menu is not known yet, which differs from a known menu without markets.
std::optional<QStringList> MarketNavigationState::menu() const
{
    return services_.marketMenu ? services_.marketMenu() : std::nullopt;
}

QList<TickerListItemDTO> MarketNavigationState::allowedRows(const QList<TickerListItemDTO> &rows) const
{
    const BrokerMarketAccess access(menu());
    QList<TickerListItemDTO> allowed;
    for (const TickerListItemDTO &row : rows) {
        // A row without a market cannot be checked against the menu and is left out.
        if (row.market && access.allowsMarketId(int(row.market->wire())))
            allowed.append(row);
    }
    return allowed;
}

// Runs at setup and on each menu change. It rebuilds the markets, filters the rows already loaded
// and, if the selected market is no longer in the list, asks for the first one.
void MarketNavigationState::loadSupportedMarkets()
{
    const std::optional<QStringList> names = menu();
    const BrokerMarketAccess access(names);
    markets_.clear();
    for (const MarketNavigationEntry &entry : allMarkets()) {
        if (access.allows(wireKey(entry.market)))
            markets_.append(entry);
    }
    // An unknown menu shows the spinner, an empty one the notice that no market is available.
    loadingMarkets_ = !names.has_value();
    // Filtering the held rows can only narrow them; rows of a newly allowed market come back with
    // the next load.
    favorites_ = allowedRows(favorites_);
    searchResults_ = allowedRows(searchResults_);
    changed();
    const bool current = std::any_of(markets_.cbegin(), markets_.cend(), [this](const MarketNavigationEntry &entry) {
        return entry.market == inputs_.marketType;
    });
    // Without markets there is nothing to fall back to, and a selection still in the list is left
    // alone.
    if (markets_.isEmpty() || current)
        return;
    // After the frame that shows the list, as the destination rebuilds.
    const MarketType first = markets_.first().market;
    // The market is captured by value, because markets_ may be rebuilt before the timer fires.
    marketFallback_ = Clock::current().singleShot(std::chrono::milliseconds(0), [this, first] {
        if (inputs_.onSelectMarket)
            inputs_.onSelectMarket(first);
    });
}

// Each call restarts the delay, so quick typing sends one request for the last text. Blank text
// sends none and clears the results at once.
void MarketNavigationState::search(const QString &text)
{
    searchDebounce_.cancel();
    // Setting the query here also outdates a request still under way, as runSearch() compares its
    // own text with this one.
    query_ = text.trimmed();
    searchError_.reset();
    changed();
    if (!query_.isEmpty()) {
        searchDebounce_ = Clock::current().singleShot(searchDelay, [this] { loadSearchResults(); });
        return;
    }
    searchResults_.clear();
    searching_ = false;
    changed();
}

void MarketNavigationState::loadSearchResults()
{
    if (query_.isEmpty() || !services_.search)
        return;
    searching_ = true;
    changed();
    // The query is passed by value: the coroutine needs the text it was started with after query_
    // has moved on.
    startDetached(runSearch(weak_from_this(), query_), QStringLiteral("market navigation search"));
}

QCoro::Task<void> MarketNavigationState::runSearch(std::weak_ptr<MarketNavigationState> self, QString query)
{
    // The wait holds no reference: a panel that goes meanwhile is gone.
    decltype(MarketNavigationServices::search) search;
    if (const auto state = self.lock())
        search = state->services_.search;
    else
        co_return;
    SearchKeywordDTO keyword;
    keyword.keyword = query;
    keyword.page = 1;
    keyword.pageSize = searchPageSize;
    auto call = answerOrNone(search(keyword));
    const std::optional<QList<TickerListItemDTO>> rows = co_await std::move(call);
    const auto state = self.lock();
    // If "ab" is answered after "abc" was typed, the answer is dropped. searching_ is left alone,
    // as it then belongs to the newer text.
    if (!state || state->query_ != query)
        co_return;
    if (rows) {
        // Filtered by the menu as it is when the answer comes, not as it was when the search
        // began.
        state->searchResults_ = state->allowedRows(*rows);
        state->searchError_.reset();
    } else {
        // Old rows go, so that they are not taken for matches of the failed query.
        state->searchResults_.clear();
        state->searchError_ = kSearchFailed;
    }
    state->searching_ = false;
    state->changed();
}

void MarketNavigationState::openFavorites()
{
    showFavorites_ = true;
    loadFavorites();
}

void MarketNavigationState::closeFavorites()
{
    showFavorites_ = false;
    changed();
}

void MarketNavigationState::loadFavorites()
{
    if (!services_.favoriteList)
        return;
    loadingFavorites_ = true;
    changed();
    startDetached(runFavorites(weak_from_this()), QStringLiteral("market navigation favourites"));
}

QCoro::Task<void> MarketNavigationState::runFavorites(std::weak_ptr<MarketNavigationState> self)
{
    decltype(MarketNavigationServices::favoriteList) favoriteList;
    if (const auto state = self.lock())
        favoriteList = state->services_.favoriteList;
    else
        co_return;
    auto call = answerOrNone(favoriteList(TickerFavoriteQueryDTO{}));
    const std::optional<QList<TickerListItemDTO>> rows = co_await std::move(call);
    const auto state = self.lock();
    if (!state)
        co_return;
    // A failed load leaves an empty list and sets no error.
    state->favorites_ = rows ? state->allowedRows(*rows) : QList<TickerListItemDTO>();
    state->loadingFavorites_ = false;
    state->changed();
}

void MarketNavigationState::chooseMarket(MarketType market)
{
    // Closing the favourites first lets body() fall back to the markets, unless a query is still
    // typed.
    showFavorites_ = false;
    changed();
    if (inputs_.onSelectMarket)
        inputs_.onSelectMarket(market);
}

void MarketNavigationState::chooseRow(const TickerListItemDTO &row)
{
    const QString ticker = row.ticker.value_or(QString());
    const std::optional<MarketType> market = channelOf(row.market);
    // A row that names no full instrument is ignored without a notice.
    if (ticker.isEmpty() || !market || !inputs_.onSelectSymbol)
        return;
    inputs_.onSelectSymbol({*market, ticker});
}

void MarketNavigationState::removeFavorite(const TickerListItemDTO &row)
{
    const std::optional<MarketType> market = channelOf(row.market);
    if (!market || !services_.unfavorite)
        return;
    startDetached(runRemove(weak_from_this(), InstrumentKey{*market, row.ticker.value_or(QString())}),
                  QStringLiteral("market navigation unfavourite"));
}

QCoro::Task<void> MarketNavigationState::runRemove(std::weak_ptr<MarketNavigationState> self, InstrumentKey instrument)
{
    decltype(MarketNavigationServices::unfavorite) unfavorite;
    if (const auto state = self.lock())
        unfavorite = state->services_.unfavorite;
    else
        co_return;
    TickerDTO request;
    request.ticker = instrument.ticker;
    request.market = *marketTypeEnum(instrument.market);
    // A refusal or a failure leaves the row as it is.
    auto call = answerOrNone(unfavorite(request));
    const std::optional<bool> removed = co_await std::move(call);
    // The list is not edited here: the event returns through the subscription made in setUp() and
    // reloads the favourites if they are open. No answer counts as not removed.
    if (removed.value_or(false) && !self.expired())
        eventBus().fire(TickerFavoriteChangedEvent(instrument.ticker, instrument.market, false));
}

// A typed query wins over the favourites, and these over the markets. Clearing the query while the
// favourites are open therefore leads back to them.
MarketNavigationState::Body MarketNavigationState::body() const
{
    if (!query_.isEmpty()) {
        if (searching_)
            return Body::searchSpinner;
        if (searchError_)
            return Body::searchError;
        return searchResults_.isEmpty() ? Body::searchEmpty : Body::searchResults;
    }
    if (showFavorites_) {
        // The spinner is for a first load; a reload keeps the rows it has on view until the answer
        // comes.
        if (loadingFavorites_ && favorites_.isEmpty())
            return Body::favoritesSpinner;
        return favorites_.isEmpty() ? Body::favoritesEmpty : Body::favorites;
    }
    if (loadingMarkets_)
        return Body::marketsSpinner;
    return markets_.isEmpty() ? Body::marketsEmpty : Body::markets;
}

std::optional<QString> MarketNavigationState::notice() const
{
    switch (body()) {
    case Body::searchError:
        // body() gives this case only while searchError_ is set, so the notice has a text.
        return searchError_;
    case Body::searchEmpty:
        return QStringLiteral("没有匹配的证券");
    case Body::favoritesEmpty:
        return QStringLiteral("暂无自选证券");
    case Body::marketsEmpty:
        return QStringLiteral("暂无可用市场");
    default:
        return std::nullopt;
    }
}

// Empty for every body other than the two row lists, so spinners and notices never come with rows.
QList<TickerListItemDTO> MarketNavigationState::shownRows() const
{
    const Body shown = body();
    QList<TickerListItemDTO> rows;
    if (shown == Body::searchResults) {
        for (const TickerListItemDTO &row : searchResults_) {
            // chooseRow() ignores a row whose market has no channel, so it is not offered.
            if (channelOf(row.market))
                rows.append(row);
        }
    } else if (shown == Body::favorites) {
        for (const TickerListItemDTO &row : favorites_) {
            // A favourite also needs a ticker, without which it could be neither opened nor named
            // in a removal.
            if (channelOf(row.market) && !row.ticker.value_or(QString()).isEmpty())
                rows.append(row);
        }
    }
    return rows;
}

void MarketNavigationState::changed() const
{
    if (changed_)
        changed_();
}

} // namespace tavrin
