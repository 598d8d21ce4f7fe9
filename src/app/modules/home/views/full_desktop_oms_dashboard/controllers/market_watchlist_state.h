#pragma once

#include "app/dataSdk/model/page_query.h"
#include "app/dataSdk/model/page_result_total.h"
#include "app/dataSdk/models/market/ticker_dto.h"
#include "app/dataSdk/models/market/ticker_list_query_dto.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/stock_quote.h"
#include "app/utils/clock/repaint_window.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class MarketSubscriptionRegistry;
struct MarketQuoteItem;

// What the watchlist asks of the application.
struct MarketWatchlistServices {
    std::function<QCoro::Task<QList<TickerListItemDTO>>(TickerFavoriteQueryDTO)> favoriteList;
    std::function<QCoro::Task<PageResultTotal<TickerListItemDTO>>(PageQuery<TickerListQueryDTO>)> tickerList;
    // True when the server took the change.
    std::function<QCoro::Task<bool>(TickerDTO)> favorite;
    std::function<QCoro::Task<bool>(TickerDTO)> unfavorite;
    MarketSubscriptionRegistry *registry = nullptr;
    std::function<void()> syncSubscriptions;
    // The broker's market menu; none until it has loaded.
    std::function<std::optional<QStringList>()> marketMenu;
    // Calls back on every change of the menu; the subscription ends it.
    std::function<Subscription(std::function<void()>)> watchMarketMenu;

    static MarketWatchlistServices app();
};

// The watchlist's data: favourites across markets or one market page by
// page, the favourite marks, live prices and the tickers it registers
// under its own owner. Requests that come back after a category switch,
// or after the state went, change nothing.
class MarketWatchlistState : public std::enable_shared_from_this<MarketWatchlistState> {
public:
    static inline const QString favorites = QStringLiteral("__favorites__");
    static constexpr int pageSize = 50;
    static constexpr std::chrono::milliseconds repaintWindow{200};

    // `changed` asks the view to repaint; `selectFirst` receives the first
    // quote while the workspace has nothing selected.
    MarketWatchlistState(MarketWatchlistServices services, std::function<void()> changed);
    ~MarketWatchlistState();

    // Listens to the bus and the menu and starts the first load.
    void setUp();

    void setSelection(std::optional<QString> selectedSymbol, std::function<void(const InstrumentKey &)> select);

    // The strip: favourites, then the menu's markets that have a channel.
    QStringList categories() const;
    // The category the strip marks.
    QString shownCategory() const;
    static QString categoryLabel(const QString &key);
    static std::optional<MarketType> typeForKey(const QString &key);

    void selectCategory(const QString &key);
    void loadQuotes(bool reset);
    void maybeLoadMore(qreal remainingBelow);
    void toggleFavorite(const StockQuote &quote);
    void setQuery(QString query);
    void toggleExpanded();
    void handleQuote(const MarketQuoteItem &quote);
    void handleFavoriteChanged(const InstrumentKey &instrument, bool favorite);
    void brokerMarketsChanged();

    const QString &category() const noexcept { return category_; }
    bool isFavorites() const { return category_ == favorites; }
    MarketType marketType() const;
    const QString &query() const noexcept { return query_; }
    bool expanded() const noexcept { return expanded_; }
    bool loading() const noexcept { return loading_; }
    bool loadingMore() const noexcept { return loadingMore_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    qint64 page() const noexcept { return page_; }
    qint64 total() const noexcept { return total_; }
    const QList<StockQuote> &quotes() const noexcept { return quotes_; }
    // The quotes that match the search, in row order.
    QList<StockQuote> matchingQuotes() const;
    bool isFavorite(const StockQuote &quote) const;
    const QStringList &favoriteKeys() const noexcept { return favoriteKeys_; }
    const QList<MarketType> &subscribedMarkets() const noexcept { return subscribedMarkets_; }
    const QString &owner() const noexcept { return owner_; }

private:
    static QCoro::Task<void> runLoad(std::weak_ptr<MarketWatchlistState> self, bool reset);
    static QCoro::Task<void> runFavoriteSymbols(std::weak_ptr<MarketWatchlistState> self, MarketType type);
    static QCoro::Task<void> runToggle(std::weak_ptr<MarketWatchlistState> self, StockQuote quote, bool wasFavorite);

    bool allows(MarketType type) const;
    void loadFavoriteSymbols(MarketType type);
    void merge(const QList<TickerListItemDTO> &items, bool reset, MarketType remembered);
    void reregister();
    void unregisterAll();
    void removeQuote(const QString &key);
    void changed() const;
    void sync() const;

    MarketWatchlistServices services_;
    std::function<void()> changed_;
    std::optional<QString> selectedSymbol_;
    std::function<void(const InstrumentKey &)> select_;
    QString category_ = favorites;
    QString query_;
    bool expanded_ = true;
    bool loading_ = false;
    bool loadingMore_ = false;
    std::optional<QString> error_;
    qint64 page_ = 1;
    qint64 total_ = 0;
    QList<StockQuote> quotes_;
    QHash<QString, qsizetype> indexOfKey_;
    QStringList favoriteKeys_;
    QList<MarketType> subscribedMarkets_;
    QString owner_;
    RepaintWindow repaint_{repaintWindow, [this] { changed(); }};
    std::vector<Subscription> subscriptions_;
    bool live_ = false;
};

} // namespace tavrin
