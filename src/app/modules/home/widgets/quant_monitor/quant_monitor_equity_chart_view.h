#pragma once

#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_geometry.h"

#include <QWidget>

#include <functional>

namespace tavrin {

// Draws one equity chart: the grid, the left and bottom labels, the line
// with its area and, for a single spot, its dot. Pointing at the chart
// shows the nearest spot's time and value.
class QuantMonitorEquityChartView final : public QWidget {
public:
    explicit QuantMonitorEquityChartView(QWidget *parent = nullptr);

    // The account label of the net value's tooltips is asked when shown.
    void setChart(QuantMonitorEquityChart chart, QuantEquityMetric metric, std::function<QString()> accountLabel);
    const QuantMonitorEquityChart &chart() const noexcept { return chart_; }
    // The tooltip of the spot nearest to a point of the widget; empty away
    // from the plot.
    QString spotTip(const QPointF &at) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRectF plotArea() const;
    QPointF place(const QPointF &spot, const QRectF &area) const;

    QuantMonitorEquityChart chart_;
    QuantEquityMetric metric_ = QuantEquityMetric::cumulativeReturn;
    std::function<QString()> accountLabel_;
};

} // namespace tavrin
