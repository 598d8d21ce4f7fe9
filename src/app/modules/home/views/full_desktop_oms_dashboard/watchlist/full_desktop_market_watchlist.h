#pragma once

#include "app/widgets/market_panel/market_panel_frame.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/market_watchlist_state.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class ChromeLabel;
class SectionTabs;
class StockRow;

// What the trade desk gives its watchlist.
struct MarketWatchlistInputs {
    std::optional<QString> selectedSymbol = std::nullopt;
    std::function<void(const InstrumentKey &)> onSelectInstrument = {};
    std::function<void(const InstrumentKey &)> onTrade = {};
    std::function<void(const InstrumentKey &)> onAddChart = {};
    int chartInstrumentCount = 0;
    std::function<bool(const InstrumentKey &)> isChartInstrument = {};
};

// The trade desk's watchlist: favourites or one market's tickers with live
// prices, a search over the loaded rows, favourite toggles, and rows that
// select (a click), chart (a double click) or open order entry (the menu).
class FullDesktopMarketWatchlist : public MarketPanelFrame {
    Q_OBJECT

public:
    explicit FullDesktopMarketWatchlist(MarketWatchlistInputs inputs,
                                        MarketWatchlistServices services = MarketWatchlistServices::app(),
                                        QWidget *parent = nullptr);
    ~FullDesktopMarketWatchlist() override;

    void setInputs(MarketWatchlistInputs inputs);

    MarketWatchlistState &state() noexcept { return *state_; }
    SectionTabs *categoryTabs() const noexcept { return tabs_; }
    QLineEdit *searchField() const noexcept { return search_; }
    QWidget *categoryLine() const noexcept { return categoryLine_; }
    // The rows shown, in order.
    QList<StockRow *> rows() const;
    // The text shown in the list in place of rows, if any.
    QString listNotice() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh() override;
    void refreshRows();
    void fitColumns();

    MarketWatchlistInputs inputs_;
    std::shared_ptr<MarketWatchlistState> state_;
    SectionTabs *tabs_;
    QLineEdit *search_;
    QWidget *categoryLine_;
    ChromeLabel *categoryText_;
    QWidget *columnHeader_;
    QScrollArea *scroll_;
    QWidget *list_;
    QVBoxLayout *listColumn_;
    QHash<QString, QPointer<StockRow>> rowsByKey_;
    QList<QPointer<QWidget>> extras_;
    QString notice_;
};

} // namespace tavrin
