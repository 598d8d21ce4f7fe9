#pragma once

#include "app/modules/home/views/full_desktop_market_dashboard/controllers/shown_quote_listener.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_layout.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/market_watchlist_state.h"

#include <QHash>

namespace tavrin {

// The heat map's data: the first 100 instruments of one market in the
// server's order, kept live from the quote stream, and the metric that
// sizes their tiles. An answer for a market no longer shown, or after the
// state went, changes nothing.
class MarketSectorsState : public std::enable_shared_from_this<MarketSectorsState> {
public:
    static constexpr int pageSize = 100;
    static constexpr std::chrono::milliseconds repaintWindow{150};
    static inline const QString unavailable = QStringLiteral("热力图数据暂不可用");
    static inline const QString empty = QStringLiteral("暂无热力图数据");

    // `changed` asks the view to repaint.
    MarketSectorsState(MarketWatchlistServices services, MarketType market, std::function<void()> changed);
    ~MarketSectorsState();

    // Listens to the quotes and loads.
    void setUp();
    // The view is going: a load still running may finish, but calls it
    // back no more.
    void detachView() { changed_ = {}; }
    // The destination's market; an unchanged one does nothing.
    void setMarket(MarketType market);
    void load();
    void setMetric(const QString &metric);
    void handleQuote(const MarketQuoteItem &quote);
    // The heat map is shown; hidden, the state follows no quote and, shown
    // again, takes the newest it missed at once.
    void setShown(bool shown) { quoteListener_.setShown(shown); }
    // How many quotes of the bus the state took in.
    int quotesTaken() const noexcept { return quoteListener_.taken(); }

    MarketType market() const noexcept { return market_; }
    const QString &metric() const noexcept { return metric_; }
    bool loading() const noexcept { return loading_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    const QList<MarketHeatItem> &items() const;
    const MarketHeatItem *item(const QString &ticker) const;
    // The tiles for an area of the size, by the current metric.
    QList<HeatTile> tiles(const QSizeF &size) const { return heatTileLayout(items(), metric_, size); }
    // How many quotes' volume texts wait to be read.
    qsizetype unreadVolumes() const noexcept { return unreadVolumes_.size(); }
    const QString &owner() const noexcept { return owner_; }

private:
    static QCoro::Task<void> runLoad(std::weak_ptr<MarketSectorsState> self);

    void apply(const QList<TickerListItemDTO> &answer, MarketType market);
    void changed() const;
    void sync() const;
    // Takes in the volumes of the quotes since the items were last read.
    void readVolumes() const;
    bool takeQuote(const MarketQuoteItem &quote);

    MarketWatchlistServices services_;
    std::function<void()> changed_;
    MarketType market_;
    QString metric_ = heatMetric::volume;
    bool loading_ = false;
    std::optional<QString> error_;
    // The quotes' volumes are taken into the items only when the items
    // are read: most quotes between two paints of the map are read by no
    // one.
    mutable QList<MarketHeatItem> items_;
    struct UnreadVolumes {
        FeedVolume volume;
        FeedVolume quoteVolume;
    };
    mutable QHash<qsizetype, UnreadVolumes> unreadVolumes_;
    QHash<QString, qsizetype> indexOfTicker_;
    QString owner_;
    Timer repaintTimer_;
    ShownQuoteListener quoteListener_{ShownQuoteListener::repaintingWithin(
        repaintWindow, repaintTimer_, [this](const MarketQuoteItem &quote) { return takeQuote(quote); },
        [this] { changed(); })};
    bool live_ = false;
};

} // namespace tavrin
