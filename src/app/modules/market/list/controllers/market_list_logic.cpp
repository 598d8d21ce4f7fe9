#include "app/modules/market/list/controllers/market_list_logic.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/data/providers/api_provider.h"
#include "app/events/market_events.h"
#include "app/services/page/page_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

MarketListItem marketListItemOf(const TickerListItemDTO &item)
{
    MarketListItem row;
    row.ticker = item.ticker.value_or(QString());
    row.logo = item.logo.value_or(QString());
    row.name = item.name.value_or(QString());
    row.percent = item.percent.value_or(Decimal());
    row.change = item.change.value_or(Decimal());
    row.ask = item.ask.value_or(Decimal());
    row.bid = item.bid.value_or(Decimal());
    row.pricePrecision = static_cast<int>(item.pricePrecision.value_or(0));
    return row;
}

MarketListLogic::MarketListLogic(MarketType market, bool focusList) : MarketListLogic(market, focusList, Options{}) {}

MarketListLogic::MarketListLogic(MarketType market, bool focusList, Options options)
    : MarketSubscriptionLifecycleMixin(options.registry, std::move(options.sync)),
      market_(market),
      focusList_(focusList),
      api_(DependencyContainer::instance().tryFind<ApiProvider>()),
      pageService_(DependencyContainer::instance().tryFind<PageService>()),
      rows_(std::make_unique<MarketListModel>([](const MarketListItem &row) { return row.ticker; },
                                              QList<MarketListModel::Column>{{QString(), {}}}, nullptr,
                                              announceWindow))
{
}

MarketListLogic::~MarketListLogic() = default;

QString MarketListLogic::containerTag(MarketType market, bool focusList)
{
    return value(market).toString() + (focusList ? QStringLiteral("FocusList") : QStringLiteral("List"));
}

std::shared_ptr<MarketListLogic> MarketListLogic::obtain(DependencyContainer &container, MarketType market,
                                                         bool focusList)
{
    const QString tag = containerTag(market, focusList);
    if (auto found = container.tryFind<MarketListLogic>(tag))
        return found;
    return container.put(std::make_shared<MarketListLogic>(market, focusList), {.tag = tag});
}

void MarketListLogic::onInit()
{
    MarketSubscriptionLifecycleMixin::onInit();
    firstLoad_ = Clock::current().atNextFrame([this] {
        if (!isClosed())
            startDetached(getList(), QStringLiteral("the quote list's first page"));
    });
    eventSubscriptions_.push_back(eventBus().subscribe<MarketQuoteEvent>(
        [this](const MarketQuoteEvent &event) { updateFrame(event.data); }));
    eventSubscriptions_.push_back(eventBus().subscribe<TickerFavoriteChangedEvent>(
        [this](const TickerFavoriteChangedEvent &event) {
            handleFavoriteChanged({event.market, event.ticker}, event.isFavorite);
        }));
}

void MarketListLogic::onClose()
{
    firstLoad_.cancel();
    eventSubscriptions_.clear();
    MarketSubscriptionLifecycleMixin::onClose();
}

QCoro::Task<void> MarketListLogic::getList()
{
    if (loading_())
        co_return;
    loading_ = true;
    const AliveToken::Watch alive = alive_.watch();
    const quint64 round = generation_;
    const TickerListQueryDTO query{marketTypeEnum(market_)};
    QList<TickerListItemDTO> items;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        if (focusList_) {
            TickerFavoriteQueryDTO body;
            body.marketType = query.marketType;
            QCoro::Task<ApiBaseResponseModel<QList<TickerListItemDTO>>> asked = api_->marketGetFavoriteList(body);
            items = (co_await std::move(asked)).data;
        } else {
            const PageQuery<TickerListQueryDTO> body{nextPage_, pageSize, query};
            QCoro::Task<ApiBaseResponseModel<PageResultTotal<TickerListItemDTO>>> asked =
                api_->marketGetTickerList(body);
            items = (co_await std::move(asked)).data.items;
        }
    } catch (...) {
        // A later round owns the flag by now.
        if (!alive.expired() && round == generation_)
            loading_ = false;
        throw;
    }
    if (alive.expired() || round != generation_)
        co_return;
    if (!items.isEmpty()) {
        QList<MarketListItem> page;
        page.reserve(items.size());
        for (const TickerListItemDTO &item : std::as_const(items)) {
            // A row without a ticker cannot be keyed; the rest of the page stands.
            if (item.ticker)
                page.append(marketListItemOf(item));
        }
        const std::vector<std::pair<quint64, PrepareRows>> preparers = preparers_;
        for (const auto &[id, prepare] : preparers) {
            co_await prepare(page);
            if (alive.expired() || round != generation_)
                co_return;
        }
        for (const MarketListItem &row : std::as_const(page))
            rows_->upsert(row);
        ++nextPage_;
        sub();
    }
    loading_ = false;
}

Subscription MarketListLogic::prepareRowsWith(PrepareRows prepare)
{
    const quint64 id = nextPreparer_++;
    preparers_.emplace_back(id, std::move(prepare));
    return Subscription([this, id, alive = alive_.watch()] {
        if (!alive.expired())
            std::erase_if(preparers_, [id](const auto &each) { return each.first == id; });
    });
}

void MarketListLogic::refreshData()
{
    ++generation_;
    rows_->setRows({});
    nextPage_ = 1;
    loading_ = false;
    startDetached(getList(), QStringLiteral("the quote list's reload"));
}

QList<MarketListItem> MarketListLogic::list() const
{
    return QList<MarketListItem>(rows_->rows().begin(), rows_->rows().end());
}

bool MarketListLogic::marketIsOpen() const
{
    return pageService_ && pageService_->checkMarketIsOpen(baseType(market_).value_or(market_));
}

QStringList MarketListLogic::tickers() const
{
    QStringList tickers;
    tickers.reserve(static_cast<qsizetype>(rows_->rows().size()));
    for (const MarketListItem &row : rows_->rows())
        tickers.append(row.ticker);
    return tickers;
}

void MarketListLogic::sendIfChanged(const QStringList &tickers)
{
    if (shouldSendSubscription(market_, tickers))
        syncSubscriptions();
}

void MarketListLogic::sub()
{
    const QStringList all = tickers();
    registerSubscription(market_, all);
    if (isSubscriptionActive() && !isSubscriptionPaused())
        sendIfChanged(all);
}

void MarketListLogic::pauseMarketSubscriptions()
{
    sendIfChanged(getMergedSubscriptionsExcludingSelf(market_));
}

void MarketListLogic::resumeMarketSubscriptions()
{
    const QStringList all = tickers();
    if (all.isEmpty())
        return;
    registerSubscription(market_, all);
    sendIfChanged(all);
}

void MarketListLogic::updateFrame(const MarketQuoteItem &quote)
{
    const std::optional<MarketTypeEnum> code = marketTypeEnum(market_);
    if (!code || quote.marketType != value(*code))
        return;
    const MarketListItem *held = rows_->find(quote.ticker);
    if (!held)
        return;
    MarketListItem row = *held;
    row.askTrend = priceDirection(row.ask, quote.ask);
    row.bidTrend = priceDirection(row.bid, quote.bid);
    row.ask = quote.ask;
    row.bid = quote.bid;
    row.change = quote.change;
    row.percent = quote.percent;
    rows_->upsert(std::move(row));
}

void MarketListLogic::handleFavoriteChanged(const InstrumentKey &instrument, bool isFavorite)
{
    if (!focusList_ || instrument.market != market_ || isFavorite)
        return;
    if (rows_->remove(instrument.ticker))
        sub();
}

} // namespace tavrin
