#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/shown_quote_listener.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_actions.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_row_cells.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_services.h"
#include "app/services/wallet/wallet_balance.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/repaint_window.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

struct MarketQuoteItem;
struct WsProfitFloatResponse;

// The state of the positions panel: the selected tab and market, the rows
// of the last load with the tab counts, the funds wallet, the live prices
// (latest ask per quote key, repainted at most every 180 ms) and the live
// profits the server pushes (at once, or with the quotes of the same tick
// when those already wait for the next frame), and the quote subscriptions of the rows on
// screen. The row actions are `actions()`. Results that arrive after the
// tab, the market or the load serial moved on, or after dispose, are
// dropped. UI thread only; `revision` moves on every repaint, and
// `repaintMovesOnlyFigures` tells a repaint for a live price, a pushed
// profit or the funds' floating profit (a view may show it with the next
// frame of a fade) from one for what the trader must see at once (rows
// loaded, an order busy or gone, a tab, a selection).
class PositionsPanelState {
public:
    static constexpr int pageSize = 100;
    static constexpr auto quoteRepaintDelay = std::chrono::milliseconds(180);

    PositionsPanelState(PositionsPanelServices services, PositionPrompts prompts);
    ~PositionsPanelState();
    PositionsPanelState(const PositionsPanelState &) = delete;
    PositionsPanelState &operator=(const PositionsPanelState &) = delete;

    // Watches the coin and the market menu, listens on the event bus and
    // loads the tab and the counts.
    void start();
    // Stops everything, gives up the subscriptions and closes the result
    // dialog; also done on destruction.
    void dispose();
    bool mounted() const { return alive_.isAlive(); }

    void selectTab(const QString &tab);
    void selectMarket(const QString &market);
    QCoro::Task<> loadTab();
    QCoro::Task<> refreshOrderTabTotals();

    // (label, value) of the menu's markets, in menu order, each once.
    QList<std::pair<QString, MarketTypeEnum>> availableMarkets() const;
    // "全部" and the labels of the available markets.
    QStringList marketLabels() const;
    // The market choice when the menu still offers it, else "全部".
    QString shownMarket() const;
    std::optional<qint64> selectedMarketType() const;
    // The tab's caption: translated, with " (count)" from a count of 1.
    QString tabCaption(const QString &tab) const;

    // The first plain channel of a market value; none for other numbers.
    static std::optional<MarketType> positionMarketType(qint64 marketTypeValue);
    static QString positionQuoteKey(MarketType channel, const QString &ticker);
    std::optional<Decimal> currentPositionPrice(const OrderItemDTO &row) const;
    bool marginColumn() const;
    // The inputs of the row at index (which must be in range).
    PositionRowInputs rowInputs(qsizetype index) const;
    // Pending orders: opens the row's detail strip, or closes it.
    void toggleDetails(qsizetype index);

    void onPositionQuote(const MarketQuoteItem &quote) { quoteListener_.hand(quote); }
    // The panel is shown; hidden, the rows follow no quote and, shown
    // again, take the newest of each they missed at once.
    void setShown(bool shown) { quoteListener_.setShown(shown); }
    // How many quotes of the bus the rows took in.
    int quotesTaken() const noexcept { return quoteListener_.taken(); }
    void onProfitFloat(const WsProfitFloatResponse &profit);

    const QString &selectedTab() const { return selectedTab_; }
    const QString &marketChoice() const { return marketChoice_; }
    const QList<OrderItemDTO> &orderRows() const { return orderRows_; }
    const std::optional<WalletDetailVO> &fundsWallet() const { return fundsWallet_; }
    // The funds tab's figures: the loaded wallet with the floating profit
    // the server pushed since (the wallet's own before the first push), as
    // the risk monitor and the order ticket count them; none without a
    // wallet.
    std::optional<WalletBalance> fundsBalance() const;
    qint64 rowsTotal() const { return rowsTotal_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<QString> &loadError() const { return loadError_; }
    const std::optional<OrderId> &selectedOrderId() const { return selectedOrderId_; }
    const QSet<OrderId> &busyOrderIds() const { return busyOrderIds_; }
    const QHash<OrderId, Money> &liveProfits() const { return liveProfits_; }
    const QHash<QString, Decimal> &livePrices() const { return livePrices_; }
    const QString &quoteOwner() const { return quoteOwner_; }
    const std::vector<MarketType> &quoteMarkets() const { return quoteMarkets_; }
    const PositionsPanelServices &services() const { return services_; }
    CoinType selectedCoin() const;
    const Observable<quint64> &revision() const { return revision_; }
    // Whether the repaint being told (to a listener of `revision`) moves
    // live figures only.
    bool repaintMovesOnlyFigures() const noexcept { return figuresOnly_; }

    PositionActions &actions() { return actions_; }

private:
    friend class PositionActions;

    void repaint();
    // A live price or profit moved; nothing else changed.
    void repaintFigures();
    bool takeQuote(const MarketQuoteItem &quote);
    void syncPositionQuoteSubscriptions(const QList<OrderItemDTO> &rows);
    void unregisterQuotes();
    // After the menu changed: falls back to "全部" one turn later when the
    // chosen market left the menu.
    void scheduleMarketFallback();
    void reloadAll();
    OrderQueryDTO query(std::optional<qint64> marketType, std::optional<qint64> orderType) const;

    PositionsPanelServices services_;
    AliveToken alive_;
    QString selectedTab_;
    QString marketChoice_;
    QList<OrderItemDTO> orderRows_;
    std::optional<WalletDetailVO> fundsWallet_;
    qint64 rowsTotal_ = 0;
    QHash<QString, qint64> tabTotals_;
    quint64 totalsSerial_ = 0;
    quint64 loadSerial_ = 0;
    bool isLoading_ = false;
    std::optional<QString> loadError_;
    std::optional<OrderId> selectedOrderId_;
    QSet<OrderId> busyOrderIds_;
    QHash<OrderId, Money> liveProfits_;
    QHash<QString, Decimal> livePrices_;
    QString quoteOwner_;
    std::vector<MarketType> quoteMarkets_;
    RepaintWindow quoteRepaint_{quoteRepaintDelay, [this] {
        if (mounted())
            repaintFigures();
    }};
    Timer fallbackTimer_;
    Subscription coinWorker_;
    Subscription floatWatcher_;
    Subscription menuWatcher_;
    Subscription refreshSubscription_;
    ShownQuoteListener quoteListener_{{.take = [this](const MarketQuoteItem &quote) { return takeQuote(quote); },
                                       .followed = [this] { quoteRepaint_.request(); },
                                       .caughtUp = [this] {
                                           quoteRepaint_.cancel();
                                           repaint();
                                       }}};
    Subscription profitSubscription_;
    Subscription closeSubscription_;
    Subscription reducedSubscription_;
    Subscription timeoutSubscription_;
    Observable<quint64> revision_;
    bool figuresOnly_ = false;
    PositionActions actions_;
    bool started_ = false;
};

} // namespace tavrin
