#pragma once

#include "app/data/model/trade/trade_history_item.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/order_side_enum.h"
#include "app/dataSdk/models/order/order_query_dto.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/select_field/rules/date_range.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;
class PageService;
class WalletService;
struct OrderItemDTO;

// The side filter of the trade history.
enum class TradeBuySellType { buy, sell };

constexpr OrderSideEnum orderSideOf(TradeBuySellType side)
{
    return side == TradeBuySellType::buy ? OrderSideEnum::buy : OrderSideEnum::sell;
}

// The search sheet's criteria; neither set means no search.
struct HistorySearchDto {
    std::optional<DateRange> dateRange;
    std::optional<TradeBuySellType> side;
    friend bool operator==(const HistorySearchDto &, const HistorySearchDto &) = default;
};

// The realised profit or loss of the current filter; zero counts as profit.
struct HistorySummaryData {
    Decimal totalProfitLoss;
    static HistorySummaryData empty() { return {}; }
    bool isProfitPositive() const { return totalProfitLoss.sign() >= 0; }
    friend bool operator==(const HistorySummaryData &, const HistorySummaryData &) = default;
};

// The trade history row of one closed order item. Absent times read as the
// current time; the quantities stay exact.
TradeHistoryItem tradeHistoryItemOf(const OrderItemDTO &item);

// The controller of one trade history page: closed trades of the account's
// coin page by page, their total, the market, date and side filters and
// the one expanded card. Every filter change, refresh or coin change
// (from anywhere) starts again from page 1 and drops answers of earlier
// rounds. UI thread only.
class HistoryLogic : public Lifecycle {
public:
    static constexpr qint64 pageSize = 100;
    // The next page is asked for when less than this remains below the view.
    static constexpr double loadMoreDistance = 240;

    struct Options {
        // Opens the search sheet with the current criteria; completes with
        // the confirmed criteria, none when dismissed.
        std::function<QCoro::Task<std::optional<HistorySearchDto>>(std::optional<HistorySearchDto>)> showSearchSheet;
    };

    // Finds its services in the process's container.
    HistoryLogic();
    explicit HistoryLogic(Options options);
    ~HistoryLogic() override;

    const Observable<QList<TradeHistoryItem>> &records() const noexcept { return records_; }
    const Observable<bool> &noMore() const noexcept { return noMore_; }
    const Observable<bool> &loading() const noexcept { return loading_; }
    const Observable<std::optional<HistorySearchDto>> &search() const noexcept { return search_; }
    const Observable<std::optional<MarketTypeEnum>> &selectedMarket() const noexcept { return selectedMarket_; }
    const Observable<std::optional<QString>> &expandedKey() const noexcept { return expandedKey_; }
    const Observable<HistorySummaryData> &summary() const noexcept { return summary_; }
    const Observable<qint64> &page() const noexcept { return page_; }
    HistorySummaryData summaryData() const { return summary_(); }
    CoinType coin() const;

    // The record key of a row at its index: id, close time in ms, index.
    static QString recordKey(const TradeHistoryItem &item, qsizetype index);

    QCoro::Task<void> loadData();
    QCoro::Task<void> onRefresh();
    QCoro::Task<void> onSearch(HistorySearchDto criteria);
    QCoro::Task<void> onShowSearchSheet();
    void onChangeCoin(CoinType coin);
    void onSelectMarket(std::optional<MarketTypeEnum> market);
    // The list's scroll position moved: loads the next page near the end.
    void onScroll(double remainingBelow);
    QString labelForMarket(std::optional<MarketTypeEnum> market) const;
    QList<std::optional<MarketTypeEnum>> marketFilters() const;
    void toggleExpanded(const QString &key);

    // The filter of the list and of its total.
    OrderQueryDTO buildQuery(const std::optional<HistorySearchDto> &search) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    void resetQueryState();
    QCoro::Task<void> loadSummaryStat();
    void refreshDetached();

    Options options_;
    std::shared_ptr<ApiProvider> api_;
    std::shared_ptr<PageService> pages_;
    std::shared_ptr<WalletService> wallet_;
    Observable<QList<TradeHistoryItem>> records_{QList<TradeHistoryItem>()};
    Observable<bool> noMore_{false};
    Observable<bool> loading_{false};
    Observable<std::optional<HistorySearchDto>> search_{std::nullopt};
    Observable<std::optional<MarketTypeEnum>> selectedMarket_{std::nullopt};
    Observable<std::optional<QString>> expandedKey_{std::nullopt};
    Observable<HistorySummaryData> summary_{HistorySummaryData::empty()};
    Observable<qint64> page_{1};
    quint64 requestGeneration_ = 0;
    Subscription coinWatch_;
    AliveToken alive_;
};

} // namespace tavrin
