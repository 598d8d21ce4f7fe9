#pragma once

#include "app/data/model/trade/holding_item_response.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"
#include "app/modules/market/list/detail/controllers/holding_positions_feed.h"
#include "app/modules/market/mixins/market_subscription_lifecycle_mixin.h"
#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_controller.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/money/order_id.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class ApiProvider;
class DependencyContainer;
class PageService;
class UserInfoService;
class WalletService;
struct MarketQuoteDepth;
struct MarketQuoteItem;
struct OrderItemDTO;

// The order list's row of one order item. An item without an opening time
// keeps an invalid time (shown as "--"); the quantity stays exact.
HoldingItemResponse holdingItemOf(const OrderItemDTO &item);

// The ask and bid of one frame.
struct NowPrice {
    Decimal ask;
    Decimal bid;
    friend bool operator==(const NowPrice &, const NowPrice &) = default;
};

// Open positions and pending limit orders per market key.
struct OrderBadgeCounts {
    QMap<QString, int> holdingCounts;
    QMap<QString, int> limitCounts;

    // 0 for completed trades and for a key without counts.
    int countFor(const QString &key, TradeOrderStatus status) const;
    int activeCountFor(const QString &key) const { return countFor(key, TradeOrderStatus::holding) + countFor(key, TradeOrderStatus::limit); }

    friend bool operator==(const OrderBadgeCounts &, const OrderBadgeCounts &) = default;
};

// The rows of one tab's map that a live notice moved: their live price or
// floating profit changed in place, nothing else of the map did.
struct RepricedRows {
    QString tabKey;
    QList<qsizetype> rows;
};

// Puts the close and modify views of one order on screen; the screens
// register one in the dependency container under this type. Each call
// completes when its view has gone.
class HoldingActionViews {
public:
    virtual ~HoldingActionViews() = default;
    virtual QCoro::Task<void> showClose(const HoldingItemWithFrame &row) = 0;
    virtual QCoro::Task<void> showModify(const HoldingItemWithFrame &row, bool isLimit) = 0;
};

// The account's order list: per market tab the open positions, pending
// limit orders or completed trades of the wallet's coin, priced live from
// the quote and depth frames of the visible tab; the tabs' and statuses'
// badges; the close (with its result dialog and watchdog), cancel and
// modify actions. One instance in the dependency container, registered
// also as the shell's and the detail page's feeds. UI thread only.
class HoldingListLogic final : public MarketSubscriptionLifecycleMixin,
                               public HoldingListFeed,
                               public HoldingPositionsFeed {
public:
    static constexpr qint64 pageSize = 100;
    static constexpr std::chrono::seconds closeTimeout{5};
    static constexpr std::chrono::milliseconds refreshDelay{500};

    struct Options {
        MarketSubscriptionRegistry *registry = nullptr;
        SyncFunction sync = {};
        // Without one, the presenter registered when a dialog must open.
        std::shared_ptr<TradeResultDialogPresenter> presenter = nullptr;
        // Shows a translated message; by default the toast overlay.
        std::function<void(QString message)> showToast = {};
    };

    // The tab keys in their fixed order.
    static const QStringList &tabKeys();
    // The market channel of a tab key; none for another key.
    static std::optional<MarketType> marketOfTab(const QString &key);

    // Finds its services in the process's container.
    HoldingListLogic();
    explicit HoldingListLogic(Options options);
    ~HoldingListLogic() override;

    // The instance registered in the container, or a new one registered
    // there under its own type and both feeds (which starts it).
    static std::shared_ptr<HoldingListLogic> obtain(DependencyContainer &container);
    // Removes the instance and its feeds from the container (sign-out).
    static void forget(DependencyContainer &container);

    // Lists and badges.
    QStringList marketMapKeys() const override;
    const Observable<QStringList> &tradeOrderBy() const override { return marketKeys_; }
    const Observable<int> &currentTab() const override { return tabIndex_; }
    QString selectedMarketKey() const;
    MarketType selectedMarketType() const;
    const Observable<HoldingOrderMap> &getOrderList(const QString &tabKey) override;
    const Observable<TradeOrderStatus> &orderStatus() const override { return orderStatus_; }
    const Observable<bool> &isLoading() const override { return isLoading_; }
    const Observable<bool> &isSubmitting() const { return isSubmitting_; }
    const Observable<bool> &closePending() const override { return awaitingCloseResult_; }
    const Observable<OrderBadgeCounts> &orderBadgeCounts() const { return badges_; }
    const Observable<int> &totalOrderBadgeCount() const { return totalBadge_; }
    const Observable<std::optional<NowPrice>> &selectedNowPrice() const { return selectedNowPrice_; }
    TradeResultDialogController &resultDialog() { return resultDialog_; }
    int statusBadgeCount(TradeOrderStatus status) const;
    int marketBadgeCount(const QString &key) const;
    bool isLimitOnlyMarketBadge(const QString &key) const;
    qint64 activeCoinTypeValue() const;
    bool hasDepth() const;
    quint64 badgeGeneration() const noexcept { return badgeGeneration_; }
    // While a map's listeners hear that only live values moved (a quote,
    // depth or profit frame): the rows it moved, so a view updates those
    // alone; none during every other notice.
    const RepricedRows *repricedRows() const noexcept { return repricing_ ? &repriced_ : nullptr; }

    // Tabs and statuses.
    void changeTab(int index) override;
    void selectMarketByValue(const QString &marketKey) override;
    void changeTradeOrderBy(const QStringList &keys) override;
    void changeOrderStatus(int index) override;
    void getHolding() override;
    // Reloads the five maps for the selected status; returns at once while
    // a load runs. A failed load leaves the maps empty and passes its
    // failure on.
    QCoro::Task<void> loadHolding();
    QCoro::Task<void> refreshOrderBadgeCounts();
    // Registers the visible tab's tickers for quotes (and depth).
    void visibility();

    // Order actions.
    void onShowCloseQuantify(const HoldingItemWithFrame &row) override;
    void onShowModifyLimitOrder(const HoldingItemWithFrame &row) override;
    QCoro::Task<void> showCloseQuantify(HoldingItemWithFrame row);
    QCoro::Task<void> showModifyLimitOrder(HoldingItemWithFrame row);
    // True when the close was accepted and its outcome is awaited.
    QCoro::Task<bool> onCloseOrder(HoldingItemWithFrame row, Decimal quantity);
    QCoro::Task<void> onCancelLimitOrder(HoldingItemWithFrame row);
    // True when nothing changed or the change was accepted.
    QCoro::Task<bool> onSetLimitOrder(HoldingItemWithFrame row, QString price, QString stopLoss, QString takeProfit);
    // The reference price of the order whose view is open: the ask for a
    // buy, the bid for a sell; zero before a frame of its ticker.
    Decimal currentPrice() const;
    QString maxAmount() const;
    QString minAmount() const;
    const QString &selectedTicker() const noexcept { return selectedTicker_; }
    const QList<TradeResultDialogDetail> &pendingCloseDetails() const noexcept { return pendingCloseDetails_; }
    bool watchdogArmed() const noexcept { return watchdogArmed_; }

    // The cards of each tab register how to collapse themselves.
    void setCollapseAll(const QString &tabKey, std::function<void()> collapse);

protected:
    void onInit() override;
    void onClose() override;
    void pauseMarketSubscriptions() override;
    void resumeMarketSubscriptions() override;

private:
    Observable<HoldingOrderMap> &ordersOf(const QString &key);
    Observable<HoldingOrderMap> &currentOrders();
    void rebuildKeys();
    void updateTotalBadge();
    void takeFrame(qint64 marketType, const QString &ticker, const NowPrice &price);
    void takeProfitFloat(const OrderId &orderId, const Decimal &profit);
    // Moves live values of the current tab's rows in place; the change adds
    // the places it moved to the list and its listeners hear of them.
    void reprice(const std::function<void(HoldingOrderMap &, QList<qsizetype> &)> &change);
    void orderClosed(const OrderId &orderId);
    void orderReduced(const OrderId &orderId, const std::optional<Decimal> &qty);
    void orderTimedOut(const std::optional<QString> &reason);
    void closeSucceeded();
    void collapseCurrent();
    void cachePendingCloseResult(const HoldingItemWithFrame &row, const Decimal &quantity);
    void clearFloat();
    void toast(const QString &key);
    QCoro::Task<void> reloadAfterRefresh();

    Options options_;
    std::shared_ptr<ApiProvider> api_;
    std::shared_ptr<WalletService> wallet_;
    std::shared_ptr<UserInfoService> users_;
    std::shared_ptr<PageService> pages_;
    // The stored order, cleaned: known keys once each, then the missing ones.
    QStringList savedOrder_;
    Observable<QStringList> marketKeys_{QStringList()};
    Observable<OrderBadgeCounts> badges_{OrderBadgeCounts{}};
    Observable<int> totalBadge_{0};
    quint64 badgeGeneration_ = 0;
    Observable<TradeOrderStatus> orderStatus_{TradeOrderStatus::holding};
    std::map<QString, std::unique_ptr<Observable<HoldingOrderMap>>> orders_;
    RepricedRows repriced_;
    bool repricing_ = false;
    Observable<int> tabIndex_{0};
    Observable<bool> isSubmitting_{false};
    Observable<bool> isLoading_{false};
    // A status or coin change while a load runs loads again after it.
    bool reloadWanted_ = false;
    QString selectedTicker_;
    Observable<std::optional<NowPrice>> selectedNowPrice_{std::nullopt};
    bool selectedIsBuy_ = false;
    bool watchdogArmed_ = false;
    Timer closeWatchdog_;
    Timer refreshTimer_;
    Observable<bool> awaitingCloseResult_{false};
    TradeResultDialogController resultDialog_;
    std::optional<OrderId> pendingCloseOrderId_;
    std::optional<QString> pendingCloseTicker_;
    QList<TradeResultDialogDetail> pendingCloseDetails_;
    std::map<QString, std::function<void()>> collapseAll_;
    std::vector<Subscription> eventSubscriptions_;
    Subscription menuWatch_;
    AliveToken alive_;
};

} // namespace tavrin
