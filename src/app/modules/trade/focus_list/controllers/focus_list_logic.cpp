/*
 * Keeps the favourites of five markets as shared immutable lists and turns their tickers into
 * quote subscriptions. load() starts one loadMarket() per market; each filters its reply, has
 * take() publish the rows and counts, and then calls sub() to register the tickers. A menu change
 * clears the lists and starts over. Replies can arrive after such a change or after closing, so
 * generation_, closed_ and alive_ are checked before a reply may touch the object. The order
 * matters there: the old state is made stale first, then reset, then loaded again.
 */
#include "app/modules/trade/focus_list/controllers/focus_list_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/services/page/page_service.h"
#include "app/trading_rules/broker_market_access.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

// load() and marketsChanged() walk this list. A market added here also needs its own cases in
// loadingFlag(), take() and tickersOf(), because the first two treat whatever they don't name as
// indices.
constexpr MarketType favouriteMarkets[] = {MarketType::stock, MarketType::forex, MarketType::crypto, MarketType::spot,
                                           MarketType::indices};

// The shared fields of the rows that carry a price.
template <typename Row>
Row pricedRow(const TickerListItemDTO &item)
{
    // Absent text becomes an empty string and an absent number a zero, so a row has no gaps. The
    // price is the ask. The picture is left to take(), since SpotItem names that field icon and
    // the other rows logo.
    Row row;
    row.ticker = item.ticker.value_or(QString());
    row.name = item.name.value_or(QString());
    row.tcp = item.percent.value_or(Decimal());
    row.tc = item.change.value_or(Decimal());
    row.price = item.ask.value_or(Decimal());
    return row;
}

// The pointer is followed unchecked, so a favourites list must never be null. The members start
// with, and are reset to, empty lists to keep that true.
template <typename Row>
QStringList tickersIn(const FavouriteRows<Row> &rows)
{
    QStringList tickers;
    for (const Row &row : *rows)
        tickers << row.ticker;
    return tickers;
}

} // namespace

FocusListLogic::FocusListLogic() : FocusListLogic(Options{}) {}

// Either service may be absent. Without pages_ no market is allowed, and without api_ loadMarket()
// returns before it raises a flag.
FocusListLogic::FocusListLogic(Options options)
    : MarketSubscriptionLifecycleMixin(options.registry, std::move(options.sync)),
      api_(DependencyContainer::instance().tryFind<ApiProvider>()),
      pages_(DependencyContainer::instance().tryFind<PageService>())
{
}

FocusListLogic::~FocusListLogic() = default;

std::shared_ptr<FocusListLogic> FocusListLogic::obtain(DependencyContainer &container)
{
    if (auto found = container.tryFind<FocusListLogic>())
        return found;
    // The same object goes in under both types, so users of the feed and of the controller share
    // one state.
    auto logic = container.put(std::make_shared<FocusListLogic>());
    container.put<FocusListFeed>(logic);
    return logic;
}

void FocusListLogic::forget(DependencyContainer &container)
{
    // Both entries hold the same instance, so both have to go before the container lets go of it.
    container.remove<FocusListFeed>({}, true);
    container.remove<FocusListLogic>({}, true);
}

void FocusListLogic::onInit()
{
    MarketSubscriptionLifecycleMixin::onInit();
    // Watching the menu before the first load means that a change during that load reaches
    // marketsChanged(), which makes the pending replies stale.
    if (pages_)
        menuWorker_ = pages_->marketMenu().subscribe([this](const QStringList &) { marketsChanged(); });
    startDetached(load(), QStringLiteral("the favourites"));
}

void FocusListLogic::onClose()
{
    // closed_ stops later loads and is not set back, while the raised generation and the ended
    // token turn away replies still under way.
    closed_ = true;
    ++generation_;
    menuWorker_ = {};
    alive_.end();
    MarketSubscriptionLifecycleMixin::onClose();
}

bool FocusListLogic::allows(MarketType type) const
{
    // The access rules are built anew from the current menu on each call, so an answer must not be
    // kept across a menu change.
    return pages_ && BrokerMarketAccess(pages_->marketMenu()()).allows(value(type).toString());
}

Observable<bool> &FocusListLogic::loadingFlag(MarketType market)
{
    switch (market) {
    case MarketType::stock:
        return stockLoading_;
    case MarketType::forex:
        return forexLoading_;
    case MarketType::crypto:
        return cryptoLoading_;
    case MarketType::spot:
        return spotLoading_;
    default:
        return indicesLoading_;
    }
}

const Observable<bool> &FocusListLogic::loadingOf(MarketType market) const
{
    // The cast only reuses the switch above; the caller still gets a const reference and cannot
    // change the flag.
    return const_cast<FocusListLogic *>(this)->loadingFlag(market);
}

QCoro::Task<void> FocusListLogic::load()
{
    std::vector<QCoro::Task<void>> loads;
    // QCoro tasks run as soon as they are called, so the requests are in flight together and the
    // second loop only waits for them to end.
    for (const MarketType market : favouriteMarkets)
        loads.push_back(loadMarket(market));
    for (QCoro::Task<void> &running : loads)
        co_await std::move(running);
}

QCoro::Task<void> FocusListLogic::loadMarket(MarketType market)
{
    Observable<bool> &loading = loadingFlag(market);
    // A market whose flag is up is skipped, which keeps it to one request at a time. Whoever wants
    // a fresh load has to lower the flag first, as marketsChanged() does.
    if (closed_ || !allows(market) || loading() || !api_)
        co_return;
    const quint64 generation = generation_;
    const AliveToken::Watch alive = alive_.watch();
    loading = true;
    const qint64 code = qint64(value(*marketTypeEnum(market)));
    std::optional<QList<TickerListItemDTO>> items;
    try {
        TickerFavoriteQueryDTO body;
        body.marketType = WireEnum<MarketTypeEnum>(code);
        QCoro::Task<ApiBaseResponseModel<QList<TickerListItemDTO>>> asked = api_->marketGetFavoriteList(body);
        items = (co_await std::move(asked)).data;
    } catch (...) {
        // The list keeps its rows until the next menu change.
    }
    // The token is tested first because the other two checks read members, which may be gone after
    // the wait. A stale reply leaves the loading flag alone, since by now it may belong to a newer
    // request.
    if (alive.expired() || closed_ || generation != generation_)
        co_return;
    // A failed request leaves items unset and the rows as they were. A successful but empty reply
    // does go on, and clears the rows and the tickers.
    if (items && allows(market)) {
        QList<TickerListItemDTO> kept;
        for (const TickerListItemDTO &item : std::as_const(*items)) {
            // Rows of another market and rows with a missing or blank ticker are dropped, so a
            // ticker of two spaces never becomes a subscription. The ticker that is kept is not
            // trimmed.
            if (item.market == code && item.ticker && !item.ticker->trimmed().isEmpty())
                kept << item;
        }
        take(market, kept);
        sub(market);
    }
    loading = false;
}

void FocusListLogic::take(MarketType market, const QList<TickerListItemDTO> &items)
{
    switch (market) {
    case MarketType::stock: {
        QList<StockItem> rows;
        for (const TickerListItemDTO &item : items) {
            StockItem row = pricedRow<StockItem>(item);
            row.logo = item.logo.value_or(QString());
            rows << row;
        }
        // A new list is published instead of changing the old one, so a reader still holding the
        // earlier pointer sees a consistent list.
        stock_ = std::make_shared<const QList<StockItem>>(std::move(rows));
        break;
    }
    case MarketType::forex: {
        QList<ForexItem> rows;
        for (const TickerListItemDTO &item : items) {
            const QString logo = item.logo.value_or(QString());
            // A forex logo may hold several parts split by commas, and the first is used:
            // "a.png,b.png" gives "a.png", and text without a comma is taken whole. These rows
            // carry no price.
            rows << ForexItem{logo.section(u',', 0, 0), item.ticker.value_or(QString()), item.name.value_or(QString())};
        }
        forex_ = std::make_shared<const QList<ForexItem>>(std::move(rows));
        break;
    }
    case MarketType::crypto: {
        QList<CryptoItem> rows;
        for (const TickerListItemDTO &item : items) {
            CryptoItem row = pricedRow<CryptoItem>(item);
            row.logo = item.logo.value_or(QString());
            rows << row;
        }
        crypto_ = std::make_shared<const QList<CryptoItem>>(std::move(rows));
        break;
    }
    case MarketType::spot: {
        QList<SpotItem> rows;
        for (const TickerListItemDTO &item : items) {
            SpotItem row = pricedRow<SpotItem>(item);
            row.icon = item.logo.value_or(QString());
            rows << row;
        }
        spot_ = std::make_shared<const QList<SpotItem>>(std::move(rows));
        break;
    }
    default: {
        QList<FocusListItem> rows;
        for (const TickerListItemDTO &item : items) {
            FocusListItem row = pricedRow<FocusListItem>(item);
            row.logo = item.logo.value_or(QString());
            rows << row;
        }
        indices_ = std::make_shared<const QList<FocusListItem>>(std::move(rows));
        break;
    }
    }
    recount();
}

void FocusListLogic::recount()
{
    counts_ = Counts{{MarketType::stock, int(stock_()->size())},
                     {MarketType::forex, int(forex_()->size())},
                     {MarketType::crypto, int(crypto_()->size())},
                     {MarketType::spot, int(spot_()->size())},
                     {MarketType::indices, int(indices_()->size())}};
}

QStringList FocusListLogic::tickersOf(MarketType market) const
{
    switch (market) {
    case MarketType::forex:
        return tickersIn(forex_());
    case MarketType::spot:
        return tickersIn(spot_());
    case MarketType::crypto:
        return tickersIn(crypto_());
    case MarketType::stock:
    case MarketType::stockTrade:
        return tickersIn(stock_());
    case MarketType::indices:
        return tickersIn(indices_());
    default:
        return {};
    }
}

void FocusListLogic::sub(MarketType market)
{
    // The stock trade channel carries the stock favourites while stocks are offered.
    const MarketType offered = market == MarketType::stockTrade ? MarketType::stock : market;
    const QStringList tickers = allows(offered) ? tickersOf(market) : QStringList();
    registerSubscription(market, tickers);
}

void FocusListLogic::subAll()
{
    for (const MarketType market :
         {MarketType::stock, MarketType::forex, MarketType::crypto, MarketType::spot, MarketType::indices})
        sub(market);
}

void FocusListLogic::marketsChanged()
{
    // Raised before anything is cleared, so a reply to an earlier request can no longer refill the
    // lists.
    ++generation_;
    stock_ = std::make_shared<const QList<StockItem>>();
    forex_ = std::make_shared<const QList<ForexItem>>();
    crypto_ = std::make_shared<const QList<CryptoItem>>();
    spot_ = std::make_shared<const QList<SpotItem>>();
    indices_ = std::make_shared<const QList<FocusListItem>>();
    // The stale requests will not lower their flags, and load() would skip each market whose flag
    // is still up.
    for (const MarketType market : favouriteMarkets)
        loadingFlag(market) = false;
    recount();
    // The lists are empty here, so this registers no tickers until the new replies arrive.
    subAll();
    startDetached(load(), QStringLiteral("the favourites after a market menu change"));
}

void FocusListLogic::pauseMarketSubscriptions() { syncSubscriptions(); }

// Tickers are read from the lists as they stand now, so rows that changed during the pause are
// included.
void FocusListLogic::resumeMarketSubscriptions() { subAll(); }

} // namespace tavrin
