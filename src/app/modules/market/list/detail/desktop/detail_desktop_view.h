#pragma once

#include "app/modules/market/list/detail/desktop/detail_desktop_arrangement.h"
#include "app/utils/reactive/observable.h"

#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class DependencyContainer;
class DetailActionPanel;
class DetailChartCard;
class DetailDepthPanel;
class DetailLivePanel;
class DetailOrderBookPanel;
class DetailPositionPanel;
class DetailStatsPanel;
class DetailTraderPanel;
class DetailWorkspaceHeader;
class HoldingPositionsFeed;
class MarketDetailLogic;
class MarketDetailPageState;
class PageService;

// The wide form of the market detail page: the header over a scrolling
// left column (chart, positions and, for crypto on wide windows, the order
// book with the traders beside them) and a scrolling right column (trade
// panel, depth, statistics, traders). Every panel is made once; a resize
// moves them between the columns as the arrangement says.
class DetailDesktopView : public QWidget {
public:
    struct Parts {
        MarketDetailLogic &logic;
        MarketDetailPageState &pageState;
        std::shared_ptr<PageService> pageService;
        // Absent while the trade pages have registered none: no positions.
        std::shared_ptr<HoldingPositionsFeed> holdings;
        DependencyContainer &container;
        std::function<void()> onTrade;
        std::function<void()> onBack;
    };

    explicit DetailDesktopView(Parts parts, QWidget *parent = nullptr);
    ~DetailDesktopView() override;

    const DetailDesktopArrangement &arrangement() const noexcept { return arrangement_; }

    DetailWorkspaceHeader *header() const { return header_; }
    DetailChartCard *chartCard() const { return chart_; }
    DetailPositionPanel *positionPanel() const { return positions_; }
    DetailOrderBookPanel *orderBookPanel() const { return orderBook_; }
    DetailTraderPanel *traderPanel() const { return traders_; }
    DetailActionPanel *actionPanel() const { return action_; }
    DetailDepthPanel *depthPanel() const { return depth_; }
    DetailStatsPanel *statsPanel() const { return stats_; }
    QScrollArea *leftScroll() const { return leftScroll_; }
    QScrollArea *rightScroll() const { return rightScroll_; }

    // The made panels among those named, in their order (a column of the
    // arrangement: what shows there now, top to bottom).
    QList<QWidget *> shownPanels(const QList<DetailDesktopPanel> &panels) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *panel(DetailDesktopPanel which) const;
    void arrange();
    void fillColumn(QVBoxLayout *column, const QList<DetailDesktopPanel> &panels, double gap);

    MarketDetailLogic &logic_;
    bool hasDepth_;
    DetailDesktopArrangement arrangement_;
    bool arranged_ = false;

    DetailWorkspaceHeader *header_;
    DetailChartCard *chart_;
    DetailPositionPanel *positions_ = nullptr;
    DetailOrderBookPanel *orderBook_ = nullptr;
    DetailTraderPanel *traders_;
    DetailActionPanel *action_;
    DetailDepthPanel *depth_ = nullptr;
    DetailStatsPanel *stats_;

    QScrollArea *leftScroll_;
    QScrollArea *rightScroll_;
    QHBoxLayout *leftRow_;
    QVBoxLayout *leftMain_;
    QVBoxLayout *leftBook_;
    QVBoxLayout *right_;
    QWidget *bookColumn_;
};

} // namespace tavrin
