/*
 * Holds the closed trades page by page, with a profit summary and the filters for market, side,
 * dates and coin. A changed filter leads to onRefresh(), which resets the query state and then
 * runs the list and the summary requests side by side; onScroll() adds further pages. Each reply
 * is tied to requestGeneration_, so one asked for under older filters is dropped. The coin is
 * owned by the wallet service when there is one, and its changes come back through a subscription.
 */
#include "app/modules/trade/history/controllers/history_logic.h"

#include "app/data/model/trade/order_row_coin.h"
#include "app/data/providers/api_provider.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/format/key_text.h"

#include <QTime>

namespace tavrin {

namespace {

// A missing time becomes the current time, not an empty one, so a row without a close time appears
// to close now. A time of 0 is present and gives the epoch.
QDateTime localTimeOr(const std::optional<qint64> &ms)
{
    return ms ? QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime() : Clock::current().now().toLocalTime();
}

// The fraction is cut off, so 12.9 gives 12. A missing value, or one that has no 64-bit result,
// gives 0.
qint64 wholeOf(const std::optional<Decimal> &value)
{
    return value ? value->truncatedToInt64().value_or(0) : 0;
}

} // namespace

TradeHistoryItem tradeHistoryItemOf(const OrderItemDTO &item)
{
    TradeHistoryItem row;
    row.id = item.orderId.value_or(OrderId());
    // A market code without a known member leaves the row's market text at its default.
    if (const std::optional<MarketTypeEnum> market = memberOf(item.marketType))
        row.market = label(*market).toString();
    row.ticker = item.ticker.value_or(QString());
    row.icon = item.tickerLogo.value_or(QString());
    row.fullName = item.tickerName.value_or(QString());
    row.marginRatio = wholeOf(item.marginRate);
    row.isCreate = true;
    row.isBuy = holds(item.orderSide, OrderSideEnum::buy);
    row.isUsd = holds(item.coinType, CoinTypeEnum::usd);
    row.openPrice = item.price.value_or(Price());
    row.closePrice = item.closePrice.value_or(Price());
    row.qty = item.qty.value_or(Quantity());
    row.closeQty = item.closeQty.value_or(Quantity());
    // The displayed quantity is the closed part: an order of 10 with 4 closed shows 4, while qty
    // keeps the 10.
    row.quantity = row.closeQty;
    // Every amount below is built with this coin, so isUsd has to be set before this point.
    const Coin coin = orderRowCoin(row.isUsd);
    row.amount = orderRowAmount(item.totalAmount, coin);
    row.lossProfit = orderRowAmount(item.profit, coin);
    row.openTime = localTimeOr(item.gmtOpen);
    row.closeTime = localTimeOr(item.gmtClose);
    row.fee = orderRowAmount(item.fee, coin);
    row.interestRatio = item.interestRate.value_or(Decimal());
    row.margin = orderRowAmount(item.marginAmount, coin);
    row.stopLose = item.stopLose.value_or(Price());
    row.stopProfit = item.stopProfit.value_or(Price());
    row.hasFollow = item.hasFollow;
    row.followNickname = item.followNickname;
    row.followAvatar = item.followAvatar;
    // Unlike the opening fee, a missing closing fee is not converted and the field keeps its
    // default.
    if (item.closeFee)
        row.closeFee = orderRowAmount(item.closeFee, coin);
    return row;
}

HistoryLogic::HistoryLogic() : HistoryLogic(Options{}) {}

// Each service may be absent. Without the wallet the coin is USDT, without the provider requests
// end as failures, and without the page service the only filter is the one for all markets.
HistoryLogic::HistoryLogic(Options options)
    : options_(std::move(options)),
      api_(DependencyContainer::instance().tryFind<ApiProvider>()),
      pages_(DependencyContainer::instance().tryFind<PageService>()),
      wallet_(DependencyContainer::instance().tryFind<WalletService>())
{
}

HistoryLogic::~HistoryLogic() = default;

void HistoryLogic::onInit()
{
    // A coin change from anywhere starts again, so pages never mix coins.
    if (wallet_)
        coinWatch_ = wallet_->coinType().subscribe([this](const CoinType &) { refreshDetached(); });
    refreshDetached();
}

void HistoryLogic::onClose()
{
    alive_.end();
    coinWatch_ = {};
}

CoinType HistoryLogic::coin() const { return wallet_ ? wallet_->coinType()() : CoinType::usdt; }

QString HistoryLogic::recordKey(const TradeHistoryItem &item, qsizetype index)
{
    // The index tells apart rows that share an id and a close time, as in "A1_5000_0" and
    // "A1_5000_1". Further pages are appended at the end, so earlier rows keep their keys, and a
    // reset drops the expanded key along with the rows.
    return item.id.text() + u'_' + QString::number(item.closeTime.toMSecsSinceEpoch()) + u'_' + QString::number(index);
}

OrderQueryDTO HistoryLogic::buildQuery(const std::optional<HistorySearchDto> &search) const
{
    OrderQueryDTO query;
    if (const std::optional<MarketTypeEnum> market = selectedMarket_())
        query.marketType = *market;
    query.coinType = coinTypeEnum(coin());
    if (search && search->side)
        query.orderSide = orderSideOf(*search->side);
    if (search && search->dateRange) {
        // Both end days count in full, so a range of a single day runs from 00:00:00.000 to
        // 23:59:59.999 local time.
        query.startTime = QDateTime(search->dateRange->start, QTime(0, 0));
        query.endTime = QDateTime(search->dateRange->end, QTime(23, 59, 59, 999));
    }
    return query;
}

QCoro::Task<void> HistoryLogic::loadData()
{
    // Lets one list request run at a time and none after the last page. A refresh gets through
    // because resetQueryState() clears both flags.
    if (loading_() || noMore_())
        co_return;
    // Generation, page and search are copied before the wait, since the members may belong to
    // another query when the reply arrives.
    const quint64 generation = requestGeneration_;
    const qint64 page = page_();
    const std::optional<HistorySearchDto> search = search_();
    loading_ = true;
    const AliveToken::Watch alive = alive_.watch();
    const PageQuery<OrderQueryDTO> body{page, pageSize, buildQuery(search)};
    bool failed = false;
    QList<OrderItemDTO> items;
    try {
        // Thrown inside the try block so that a missing provider takes the same path as a failed
        // request.
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        QCoro::Task<ApiBaseResponseModel<PageResultTotal<OrderItemDTO>>> asked = api_->orderGetTradeHistory(body);
        items = (co_await std::move(asked)).data.items;
    } catch (...) {
        // Only a local flag is set here. Members may not be touched until the check below has
        // shown that the object and the query are still current.
        failed = true;
    }
    // The token comes first because the generation is a member. loading_ is left as it is: the
    // reset has already lowered it, and it may now stand for a newer request.
    if (alive.expired() || generation != requestGeneration_)
        co_return;
    if (failed) {
        // A failed first page empties the list. A failed later page keeps the rows and page_, so
        // the next scroll asks for the same page again.
        if (page == 1)
            records_ = QList<TradeHistoryItem>();
        loading_ = false;
        co_return;
    }
    const bool usd = coin() == CoinType::usd;
    QList<TradeHistoryItem> rows = page == 1 ? QList<TradeHistoryItem>() : records_();
    for (const OrderItemDTO &item : std::as_const(items)) {
        TradeHistoryItem row = tradeHistoryItemOf(item);
        // Rows of the other coin are left out even if the reply contains them, so a page can add
        // fewer rows than it received.
        if (row.isUsd == usd)
            rows.append(std::move(row));
    }
    records_ = std::move(rows);
    // The received items are counted, not the rows kept. With a page size of 20, a reply of 20
    // with 5 filtered out still leads to page 2, while a reply of 19 ends the list. If the last
    // page is exactly full, one more request finds the end.
    if (items.size() >= pageSize)
        page_ = page + 1;
    else
        noMore_ = true;
    loading_ = false;
}

QCoro::Task<void> HistoryLogic::loadSummaryStat()
{
    // The summary has its own request and leaves loading_ alone, so it neither blocks the list nor
    // is blocked by it.
    const quint64 generation = requestGeneration_;
    const AliveToken::Watch alive = alive_.watch();
    const OrderQueryDTO query = buildQuery(search_());
    std::optional<Decimal> total;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        QCoro::Task<ApiBaseResponseModel<HistoryStatDTO>> asked = api_->orderGetTradeHistoryStat(query);
        total = (co_await std::move(asked)).data.totalProfile.value_or(Decimal());
    } catch (...) {
        // A failure shows the same zero as a reply without a total. Both paths set total, which
        // makes the dereference below valid.
        total = Decimal();
    }
    if (alive.expired() || generation != requestGeneration_)
        co_return;
    summary_ = HistorySummaryData{*total};
}

void HistoryLogic::resetQueryState()
{
    // Raised first, so replies under way are stale before the state they belong to is cleared.
    ++requestGeneration_;
    page_ = 1;
    noMore_ = false;
    // The dropped request will not lower this flag itself, and loadData() would return at once if
    // it stayed up.
    loading_ = false;
    expandedKey_ = std::nullopt;
    summary_ = HistorySummaryData::empty();
    records_ = QList<TradeHistoryItem>();
}

QCoro::Task<void> HistoryLogic::onRefresh()
{
    resetQueryState();
    // Both tasks start running when called, so the two requests overlap, and the awaits only
    // collect them. The reset must come before either, as both copy the generation at their start.
    QCoro::Task<void> list = loadData();
    QCoro::Task<void> stat = loadSummaryStat();
    co_await std::move(list);
    co_await std::move(stat);
}

void HistoryLogic::refreshDetached() { startDetached(onRefresh(), QStringLiteral("the trade history")); }

QCoro::Task<void> HistoryLogic::onSearch(HistorySearchDto criteria)
{
    // Criteria without a side and a date range are stored as no search, so search_ has a value
    // only when it narrows the query.
    if (!criteria.dateRange && !criteria.side)
        search_ = std::nullopt;
    else
        search_ = criteria;
    co_await onRefresh();
}

QCoro::Task<void> HistoryLogic::onShowSearchSheet()
{
    if (!options_.showSearchSheet)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    QCoro::Task<std::optional<HistorySearchDto>> shown = options_.showSearchSheet(search_());
    const std::optional<HistorySearchDto> criteria = co_await std::move(shown);
    // A sheet closed without a result changes nothing, and the token covers this object going away
    // while the sheet was open.
    if (alive.expired() || !criteria)
        co_return;
    co_await onSearch(*criteria);
}

void HistoryLogic::onChangeCoin(CoinType next)
{
    if (next == coin())
        return;
    // The wallet's coin change comes back through its watch, which reloads.
    if (wallet_)
        wallet_->onChangeCoin(next);
    else
        refreshDetached();
}

void HistoryLogic::onSelectMarket(std::optional<MarketTypeEnum> market)
{
    if (market == selectedMarket_())
        return;
    selectedMarket_ = market;
    refreshDetached();
}

void HistoryLogic::onScroll(double remainingBelow)
{
    // The same flags are tested in loadData(); testing them here avoids starting a task for each
    // scroll step. A remainder of exactly loadMoreDistance does not load yet.
    if (loading_() || noMore_() || remainingBelow >= loadMoreDistance)
        return;
    startDetached(loadData(), QStringLiteral("the next trade history page"));
}

QString HistoryLogic::labelForMarket(std::optional<MarketTypeEnum> market) const
{
    if (!market)
        return keyText(QStringLiteral("all"));
    switch (*market) {
    case MarketTypeEnum::forex:
        return keyText(QStringLiteral("Forex"));
    case MarketTypeEnum::spot:
        return keyText(QStringLiteral("Spot"));
    case MarketTypeEnum::crypto:
        return keyText(QStringLiteral("Crypto"));
    case MarketTypeEnum::stock:
        return keyText(QStringLiteral("Stock"));
    case MarketTypeEnum::etf:
        return keyText(QStringLiteral("ETF"));
    case MarketTypeEnum::fund:
        return keyText(QStringLiteral("Fund"));
    case MarketTypeEnum::indices:
        return keyText(QStringLiteral("Indices"));
    }
    return {};
}

QList<std::optional<MarketTypeEnum>> HistoryLogic::marketFilters() const
{
    // The first entry, nullopt, stands for all markets and is there even without a menu.
    QList<std::optional<MarketTypeEnum>> filters{std::nullopt};
    if (!pages_)
        return filters;
    for (const QString &menuName : pages_->marketMenu()()) {
        // Menu names are compared in lower case and the menu's order is kept. A menu of "Stock",
        // "stock" gives one stock filter after the entry for all, and a name that matches no
        // member is skipped.
        const QString name = menuName.toLower();
        for (const auto &entry : EnumTraits<MarketTypeEnum>::members) {
            const std::optional<MarketTypeEnum> market = entry.member;
            if (entry.name == name && !filters.contains(market))
                filters.append(market);
        }
    }
    return filters;
}

void HistoryLogic::toggleExpanded(const QString &key)
{
    // One key is held, so opening a row closes the one before it, and toggling the open row closes
    // it.
    if (expandedKey_() == key)
        expandedKey_ = std::nullopt;
    else
        expandedKey_ = key;
}

} // namespace tavrin
