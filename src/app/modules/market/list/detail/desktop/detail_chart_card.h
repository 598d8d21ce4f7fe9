#pragma once

#include "app/modules/market/list/detail/desktop/detail_closed_notice.h"
#include "app/modules/market/list/detail/desktop/detail_live_panel.h"

#include <memory>

namespace tavrin {

class DependencyContainer;
class KlineChartWidgets;
class MarketDetailLogic;
class PageService;

// The chart card of the wide detail page: the closed-market notice over
// the instrument's candlestick chart, or a notice of the chart's height
// where the market has no chart.
class DetailChartCard : public DetailLivePanel {
public:
    DetailChartCard(MarketDetailLogic &logic, std::shared_ptr<PageService> pageService,
                    DependencyContainer &container, QWidget *parent = nullptr);

    void setChartHeight(double height);
    KlineChartWidgets *chart() const { return chart_; }
    bool showsClosedNotice() const { return closedNotice_.isShown(); }

protected:
    void rebuild() override;
    double contentHeight(double innerWidth) const override;
    void paintContent(QPainter &painter, const QRectF &inner) override;
    void placeChildren(const QRectF &inner) override;

private:
    MarketDetailLogic &logic_;
    std::shared_ptr<PageService> pageService_;
    KlineChartWidgets *chart_ = nullptr;
    DetailClosedNotice closedNotice_;
    double chartHeight_ = 380;
};

} // namespace tavrin
