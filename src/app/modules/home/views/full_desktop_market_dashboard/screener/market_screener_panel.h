#pragma once

#include "app/widgets/market_panel/market_panel_frame.h"
#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_panel_factories.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/controllers/market_screener_state.h"

#include <QHash>
#include <QPointer>

#include <memory>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class MarketScreenerRow;

// What the market destination gives its screener on every build.
// The dashboard hands the panel what it is built for.
using MarketScreenerInputs = MarketScreenerPanelInputs;

// The market destination's screener: every instrument of one market in
// pages of 100 with live figures, a filter over the loaded rows, favourite
// stars, and rows that select (a click) or trade, chart and star (the
// menu).
class MarketScreenerPanel : public MarketPanelFrame {
    Q_OBJECT

public:
    explicit MarketScreenerPanel(MarketScreenerInputs inputs,
                                 MarketWatchlistServices services = MarketWatchlistServices::app(),
                                 QWidget *parent = nullptr);
    ~MarketScreenerPanel() override;

    // A new selection from the destination; a new market loads its list.
    void setInputs(MarketScreenerInputs inputs);

    MarketScreenerState &state() noexcept { return *state_; }
    QLineEdit *filterField() const noexcept { return filter_; }
    QScrollArea *scrollArea() const noexcept { return scroll_; }
    // The rows shown, in order.
    const QList<MarketScreenerRow *> &rows() const noexcept { return shownRows_; }
    // The text shown in place of rows (the failure's retry button), if any.
    QString listNotice() const;
    // How many times the rows were brought up to date.
    int refreshCount() const noexcept { return refreshes_; }

private:
    void refresh() override;
    // The filter field's style sheet.
    void restyle() override;
    void openTrade(const QString &ticker);

    MarketScreenerInputs inputs_;
    std::shared_ptr<MarketScreenerState> state_;
    QLineEdit *filter_;
    QScrollArea *scroll_;
    QWidget *list_;
    QVBoxLayout *listColumn_;
    QWidget *spinner_;
    QPushButton *retry_;
    QHash<QString, QPointer<MarketScreenerRow>> rowsByTicker_;
    QList<MarketScreenerRow *> shownRows_;
    int refreshes_ = 0;
};

} // namespace tavrin
