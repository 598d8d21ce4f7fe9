#pragma once

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/page/market_detail_page_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

class DependencyContainer;
class DetailDesktopView;
class MarketDetailCompactView;
class PageService;

// What the market detail page is given besides its logic.
struct MarketDetailPageOptions {
    // The order form's opener for a context widget; without one, Trade does
    // nothing.
    std::function<TradeSheetOpener(QWidget *context)> tradeSheet = {};
};

// The page of one instrument. Below the desktop width of its window it
// shows the compact form, from that width the wide workspace; a resize
// swaps the form at once and keeps the page's state and logic. Showing and
// hiding the page pauses and resumes the logic's live data.
class MarketDetailPage : public QWidget {
public:
    using Options = MarketDetailPageOptions;

    MarketDetailPage(std::shared_ptr<MarketDetailLogic> logic, DependencyContainer &container, Options options = {},
                     QWidget *parent = nullptr);
    ~MarketDetailPage() override;

    MarketDetailLogic &logic() const { return *logic_; }
    MarketDetailPageState &state() { return state_; }
    bool isDesktopLayout() const { return desktop_ != nullptr; }
    MarketDetailCompactView *compactView() const { return compact_; }
    DetailDesktopView *desktopView() const { return desktop_; }

    // What the Trade buttons do: through the account check, the logic's
    // order form.
    void trade();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void chooseLayout();
    void loadHoldings();
    void back();

    std::shared_ptr<MarketDetailLogic> logic_;
    DependencyContainer &container_;
    Options options_;
    std::shared_ptr<PageService> pageService_;
    MarketDetailPageState state_;
    MarketDetailCompactView *compact_ = nullptr;
    DetailDesktopView *desktop_ = nullptr;
    QPointer<QWidget> watchedWindow_;
};

} // namespace tavrin
