#pragma once

#include "app/modules/market/list/detail/desktop/detail_closed_notice.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <vector>

#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavrin {

class CompactDepthBlock;
class CompactStockInfoRow;
class CompactSummaryCard;
class CompactTradeBar;
class DependencyContainer;
class DetailPageRoutes;
class PullToRefresh;
class MarketDetailLogic;
class MarketDetailPageState;
class NewsViews;
class PageService;
class TraderCardViews;

// The compact form of the market detail page (windows below the desktop
// width): a title bar, the info list (summary or stock row, closed-market
// notice, chart, depth, traders) with a news tab for stocks, and the
// favourite and Trade buttons at the bottom. The favourites, search,
// traders and news parts show only once their owners have registered
// their views.
class MarketDetailCompactView : public QWidget {
public:
    struct Parts {
        MarketDetailLogic &logic;
        MarketDetailPageState &state;
        std::shared_ptr<PageService> pageService;
        DependencyContainer &container;
        std::function<void()> onTrade;
    };

    explicit MarketDetailCompactView(Parts parts, QWidget *parent = nullptr);
    ~MarketDetailCompactView() override;

    QLabel *title() const { return title_; }
    CompactSummaryCard *summaryCard() const { return summary_; }
    CompactStockInfoRow *stockInfoRow() const { return stockRow_; }
    CompactDepthBlock *depthBlock() const { return depth_; }
    CompactTradeBar *tradeBar() const { return tradeBar_; }
    QScrollArea *infoScroll() const { return infoScroll_; }
    QScrollArea *newsScroll() const { return newsScroll_; }
    bool hasNewsTab() const { return newsScroll_ != nullptr; }
    // Pull-to-refresh on the news list (stocks only).
    PullToRefresh *newsPull() const { return newsPull_; }
    bool showsClosedNotice() const { return closedNotice_.isShown(); }

private:
    QWidget *buildAppBar(DetailPageRoutes *routes);
    QWidget *buildInfoList();
    QWidget *buildNewsList();
    void syncClosedNotice();
    void rebuildTraders();
    void rebuildNews();
    void pageNewsNearEnd();

    Parts parts_;
    std::shared_ptr<TraderCardViews> traderViews_;
    std::shared_ptr<NewsViews> newsViews_;
    std::shared_ptr<DetailPageRoutes> routes_;
    QLabel *title_ = nullptr;
    CompactSummaryCard *summary_ = nullptr;
    CompactStockInfoRow *stockRow_ = nullptr;
    CompactDepthBlock *depth_ = nullptr;
    CompactTradeBar *tradeBar_ = nullptr;
    QScrollArea *infoScroll_ = nullptr;
    QScrollArea *newsScroll_ = nullptr;
    PullToRefresh *newsPull_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    QVBoxLayout *infoColumn_ = nullptr;
    DetailClosedNotice closedNotice_;
    QWidget *traderList_ = nullptr;
    QVBoxLayout *traderColumn_ = nullptr;
    QVBoxLayout *newsColumn_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
