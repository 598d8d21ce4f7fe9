#pragma once

#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_geometry.h"
#include "app/utils/clock/clock_animation.h"

#include <QWidget>

#include <functional>

namespace tavrin {

// Draws one equity chart: the grid, the left and bottom labels, the line
// with its area and, for a single spot, its dot; new data of the same
// metric moves into place over 180 ms. Pointing at the chart shows the
// nearest spot's time and value. It paints every pixel of its own (in the
// panel's colour), so its many frames of motion paint nothing beneath it.
class QuantMonitorEquityChartView final : public QWidget {
public:
    explicit QuantMonitorEquityChartView(QWidget *parent = nullptr);

    // The account label of the net value's tooltips is asked when shown.
    void setChart(QuantMonitorEquityChart chart, QuantEquityMetric metric, std::function<QString()> accountLabel);
    const QuantMonitorEquityChart &chart() const noexcept { return chart_; }
    // The picture at this frame, on its way to `chart` after a change.
    const QuantMonitorEquityChart &drawn() const noexcept { return drawn_; }
    // The tooltip of the spot nearest to a point of the widget; empty away
    // from the plot.
    QString spotTip(const QPointF &at) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void declareOpaqueness();
    QRectF plotArea(const QuantMonitorEquityChart &chart) const;
    static QPointF place(const QuantMonitorEquityChart &chart, const QPointF &spot, const QRectF &area);

    QuantMonitorEquityChart chart_;
    // A change of data moves from the chart drawn then to the new one over
    // 180 ms; `drawn_` is the picture at this frame.
    QuantMonitorEquityChart from_;
    QuantMonitorEquityChart drawn_;
    ClockAnimation motion_{std::chrono::milliseconds(180)};
    QuantEquityMetric metric_ = QuantEquityMetric::cumulativeReturn;
    std::function<QString()> accountLabel_;
};

} // namespace tavrin
