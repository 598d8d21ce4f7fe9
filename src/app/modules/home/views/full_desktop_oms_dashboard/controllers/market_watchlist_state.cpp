/*
 * Holds the rows, paging, favourite marks and search text of a market list, and keeps the
 * live-quote registrations in step with the rows. loadQuotes starts a detached request; on its
 * reply runLoad merges the items, registers their tickers and reports the change. Quote events
 * then update single rows through indexOfKey_, which must always match the positions in quotes_.
 * Favourite toggles go out as requests and return as events. The object must be owned by a
 * shared_ptr before setUp, because the tasks reach it through weak_from_this.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/market_watchlist_state.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/events/market_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/controllers/market_data_owner_key.h"
#include "app/services/page/page_service.h"
#include "app/trading_rules/broker_market_access.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/key_text.h"

#include <algorithm>

namespace tavrin {

namespace {

const QString kLoadFailed = QStringLiteral("市场数据加载失败，请稍后重试");
const QString kUnsupported = QStringLiteral("暂不支持此市场的数据类型");

} // namespace

MarketWatchlistServices MarketWatchlistServices::app()
{
    MarketWatchlistServices services;
    // Looks the provider up at each request, so building the services does not need it yet.
    const auto api = [] { return DependencyContainer::instance().find<ApiProvider>(); };
    services.favoriteList = [api](TickerFavoriteQueryDTO query) -> QCoro::Task<QList<TickerListItemDTO>> {
        // The call is made before the first co_await: the captured `api` lives in the function
        // object, while `query` is taken by value and stays in the coroutine frame.
        auto call = api()->marketGetFavoriteList(query);
        co_return (co_await std::move(call)).data;
    };
    services.tickerList =
        [api](PageQuery<TickerListQueryDTO> query) -> QCoro::Task<PageResultTotal<TickerListItemDTO>> {
        auto call = api()->marketGetTickerList(query);
        co_return (co_await std::move(call)).data;
    };
    services.favorite = [api](TickerDTO ticker) -> QCoro::Task<bool> {
        auto call = api()->marketFavoriteTicker(ticker);
        co_return (co_await std::move(call)).data;
    };
    services.unfavorite = [api](TickerDTO ticker) -> QCoro::Task<bool> {
        auto call = api()->marketUnfavoriteTicker(ticker);
        co_return (co_await std::move(call)).data;
    };
    services.registry = &MarketSubscriptionRegistry::instance();
    services.syncSubscriptions = [] { MarketDataSender::instance().syncSubscriptions(); };
    // Without a PageService there is no menu, which is different from an empty one: loadQuotes
    // does not load at all then.
    services.marketMenu = []() -> std::optional<QStringList> {
        const auto pages = DependencyContainer::instance().tryFind<PageService>();
        if (!pages)
            return std::nullopt;
        return pages->marketMenu().value();
    };
    services.watchMarketMenu = [](std::function<void()> changed) -> Subscription {
        const auto pages = DependencyContainer::instance().tryFind<PageService>();
        if (!pages)
            return {};
        // The new menu is not passed on; the listener reads it again through marketMenu.
        return pages->marketMenu().subscribe([changed = std::move(changed)](const QStringList &) { changed(); });
    };
    return services;
}

MarketWatchlistState::MarketWatchlistState(MarketWatchlistServices services, std::function<void()> changed)
    : services_(std::move(services)), changed_(std::move(changed)),
      owner_(marketDataOwnerKey(QStringLiteral("full-market-")))
{
    // The rest of the class uses the registry without a null check, so it is filled in here.
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
}

MarketWatchlistState::~MarketWatchlistState()
{
    // Events are cut off before anything else is taken down, so none arrives in a half-closed
    // state. The registrations are removed only if setUp ran.
    subscriptions_.clear();
    repaint_.cancel();
    if (live_)
        unregisterAll();
}

void MarketWatchlistState::setUp()
{
    // A second call does nothing; otherwise each event would be handled twice.
    if (live_)
        return;
    live_ = true;
    subscriptions_.push_back(
        eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) { handleQuote(event.data); }));
    subscriptions_.push_back(eventBus().subscribe<TickerFavoriteChangedEvent>([this](const TickerFavoriteChangedEvent &event) {
        handleFavoriteChanged({event.market, event.ticker}, event.isFavorite);
    }));
    if (services_.watchMarketMenu)
        subscriptions_.push_back(services_.watchMarketMenu([this] { brokerMarketsChanged(); }));
    // Does nothing while the menu is unavailable. The menu watch above is already in place by
    // then, and brokerMarketsChanged loads once it reports.
    loadQuotes(true);
}

// Only stores both values and reports no change. runLoad calls `select` with the first row when
// the symbol is absent or empty.
void MarketWatchlistState::setSelection(std::optional<QString> selectedSymbol,
                                        std::function<void(const InstrumentKey &)> select)
{
    selectedSymbol_ = std::move(selectedSymbol);
    select_ = std::move(select);
}

// A key counts only if its member also has a marketTypeEnum, the value that list requests are made
// with.
std::optional<MarketType> MarketWatchlistState::typeForKey(const QString &key)
{
    for (const auto &member : EnumTraits<MarketType>::members) {
        if (member.value == key && member.marketTypeEnum)
            return member.member;
    }
    return std::nullopt;
}

QString MarketWatchlistState::categoryLabel(const QString &key)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("stock"), QStringLiteral("Stock")},     {QStringLiteral("forex"), QStringLiteral("Forex")},
        {QStringLiteral("spot"), QStringLiteral("Spot")},       {QStringLiteral("crypto"), QStringLiteral("Crypto")},
        {QStringLiteral("indices"), QStringLiteral("Indices")}, {QStringLiteral("fund"), QStringLiteral("Fund")}};
    // The strip shows its labels as given, so this one is translated here.
    if (key == favorites)
        return fullDesktopText(QStringLiteral("自选"));
    if (key == QLatin1String("etf"))
        return QStringLiteral("ETF");
    if (const auto found = keys.constFind(key); found != keys.constEnd())
        return keyText(*found);
    // An unknown key is shown as it is.
    return key;
}

// Favourites always come first, even without a menu. Menu keys that match no market type are left
// out.
QStringList MarketWatchlistState::categories() const
{
    QStringList keys{favorites};
    const std::optional<QStringList> menu = services_.marketMenu ? services_.marketMenu() : std::nullopt;
    for (const QString &key : menu.value_or(QStringList())) {
        if (typeForKey(key))
            keys.append(key);
    }
    return keys;
}

// Falls back for display only; category_ stays as it was, so the category shows again if the menu
// brings it back.
QString MarketWatchlistState::shownCategory() const
{
    return categories().contains(category_) ? category_ : favorites;
}

// Gives stock when the category names no market type, so check isFavorites before relying on the
// result.
MarketType MarketWatchlistState::marketType() const { return typeForKey(category_).value_or(MarketType::stock); }

// Reads the menu on each call, so a changed menu counts at once.
bool MarketWatchlistState::allows(MarketType type) const
{
    const std::optional<QStringList> menu = services_.marketMenu ? services_.marketMenu() : std::nullopt;
    return BrokerMarketAccess(menu).allows(wireKey(type));
}

void MarketWatchlistState::changed() const
{
    if (changed_)
        changed_();
}

void MarketWatchlistState::sync() const
{
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

void MarketWatchlistState::loadQuotes(bool reset)
{
    // One load at a time: a call during a running load is dropped, not queued.
    if (loading_ || loadingMore_)
        return;
    if (!services_.marketMenu || !services_.marketMenu())
        return;
    if (!isFavorites() && !allows(marketType()))
        return;
    if (!isFavorites() && !typeForKey(category_)) {
        error_ = kUnsupported;
        changed();
        return;
    }
    if (reset) {
        // The flags are set before the task starts, because a QCoro task runs at once up to its
        // first wait and clears them when it ends. Reset and further pages have separate flags so
        // a view can tell them apart.
        loading_ = true;
        error_.reset();
    } else {
        loadingMore_ = true;
    }
    changed();
    startDetached(runLoad(weak_from_this(), reset), QStringLiteral("watchlist load"));
}

// Static and given a weak pointer, so the waiting coroutine holds no bare `this` to a state that
// may be destroyed meanwhile.
QCoro::Task<void> MarketWatchlistState::runLoad(std::weak_ptr<MarketWatchlistState> weak, bool reset)
{
    QString category;
    MarketType remembered = MarketType::stock;
    bool favoritesCategory = true;
    std::optional<QCoro::Task<QList<TickerListItemDTO>>> favoriteCall;
    std::optional<QCoro::Task<PageResultTotal<TickerListItemDTO>>> pageCall;
    {
        // Held only while the request is made: the wait must not keep a
        // closed panel's state alive.
        const auto self = weak.lock();
        // Category and market are copied now, since both may have changed by the time the reply
        // comes.
        category = self->category_;
        remembered = self->marketType();
        favoritesCategory = self->isFavorites();
        if (favoritesCategory) {
            favoriteCall.emplace(self->services_.favoriteList(TickerFavoriteQueryDTO{}));
        } else {
            PageQuery<TickerListQueryDTO> query;
            // page_ is the next page to ask for and not the last one loaded; a reset ignores it
            // and asks for page 1.
            query.page = reset ? 1 : self->page_;
            query.pageSize = pageSize;
            query.query.marketType = marketTypeEnum(remembered);
            pageCall.emplace(self->services_.tickerList(query));
        }
    }
    QList<TickerListItemDTO> items;
    std::optional<qint64> total;
    bool failed = false;
    try {
        if (favoriteCall) {
            items = co_await std::move(*favoriteCall);
        } else {
            PageResultTotal<TickerListItemDTO> page = co_await std::move(*pageCall);
            items = std::move(page.items);
            total = page.total;
        }
    } catch (...) {
        // Only noted here: whether the failure still matters depends on the category check below.
        failed = true;
    }
    // A reply for a category that has been left is dropped. The loading flags stay untouched,
    // because selectCategory has already cleared them and they may now belong to the new
    // category's load.
    const auto state = weak.lock();
    if (!state || state->category_ != category)
        co_return;
    if (failed) {
        state->error_ = kLoadFailed;
    } else {
        state->merge(items, reset, remembered);
        if (total) {
            state->total_ = *total;
            // After a reset page 1 is in, so 2 comes next. A failed load does not get here, and
            // the next attempt asks for the same page again.
            state->page_ = reset ? 2 : state->page_ + 1;
        }
        if ((!state->selectedSymbol_ || state->selectedSymbol_->isEmpty()) && !state->quotes_.isEmpty() && state->select_)
            state->select_(state->quotes_.first().instrument());
        // Follows merge, because the registrations are built from the merged rows.
        state->reregister();
    }
    state->loading_ = false;
    state->loadingMore_ = false;
    state->changed();
}

// Adds items to the rows, or replaces the rows on reset. A ticker that is already listed is
// updated in place, so pages that overlap give no duplicate rows.
void MarketWatchlistState::merge(const QList<TickerListItemDTO> &items, bool reset, MarketType remembered)
{
    if (reset) {
        quotes_.clear();
        indexOfKey_.clear();
    }
    for (const TickerListItemDTO &item : items) {
        if (!item.ticker || item.ticker->isEmpty())
            continue;
        // Favourites mix markets, so each item's own market decides. In a market category the type
        // noted at the request is used.
        const std::optional<MarketType> type = isFavorites() ? channelOf(item.market) : remembered;
        if (!type || !allows(*type))
            continue;
        StockQuote quote = StockQuote::fromDto(item, *type);
        const QString key = quote.quoteKey();
        if (const auto found = indexOfKey_.constFind(key); found != indexOfKey_.constEnd()) {
            quotes_[*found] = std::move(quote);
        } else {
            // The size before the append is the index the new row gets, so the insert must come
            // first.
            indexOfKey_.insert(key, quotes_.size());
            quotes_.append(std::move(quote));
        }
    }
}

// Groups the rows by market and registers one ticker list per market: stock A, forex X, stock B
// give stock with A and B, and forex with X.
void MarketWatchlistState::reregister()
{
    QList<MarketType> markets;
    QHash<MarketType, QStringList> groups;
    for (const StockQuote &quote : std::as_const(quotes_)) {
        if (!groups.contains(quote.market))
            markets.append(quote.market);
        groups[quote.market].append(quote.ticker);
    }
    // Markets that no longer have a row are dropped first. This needs the old subscribedMarkets_,
    // so it must run before the list is replaced.
    for (MarketType type : std::as_const(subscribedMarkets_)) {
        if (!groups.contains(type))
            services_.registry->unregister(owner_, type);
    }
    subscribedMarkets_ = markets;
    for (MarketType type : std::as_const(markets))
        services_.registry->registerTickers(owner_, type, groups.value(type));
    // One sync after the registry changes, instead of one per market.
    sync();
}

void MarketWatchlistState::unregisterAll()
{
    // Works from subscribedMarkets_ and not from the rows, so it does not matter whether the rows
    // are cleared before or after.
    for (MarketType type : std::as_const(subscribedMarkets_))
        services_.registry->unregister(owner_, type);
    subscribedMarkets_.clear();
    sync();
}

void MarketWatchlistState::maybeLoadMore(qreal remainingBelow)
{
    // Favourites arrive in one list without a total, so there is no further page to ask for.
    if (isFavorites() || loading_ || loadingMore_)
        return;
    // With 50 of 120 rows loaded, the next page is requested once fewer than 160 remain below the
    // view. total_ is 0 until a first page has arrived.
    if (quotes_.size() < total_ && remainingBelow < 160)
        loadQuotes(false);
}

// Fetches which tickers of a market are favourites, for the marks in a market category. The rows
// themselves come from loadQuotes.
void MarketWatchlistState::loadFavoriteSymbols(MarketType type)
{
    if (!allows(type) || !services_.favoriteList)
        return;
    startDetached(runFavoriteSymbols(weak_from_this(), type), QStringLiteral("watchlist favourite marks"));
}

QCoro::Task<void> MarketWatchlistState::runFavoriteSymbols(std::weak_ptr<MarketWatchlistState> weak, MarketType type)
{
    TickerFavoriteQueryDTO query;
    query.marketType = marketTypeEnum(type);
    // The task runs up to its first wait inside loadFavoriteSymbols, so the state still exists at
    // this lock; after the wait it has to be checked.
    auto call = weak.lock()->services_.favoriteList(query);
    QList<TickerListItemDTO> items;
    try {
        items = co_await std::move(call);
    } catch (...) {
        // A failure keeps the marks as they are and shows no error, since the list works without
        // them.
        co_return;
    }
    const auto state = weak.lock();
    // Marks for a market that is no longer shown are dropped.
    if (!state || state->isFavorites() || state->marketType() != type)
        co_return;
    // The market's own keys go; the other markets' favourites stay.
    const QString prefix = InstrumentKey{type, {}}.text();
    state->favoriteKeys_.removeIf([&prefix](const QString &key) { return key.startsWith(prefix); });
    for (const TickerListItemDTO &item : std::as_const(items)) {
        if (item.ticker && !item.ticker->isEmpty())
            state->favoriteKeys_.append(InstrumentKey{type, *item.ticker}.text());
    }
    state->favoriteKeys_.removeDuplicates();
    state->changed();
}

void MarketWatchlistState::selectCategory(const QString &key)
{
    if (key == category_)
        return;
    // Checked before anything is changed, so a key that is unknown or not allowed leaves the
    // current category fully working.
    if (key != favorites) {
        const std::optional<MarketType> type = typeForKey(key);
        if (!type || !allows(*type))
            return;
    }
    // Ends the old category's registrations; the new ones follow when its rows arrive.
    unregisterAll();
    category_ = key;
    expanded_ = true;
    quotes_.clear();
    indexOfKey_.clear();
    page_ = 1;
    total_ = 0;
    error_.reset();
    // The flags of a load still running for the old category must go, or loadQuotes below would
    // return at once. That load's reply is dropped by the category check in runLoad.
    loading_ = false;
    loadingMore_ = false;
    changed();
    loadQuotes(true);
    if (!isFavorites())
        loadFavoriteSymbols(marketType());
}

void MarketWatchlistState::brokerMarketsChanged()
{
    if (!live_)
        return;
    // The shown market itself is gone, so switch to favourites; selectCategory does the clearing
    // and loading.
    if (!isFavorites() && !allows(marketType())) {
        selectCategory(favorites);
        return;
    }
    // Runs backwards, because removeQuote moves the later rows up: going forwards would skip the
    // row after each removed one.
    for (qsizetype i = quotes_.size() - 1; i >= 0; --i) {
        if (!allows(quotes_.at(i).market))
            removeQuote(quotes_.at(i).quoteKey());
    }
    // Marks may belong to markets that are no longer allowed, so they are dropped together and
    // fetched again for the shown market.
    favoriteKeys_.clear();
    loadQuotes(true);
    if (!isFavorites())
        loadFavoriteSymbols(marketType());
    changed();
}

bool MarketWatchlistState::isFavorite(const StockQuote &quote) const
{
    // In the favourites category each row is a favourite by definition, without a look at
    // favoriteKeys_.
    return isFavorites() || favoriteKeys_.contains(quote.quoteKey());
}

void MarketWatchlistState::toggleFavorite(const StockQuote &quote)
{
    if (!allows(quote.market))
        return;
    // The direction is fixed at the click, so a list that changes during the request does not turn
    // an add into a removal.
    startDetached(runToggle(weak_from_this(), quote, isFavorite(quote)), QStringLiteral("watchlist favourite"));
}

// `quote` is taken by value, because the row it came from may move or vanish during the wait.
QCoro::Task<void> MarketWatchlistState::runToggle(std::weak_ptr<MarketWatchlistState> weak, StockQuote quote,
                                                  bool wasFavorite)
{
    TickerDTO ticker;
    ticker.ticker = quote.ticker;
    ticker.market = marketTypeEnum(quote.market);
    std::optional<QCoro::Task<bool>> call;
    if (const auto state = weak.lock()) {
        if (wasFavorite)
            call.emplace(state->services_.unfavorite(ticker));
        else
            call.emplace(state->services_.favorite(ticker));
    }
    bool accepted = false;
    try {
        accepted = co_await std::move(*call);
    } catch (...) {
        // A failed request fires no event, so the mark stays as it was.
        co_return;
    }
    // The panel follows the event when it comes back, like every other one.
    if (accepted)
        eventBus().fire(TickerFavoriteChangedEvent(quote.ticker, quote.market, !wasFavorite));
}

// Applies a favourite change, from this panel or elsewhere. A market category only updates its
// marks; the favourites category gains or loses a row.
void MarketWatchlistState::handleFavoriteChanged(const InstrumentKey &instrument, bool favorite)
{
    if (!allows(instrument.market))
        return;
    const QString key = instrument.text();
    if (!isFavorites()) {
        // favoriteKeys_ is kept up for the shown market only; another market's marks are fetched
        // when it is selected.
        if (instrument.market != marketType())
            return;
        if (favorite && !favoriteKeys_.contains(key))
            favoriteKeys_.append(key);
        else if (!favorite)
            favoriteKeys_.removeAll(key);
        changed();
        return;
    }
    if (favorite) {
        // The event carries no name or price to build a row from, so an added favourite needs a
        // reload.
        loadQuotes(true);
        return;
    }
    if (!indexOfKey_.contains(key))
        return;
    removeQuote(key);
    changed();
    // Only this market's registration changes, so its remaining tickers are collected and the
    // other markets are left alone.
    QStringList remaining;
    for (const StockQuote &quote : std::as_const(quotes_)) {
        if (quote.market == instrument.market)
            remaining.append(quote.ticker);
    }
    if (!remaining.isEmpty()) {
        services_.registry->registerTickers(owner_, instrument.market, remaining);
    } else {
        services_.registry->unregister(owner_, instrument.market);
        // Keeps subscribedMarkets_ in line with the registry, so a later unregisterAll does not
        // remove this market again.
        subscribedMarkets_.removeAll(instrument.market);
    }
    sync();
}

void MarketWatchlistState::removeQuote(const QString &key)
{
    const auto found = indexOfKey_.constFind(key);
    if (found == indexOfKey_.constEnd())
        return;
    quotes_.removeAt(*found);
    // Removing a row shifts those behind it: with A, B, C, taking out B moves C from 2 to 1. The
    // index is therefore rebuilt from the rows.
    indexOfKey_.clear();
    for (qsizetype i = 0; i < quotes_.size(); ++i)
        indexOfKey_.insert(quotes_.at(i).quoteKey(), i);
}

// Updates one row from a live quote by a hash lookup, without a search through the list. Quotes
// for another market or an unlisted ticker are ignored.
void MarketWatchlistState::handleQuote(const MarketQuoteItem &item)
{
    const std::optional<MarketType> type = channelOf(item.marketType);
    if (!type || (!isFavorites() && *type != marketType()))
        return;
    const auto found = indexOfKey_.constFind(InstrumentKey{*type, item.ticker}.text());
    if (found == indexOfKey_.constEnd())
        return;
    // The shown price is the ask. Name and other fields keep what the last load gave them.
    quotes_[*found].price = item.ask;
    quotes_[*found].percent = item.percent;
    // Goes through repaint_ instead of calling changed here; the destructor cancels a request
    // still open.
    repaint_.request();
}

// Changes only what matchingQuotes returns; rows and registrations stay, so hidden rows keep
// getting live prices.
void MarketWatchlistState::setQuery(QString query)
{
    query_ = std::move(query);
    changed();
}

void MarketWatchlistState::toggleExpanded()
{
    expanded_ = !expanded_;
    changed();
}

QList<StockQuote> MarketWatchlistState::matchingQuotes() const
{
    if (query_.isEmpty())
        return quotes_;
    // Both sides are lowered and the match may be anywhere in the ticker or name: "ap" finds AAPL.
    const QString needle = query_.toLower();
    QList<StockQuote> matching;
    for (const StockQuote &quote : quotes_) {
        if (quote.ticker.toLower().contains(needle) || quote.name.toLower().contains(needle))
            matching.append(quote);
    }
    return matching;
}

} // namespace tavrin
