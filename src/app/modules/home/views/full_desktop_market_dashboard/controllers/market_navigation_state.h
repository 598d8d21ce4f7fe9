#pragma once

#include "app/dataSdk/enums/instrument_key.h"
#include "app/dataSdk/models/market/ticker_dto.h"
#include "app/dataSdk/models/market/ticker_list_item_dto.h"
#include "app/dataSdk/models/market/ticker_list_query_dto.h"
#include "app/dataSdk/models/search/search_keyword_dto.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// What the market navigation asks of the application.
struct MarketNavigationServices {
    std::function<QCoro::Task<QList<TickerListItemDTO>>(SearchKeywordDTO)> search;
    std::function<QCoro::Task<QList<TickerListItemDTO>>(TickerFavoriteQueryDTO)> favoriteList;
    // True when the server removed the favourite.
    std::function<QCoro::Task<bool>(TickerDTO)> unfavorite;
    // The broker's market menu; none until it has loaded.
    std::function<std::optional<QStringList>()> marketMenu;
    // Calls back on every change of the menu; the subscription ends it.
    std::function<Subscription(std::function<void()>)> watchMarketMenu;

    static MarketNavigationServices app();
};

// One market the navigation offers: its source label and market.
struct MarketNavigationEntry {
    QString label;
    MarketType market;

    friend bool operator==(const MarketNavigationEntry &, const MarketNavigationEntry &) = default;
};

// What the destination hands the navigation on every rebuild.
struct MarketNavigationInputs {
    QString symbol;
    MarketType marketType = MarketType::stock;
    std::function<void(const InstrumentKey &instrument)> onSelectSymbol;
    std::function<void(MarketType market)> onSelectMarket;
};

// The state of the market navigation: the broker's markets, the debounced
// instrument search and the favourites of all markets. Answers that come
// back for an outdated query, or after the state went, change nothing.
class MarketNavigationState : public std::enable_shared_from_this<MarketNavigationState> {
public:
    static constexpr std::chrono::milliseconds searchDelay{280};
    static constexpr int searchPageSize = 30;

    // What the body shows, by the first rule that applies.
    enum class Body {
        searchSpinner,
        searchError,
        searchEmpty,
        searchResults,
        favoritesSpinner,
        favoritesEmpty,
        favorites,
        marketsSpinner,
        marketsEmpty,
        markets,
    };

    MarketNavigationState(MarketNavigationServices services, std::function<void()> changed);
    ~MarketNavigationState();

    // The seven markets in their fixed order.
    static const QList<MarketNavigationEntry> &allMarkets();
    // The market's source label in the list of markets; a market the list
    // does not name reads as its wire key.
    static QString labelOf(MarketType market);

    // Watches the menu, reads it once and listens to favourite changes.
    void setUp();
    void setInputs(MarketNavigationInputs inputs);

    // Every change of the search field's text.
    void search(const QString &text);
    void openFavorites();
    void closeFavorites();
    // A click on a market row.
    void chooseMarket(MarketType market);
    // A click on a search or favourite row; a row without a ticker or a
    // known market selects nothing.
    void chooseRow(const TickerListItemDTO &row);
    void removeFavorite(const TickerListItemDTO &row);

    Body body() const;
    // The centred notice of the body, if it shows one.
    std::optional<QString> notice() const;
    // The rows the body lists: search results or favourites, without the
    // ones that cannot be drawn.
    QList<TickerListItemDTO> shownRows() const;

    const QString &query() const noexcept { return query_; }
    bool searching() const noexcept { return searching_; }
    bool loadingMarkets() const noexcept { return loadingMarkets_; }
    bool showFavorites() const noexcept { return showFavorites_; }
    bool loadingFavorites() const noexcept { return loadingFavorites_; }
    const QList<TickerListItemDTO> &searchResults() const noexcept { return searchResults_; }
    const QList<TickerListItemDTO> &favorites() const noexcept { return favorites_; }
    const std::optional<QString> &searchError() const noexcept { return searchError_; }
    const QList<MarketNavigationEntry> &markets() const noexcept { return markets_; }
    const MarketNavigationInputs &inputs() const noexcept { return inputs_; }

private:
    static QCoro::Task<void> runSearch(std::weak_ptr<MarketNavigationState> self, QString query);
    static QCoro::Task<void> runFavorites(std::weak_ptr<MarketNavigationState> self);
    static QCoro::Task<void> runRemove(std::weak_ptr<MarketNavigationState> self, InstrumentKey instrument);

    void loadSupportedMarkets();
    void loadSearchResults();
    void loadFavorites();
    QList<TickerListItemDTO> allowedRows(const QList<TickerListItemDTO> &rows) const;
    std::optional<QStringList> menu() const;
    void changed() const;

    MarketNavigationServices services_;
    std::function<void()> changed_;
    MarketNavigationInputs inputs_;
    QString query_;
    bool searching_ = false;
    bool loadingMarkets_ = true;
    bool showFavorites_ = false;
    bool loadingFavorites_ = false;
    QList<TickerListItemDTO> searchResults_;
    QList<TickerListItemDTO> favorites_;
    std::optional<QString> searchError_;
    QList<MarketNavigationEntry> markets_;
    Timer searchDebounce_;
    Timer marketFallback_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
