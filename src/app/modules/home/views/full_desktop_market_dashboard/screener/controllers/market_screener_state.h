#pragma once

#include "app/dataSdk/enums/instrument_key.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_live_quote.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/shown_quote_listener.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/market_watchlist_state.h"

#include <QHash>
#include <QSet>

namespace tavrin {

// The screener's data: one market's instruments page by page in the
// server's order, the favourite marks of that market, live figures that
// change the rows in place, and the tickers registered under its own
// owner. An answer that comes back after a market switch, or after the
// state went, changes nothing.
class MarketScreenerState : public std::enable_shared_from_this<MarketScreenerState> {
public:
    static constexpr int pageSize = 100;
    static constexpr std::chrono::milliseconds repaintWindow{150};
    // Distance to the end of the list below which the next page is asked.
    static constexpr qreal loadMoreDistance = 120;
    static inline const QString loadFailed = QStringLiteral("市场数据加载失败，请重试");

    using SelectSymbol = std::function<void(const InstrumentKey &instrument)>;

    // `changed` asks the view to repaint.
    MarketScreenerState(MarketWatchlistServices services, std::function<void()> changed);
    ~MarketScreenerState();

    // The destination's selection: the selected ticker, its market and
    // where a selection of this panel goes.
    void setSelection(InstrumentKey selected, SelectSymbol select);
    // Picks the shown market, listens to the bus and loads the first page.
    void setUp();
    // The view is going: a request still running may finish, but calls it
    // back no more.
    void detachView();

    void load(bool reset);
    void maybeLoadMore(qreal remainingBelow);
    void selectMarket(MarketType market);
    void setFilter(QString filter);
    void toggleFavorite(const QString &ticker);
    void handleQuote(const MarketQuoteItem &quote);
    // The screener is shown; hidden, the state follows no quote and, shown
    // again, takes the newest it missed at once.
    void setShown(bool shown) { quoteListener_.setShown(shown); }
    // How many quotes of the bus the state took in.
    int quotesTaken() const noexcept { return quoteListener_.taken(); }
    void handleFavoriteChanged(const InstrumentKey &instrument, bool favorite);
    // A row picked by a click or the menu's chart entry.
    void select(const QString &ticker) const;

    MarketType market() const noexcept { return market_; }
    const QString &symbol() const noexcept { return symbol_; }
    const QString &filter() const noexcept { return filter_; }
    bool loading() const noexcept { return loading_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    qint64 page() const noexcept { return page_; }
    qint64 total() const noexcept { return total_; }
    // Every row, in the server's order.
    const QList<MarketLiveQuote> &quotes() const noexcept { return quotes_; }
    // The rows whose ticker or name holds the filter, in any letter case.
    QList<MarketLiveQuote> shownQuotes() const;
    const MarketLiveQuote *quote(const QString &ticker) const;
    bool isFavorite(const QString &ticker) const { return favoriteTickers_.contains(ticker); }
    const QString &owner() const noexcept { return owner_; }

private:
    static QCoro::Task<void> runLoad(std::weak_ptr<MarketScreenerState> self, bool reset);
    static QCoro::Task<void> runFavorites(std::weak_ptr<MarketScreenerState> self, MarketType market);
    static QCoro::Task<void> runToggle(std::weak_ptr<MarketScreenerState> self, InstrumentKey instrument,
                                       bool wasFavorite);

    bool allows(MarketType market) const;
    void loadFavorites(MarketType market);
    void apply(const QList<TickerListItemDTO> &items, qint64 total, bool reset, MarketType market);
    void changed() const;
    void sync() const;
    bool takeQuote(const MarketQuoteItem &quote);

    MarketWatchlistServices services_;
    std::function<void()> changed_;
    QString symbol_;
    MarketType configuredMarket_ = MarketType::stock;
    SelectSymbol select_;
    MarketType market_ = MarketType::stock;
    QString filter_;
    bool loading_ = false;
    // A page came back empty: nothing further to ask for.
    bool exhausted_ = false;
    std::optional<QString> error_;
    qint64 page_ = 1;
    qint64 total_ = 0;
    QList<MarketLiveQuote> quotes_;
    QHash<QString, qsizetype> indexOfTicker_;
    QSet<QString> favoriteTickers_;
    QString owner_;
    Timer repaintTimer_;
    std::vector<Subscription> subscriptions_;
    ShownQuoteListener quoteListener_{ShownQuoteListener::repaintingWithin(
        repaintWindow, repaintTimer_, [this](const MarketQuoteItem &quote) { return takeQuote(quote); },
        [this] { changed(); })};
    bool live_ = false;
};

} // namespace tavrin
