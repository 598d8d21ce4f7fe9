#pragma once

#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_holdings.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/money/order_id.h"
#include "app/utils/reactive/listener_list.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class ApiProvider;
class GlobalService;
class PageService;
class WalletService;

// What the all-positions workspace loads through and whom it follows. The
// current wallet service and API client are asked again when a dialog
// submits, so that a changed account is seen.
struct AssetsPositionsServices {
    using SpotWalletAnswer = ApiBaseResponseModel<WalletDetailVO>;

    std::function<QCoro::Task<SpotWalletAnswer>()> spotWallet;
    HoldingsPageSource holdings;
    std::function<std::shared_ptr<WalletService>()> wallet;
    std::function<std::shared_ptr<const ApiProvider>()> api;
    std::shared_ptr<PageService> pages;
    // None: the workspace counts as signed in.
    std::shared_ptr<GlobalService> global;

    // The application API and the registered services.
    static AssetsPositionsServices app();
};

// What changed in the workspace since the listeners last heard.
struct AssetsPositionsChange {
    enum class Kind {
        all,     // the lists, the loads or the filter
        profit,  // one position's pushed profit (and the counters)
        account, // the account's pushed floating profit
        search,  // the search text, which only the list shows
    };
    Kind kind = Kind::all;
    OrderId orderId = {}; // the position whose profit was pushed
};

// The five account tiles of one moment; none where a part is missing.
struct AssetsAccountSummary {
    std::optional<Decimal> balance;
    std::optional<Decimal> equity;
    std::optional<Decimal> available;
    std::optional<Decimal> margin;
    std::optional<Decimal> frozen;
};

// The all-positions section without its widgets: the spot wallet and every
// open position of the selected coin, kept current from the bus, with the
// market filter, the search and the positions whose action dialog is open.
// Reloads are numbered and capture the coin; pushes are counted so that a
// value pushed after a load began survives that load's answer. UI thread
// only.
class AssetsPositionsWorkspaceState {
public:
    explicit AssetsPositionsWorkspaceState(AssetsPositionsServices services);
    ~AssetsPositionsWorkspaceState();
    AssetsPositionsWorkspaceState(const AssetsPositionsWorkspaceState &) = delete;
    AssetsPositionsWorkspaceState &operator=(const AssetsPositionsWorkspaceState &) = delete;

    // Installs the listeners and the bus subscriptions, then reloads.
    void start();

    [[nodiscard]] Subscription subscribe(std::function<void(const AssetsPositionsChange &)> listener) const
    {
        return changed_.subscribe(std::move(listener));
    }

    // A new load of positions and wallet; completes when both did.
    QCoro::Task<void> reload(bool clear = false);
    void startReload(bool clear = false);

    bool connected() const;
    bool isCurrent(int generation, CoinType coin) const;
    // The wallet's selected coin; USDT without a wallet.
    CoinType coin() const;

    // The display name of the selected coin, "—" without the page service.
    QString accountLabel() const;
    // The account's floating profit; none while no wallet is loaded.
    std::optional<Decimal> accountProfit() const;
    // The wallet service's wallet when it holds one, else the loaded one.
    AssetsAccountSummary accountSummary() const;
    // A position's pushed profit, else its own.
    std::optional<Decimal> profit(const OrderItemDTO &position) const;
    // Winners and losers over all loaded positions; none while loading or
    // after a failure.
    std::optional<std::pair<int, int>> profitCounts() const;

    // Whether the position passes the market filter and the search (any
    // case).
    bool passes(const OrderItemDTO &position) const;
    // The same, over the position's ticker and name already case-folded
    // (as `foldedForSearch` folds them) and the search as `foldedSearch`
    // gives it: a search over a big book folds each text once, not at
    // every keystroke.
    bool passes(const OrderItemDTO &position, QStringView foldedSearch, QStringView foldedTicker,
                QStringView foldedName) const;
    // The search, trimmed and case-folded.
    QString foldedSearch() const;
    static QString foldedForSearch(const std::optional<QString> &text);
    // The positions that pass.
    QList<OrderItemDTO> filtered() const;
    // Where they are in `positions()`.
    QList<qsizetype> filteredIndexes() const;
    // The markets offered: the menu's (or all seven), then those of the
    // loaded positions.
    QList<qint64> markets() const;
    // Positions of that market (all for none); none while loading or after
    // a failure.
    std::optional<int> marketCount(std::optional<qint64> market) const;
    void setMarketFilter(std::optional<qint64> market);
    void setSearchText(const QString &text);

    // Whether an action of the position may be opened now.
    bool actionEnabled(const OrderItemDTO &position, bool close) const;
    // Marks the position busy; false when it is not possible or already so.
    bool beginAction(const OrderItemDTO &position);
    void endAction(const OrderId &orderId);
    // What the dialog asks before it sends: the position as the workspace
    // holds it now, or none when the account, coin, wallet, user or list
    // changed since the dialog opened.
    std::function<std::optional<OrderItemDTO>()> currentPositionCheck(const OrderId &orderId);
    // After a request that changed or may have changed the position.
    static void positionChanged();

    const QList<OrderItemDTO> &positions() const noexcept { return positions_; }
    const std::shared_ptr<const WalletDetailVO> &wallet() const noexcept { return wallet_; }
    const std::shared_ptr<const WsProfitFloatResponse> &accountFloat() const noexcept { return accountFloat_; }
    const std::optional<qint64> &marketFilter() const noexcept { return marketFilter_; }
    const QString &searchText() const noexcept { return search_; }
    // Moves on with every change of what a position's row shows but its
    // pushed profit (which changes that one row); a new filter keeps it.
    quint64 rowsRevision() const noexcept { return rowsRevision_; }
    const QSet<QString> &busyOrders() const noexcept { return busy_; }
    int loadGeneration() const noexcept { return generation_; }
    int positionFloatCounter() const noexcept { return positionFloats_; }
    int walletFloatCounter() const noexcept { return walletFloats_; }
    bool positionsLoading() const noexcept { return positionsLoading_; }
    bool walletLoading() const noexcept { return walletLoading_; }
    const std::optional<QString> &positionsError() const noexcept { return positionsError_; }
    const std::optional<QString> &walletError() const noexcept { return walletError_; }
    const QHash<QString, Decimal> &liveProfit() const noexcept { return liveProfit_; }
    const AssetsPositionsServices &services() const noexcept { return services_; }

private:
    QCoro::Task<void> loadPositions(int generation, CoinType coin, int startCounter);
    QCoro::Task<void> loadWallet(int generation, CoinType coin, int startCounter);
    void acceptProfit(const WsProfitFloatResponse &push);
    void acceptAccountFloat(const WsProfitFloatResponse &push);
    void notify(AssetsPositionsChange change = {})
    {
        if (change.kind == AssetsPositionsChange::Kind::all)
            ++rowsRevision_;
        changed_.notify(change);
    }
    // The filter changed, nothing a row shows.
    void notifyFilter() { changed_.notify({}); }
    int profitSign(const OrderItemDTO &position) const;
    // Adds by to the winners (a positive sign) or the losers (a negative one).
    static void tally(std::pair<int, int> &counts, int sign, int by);

    AssetsPositionsServices services_;
    QString search_;
    quint64 rowsRevision_ = 0;
    QSet<QString> busy_;
    std::vector<Subscription> subscriptions_;
    QHash<QString, Decimal> liveProfit_;
    QHash<QString, int> liveStamp_;
    QList<OrderItemDTO> positions_;
    QHash<QString, qsizetype> indexOf_;
    // Order ids that more than one loaded position carries: a push to one
    // of them moves every position of that id.
    QSet<QString> sharedIds_;
    // The winners and losers as last counted, kept while only pushes change
    // them: a push moves its position from one count to another, so a
    // frame under a busy feed never counts the whole book.
    mutable std::optional<std::pair<int, int>> counts_;
    std::shared_ptr<const WalletDetailVO> wallet_;
    std::shared_ptr<const WsProfitFloatResponse> accountFloat_;
    std::optional<qint64> marketFilter_;
    int generation_ = 0;
    int positionFloats_ = 0;
    int walletFloats_ = 0;
    bool positionsLoading_ = false;
    bool walletLoading_ = false;
    std::optional<QString> positionsError_;
    std::optional<QString> walletError_;
    ListenerList<AssetsPositionsChange> changed_;
    AliveToken alive_;
};

} // namespace tavrin
