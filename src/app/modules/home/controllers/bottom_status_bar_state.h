#pragma once

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/modules/home/controllers/bottom_bar_quote.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class MarketSubscriptionRegistry;

// The state of the bottom status bar: which quote strip is chosen, the
// recommended indices and the watchlist with their live prices, and their
// registrations for live data. UI thread only.
class BottomStatusBarState {
public:
    // A list load: the rows of the answer; a failed request or an answer
    // without a list throws.
    using ListFetch = std::function<QCoro::Task<QList<TickerListItemDTO>>()>;

    struct Services {
        ListFetch indices;
        ListFetch watchlist;
        MarketSubscriptionRegistry *registry = nullptr;
        std::function<void()> syncSubscriptions;
        // Whether the broker offers the market of a row's market code.
        std::function<bool(std::optional<int>)> allowsMarketId;

        // The application's API, registry, sender and market menu.
        static Services app();
    };

    static const QString overview;  // "市场概览"
    static const QString watchlist; // "自选行情"
    static const QString indices;   // "指数行情"
    static const QString indicesOwner;
    static const QString watchlistOwner;
    // The selector's choices in menu order.
    static QStringList choices();

    explicit BottomStatusBarState(Services services);
    ~BottomStatusBarState();
    BottomStatusBarState(const BottomStatusBarState &) = delete;
    BottomStatusBarState &operator=(const BottomStatusBarState &) = delete;

    // Listens to quote and favourite events and starts the index load.
    void start();
    // Stops listening and gives up both registrations; also done on destruction.
    void dispose();

    QCoro::Task<> loadIndices();
    QCoro::Task<> loadWatchlist();
    QCoro::Task<> selectMarket(QString choice);
    void onQuote(const MarketQuoteItem &quote);
    void onFavoriteChanged();

    const Observable<QString> &selectedMarket() const noexcept { return selectedMarket_; }
    const Observable<QList<BottomBarQuote>> &indexQuotes() const noexcept { return indexQuotes_; }
    const Observable<QList<BottomBarQuote>> &watchlistQuotes() const noexcept { return watchlistQuotes_; }
    // The watchlist while it is chosen, else the indices.
    const QList<BottomBarQuote> &visibleQuotes() const;
    bool loadingIndices() const noexcept { return loadingIndices_; }
    const std::vector<MarketType> &watchlistMarkets() const noexcept { return watchlistMarkets_; }

private:
    void registerWatchlist(const QList<BottomBarQuote> &quotes);
    void sync();

    Services services_;
    AliveToken alive_;
    Observable<QString> selectedMarket_;
    Observable<QList<BottomBarQuote>> indexQuotes_;
    Observable<QList<BottomBarQuote>> watchlistQuotes_;
    bool loadingIndices_ = false;
    // Only the newest watchlist load applies its answer.
    quint64 watchlistGeneration_ = 0;
    std::vector<MarketType> watchlistMarkets_;
    Subscription quoteSubscription_;
    Subscription favoriteSubscription_;
    bool started_ = false;
};

} // namespace tavrin
