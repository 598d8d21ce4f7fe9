#include "app/modules/market/list/detail/desktop/detail_chart_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/services/page/page_service.h"

#include <QPainter>

namespace tavrin {

DetailChartCard::DetailChartCard(MarketDetailLogic &logic, std::shared_ptr<PageService> pageService,
                                 DependencyContainer &container, QWidget *parent)
    : DetailLivePanel(Surface::plain, parent), logic_(logic), pageService_(std::move(pageService))
{
    setObjectName(QStringLiteral("detail-chart-card"));
    if (logic.hasKline()) {
        KlineChartWidgetsOptions options;
        options.key = QStringLiteral("market-detail-chart-") + value(logic.market()).toString() + u'-' + logic.ticker();
        options.showVol = logic.market() == MarketType::crypto;
        options.desktopMode = true;
        options.chartHeight = chartHeight_;
        chart_ = new KlineChartWidgets(logic.allowTimeType(), logic.instrument(), options, this,
                                       &container);
    }
    if (pageService_)
        keep(pageService_->marketStatus().subscribe([this](const auto &) { requestRefresh(); }));
}

void DetailChartCard::setChartHeight(double height)
{
    if (height == chartHeight_)
        return;
    chartHeight_ = height;
    updateGeometry();
    placeChildren(innerRect());
}

void DetailChartCard::rebuild()
{
    closedNotice_.sync(this, pageService_.get(), logic_.market());
}

double DetailChartCard::contentHeight(double innerWidth) const
{
    return closedNotice_.heightWithGap(innerWidth) + chartHeight_;
}

void DetailChartCard::placeChildren(const QRectF &inner)
{
    const double alert = closedNotice_.heightWithGap(inner.width());
    closedNotice_.place(inner);
    if (chart_)
        chart_->setGeometry(QRectF(inner.left(), inner.top() + alert, inner.width(), chartHeight_).toRect());
}

void DetailChartCard::paintContent(QPainter &painter, const QRectF &inner)
{
    if (chart_)
        return;
    const QRectF box(inner.left(), inner.top() + closedNotice_.heightWithGap(inner.width()), inner.width(), chartHeight_);
    drawDetailLine(painter, box, fullDesktopText(QStringLiteral("暂无图表数据")), detailFont(this, 14),
                   detailMutedColor(this), Qt::AlignHCenter);
}

} // namespace tavrin
