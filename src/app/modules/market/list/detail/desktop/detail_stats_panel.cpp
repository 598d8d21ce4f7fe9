#include "app/modules/market/list/detail/desktop/detail_stats_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"

#include <QPainter>

#include <utility>

namespace tavrin {

namespace {

constexpr double titleHeight = 22;
constexpr double subtitleHeight = 18;
constexpr double headerGap = 14;
constexpr double cellGap = 10;
constexpr double cellAspect = 1.9;
constexpr int columns = 2;

double cellWidth(double innerWidth)
{
    return (innerWidth - cellGap * (columns - 1)) / columns;
}

} // namespace

DetailMetricInputs detailMetricInputs(const MarketDetailLogic &logic)
{
    DetailMetricInputs inputs;
    inputs.market = logic.market();
    inputs.itemName = logic.listItem().name;
    inputs.detail = logic.detail().value();
    inputs.high24h = logic.high24h().value();
    inputs.low24h = logic.low24h().value();
    inputs.notionalText = logic.notionalText().value();
    inputs.bidText = logic.priceToPrecision(logic.sellPrice().value());
    inputs.askText = logic.priceToPrecision(logic.buyPrice().value());
    return inputs;
}

DetailStatsPanel::DetailStatsPanel(MarketDetailLogic &logic, QWidget *parent)
    : DetailLivePanel(Surface::plain, parent), logic_(logic)
{
    setObjectName(QStringLiteral("detail-stats-panel"));
    keep(logic.detail().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.high24h().subscribe([this](double) { requestRefresh(); }));
    keep(logic.low24h().subscribe([this](double) { requestRefresh(); }));
    keep(logic.notionalText().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.buyPrice().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.sellPrice().subscribe([this](const auto &) { requestRefresh(); }));
}

void DetailStatsPanel::rebuild()
{
    const QList<DetailMetric> before = std::exchange(metrics_, detailMetrics(detailMetricInputs(logic_), true));
    if (before.size() != metrics_.size())
        return;
    // A book or a quote moves a figure or two: only their cells are
    // painted again, with room for their antialiased edges.
    constexpr double edge = 3;
    const QRectF inner = innerRect();
    QRegion changed;
    for (qsizetype i = 0; i < metrics_.size(); ++i) {
        if (metrics_[i] != before[i])
            changed += cellIn(inner, i).adjusted(-edge, -edge, edge, edge).toAlignedRect();
    }
    repaintOnlyIn(changed);
}

QRectF DetailStatsPanel::cellIn(const QRectF &inner, qsizetype index) const
{
    const double width = cellWidth(inner.width());
    const double height = width / cellAspect;
    const double top = inner.top() + titleHeight + subtitleHeight + headerGap;
    return QRectF(inner.left() + double(index % columns) * (width + cellGap),
                  top + double(index / columns) * (height + cellGap), width, height);
}

double DetailStatsPanel::contentHeight(double innerWidth) const
{
    const double cell = cellWidth(innerWidth) / cellAspect;
    const qsizetype rows = (metrics_.size() + columns - 1) / columns;
    return titleHeight + subtitleHeight + headerGap + rows * cell + (rows - 1) * cellGap;
}

void DetailStatsPanel::paintContent(QPainter &painter, const QRectF &inner)
{
    drawDetailLine(painter, QRectF(inner.left(), inner.top(), inner.width(), titleHeight),
                   fullDesktopText(QStringLiteral("统计")), detailFont(this, 16, 800), detailTextColor(this));
    drawDetailLine(painter, QRectF(inner.left(), inner.top() + titleHeight, inner.width(), subtitleHeight),
                   fullDesktopText(QStringLiteral("查看参考价格、成交额与时段价格区间")), detailFont(this, 12),
                   detailMutedColor(this));
    const QFont labelFont = detailFont(this, 11, 500);
    const QFont valueFont = detailFont(this, 15, 800);
    for (qsizetype i = 0; i < metrics_.size(); ++i) {
        const QRectF cell = cellIn(inner, i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(detailTintColor(this));
        painter.drawRoundedRect(cell, 14, 14);
        const QRectF content = cell.adjusted(12, 10, -12, -10);
        drawDetailLines(painter, QRectF(content.left(), content.top(), content.width(), content.height() - 22),
                        metrics_[i].label, labelFont, detailMutedColor(this), 2);
        drawDetailLine(painter, QRectF(content.left(), content.bottom() - 22, content.width(), 22), metrics_[i].value,
                       valueFont, detailTextColor(this));
    }
}

} // namespace tavrin
