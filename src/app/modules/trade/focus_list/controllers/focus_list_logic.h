#pragma once

#include "app/data/model/market/favourite_ticker_item.h"
#include "app/data/model/market/forex_item.h"
#include "app/data/model/market/spot_item.h"
#include "app/data/model/market/stock_item.h"
#include "app/data/model/social/focus_list_item.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"
#include "app/modules/market/mixins/market_subscription_lifecycle_mixin.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QStringList>

#include <QCoroTask>

#include <memory>

namespace tavrin {

class ApiProvider;
class DependencyContainer;
class PageService;
struct TickerListItemDTO;

// A market's favourites as one load left them; a load replaces the list.
template <typename Row>
using FavouriteRows = std::shared_ptr<const QList<Row>>;

// The user's favourite tickers of stock, forex, crypto, spot and indices,
// limited to the broker's markets and reloaded from scratch whenever the
// market menu changes; their tickers are this controller's quote
// subscription while it is active. One instance in the dependency
// container, registered also as the shell's favourites feed. UI thread
// only.
class FocusListLogic final : public MarketSubscriptionLifecycleMixin, public FocusListFeed {
public:
    struct Options {
        MarketSubscriptionRegistry *registry = nullptr;
        SyncFunction sync = {};
    };

    FocusListLogic();
    explicit FocusListLogic(Options options);
    ~FocusListLogic() override;

    // The instance registered in the container, or a new one registered
    // there under its own type and the feed (which starts it).
    static std::shared_ptr<FocusListLogic> obtain(DependencyContainer &container);
    static void forget(DependencyContainer &container);

    const Observable<FavouriteRows<StockItem>> &stockFavorites() const noexcept { return stock_; }
    const Observable<FavouriteRows<ForexItem>> &forexFavorites() const noexcept { return forex_; }
    const Observable<FavouriteRows<CryptoItem>> &cryptoFavorites() const noexcept { return crypto_; }
    const Observable<FavouriteRows<FocusListItem>> &indicesFavorites() const noexcept { return indices_; }
    const Observable<FavouriteRows<SpotItem>> &spotFavorites() const noexcept { return spot_; }
    // A request of the market is in flight (stock, forex, crypto, spot, indices).
    const Observable<bool> &loadingOf(MarketType market) const;
    const Observable<Counts> &favouriteCounts() const override { return counts_; }
    quint64 generation() const noexcept { return generation_; }

    QCoro::Task<void> load();
    // Registers one market's favourite tickers (none while the broker does
    // not offer it).
    void sub(MarketType market);
    bool allows(MarketType type) const override;

protected:
    void onInit() override;
    void onClose() override;
    void pauseMarketSubscriptions() override;
    void resumeMarketSubscriptions() override;

private:
    QCoro::Task<void> loadMarket(MarketType market);
    void take(MarketType market, const QList<TickerListItemDTO> &items);
    QStringList tickersOf(MarketType market) const;
    void marketsChanged();
    void subAll();
    void recount();
    Observable<bool> &loadingFlag(MarketType market);

    std::shared_ptr<ApiProvider> api_;
    std::shared_ptr<PageService> pages_;
    Observable<FavouriteRows<StockItem>> stock_{std::make_shared<const QList<StockItem>>()};
    Observable<FavouriteRows<ForexItem>> forex_{std::make_shared<const QList<ForexItem>>()};
    Observable<FavouriteRows<CryptoItem>> crypto_{std::make_shared<const QList<CryptoItem>>()};
    Observable<FavouriteRows<FocusListItem>> indices_{std::make_shared<const QList<FocusListItem>>()};
    Observable<FavouriteRows<SpotItem>> spot_{std::make_shared<const QList<SpotItem>>()};
    Observable<bool> stockLoading_{false};
    Observable<bool> forexLoading_{false};
    Observable<bool> cryptoLoading_{false};
    Observable<bool> indicesLoading_{false};
    Observable<bool> spotLoading_{false};
    Observable<Counts> counts_{Counts{}};
    Subscription menuWorker_;
    quint64 generation_ = 0;
    bool closed_ = false;
    AliveToken alive_;
};

} // namespace tavrin
