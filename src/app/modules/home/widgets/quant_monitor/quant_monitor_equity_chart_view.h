#pragma once

#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_geometry.h"
#include "app/utils/clock/clock_animation.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace tavrin {

// Draws one equity chart: the grid, the left and bottom labels, the line
// with its area and, for a single spot, its dot; new data of the same
// metric moves into place over 180 ms. Pointing at the chart shows the
// nearest spot's time and value. It paints every pixel of its own (in the
// panel's colour), so its many frames of motion paint nothing beneath it,
// and keeps the grid, which stands at fixed fractions of the plot, as a
// picture until the size or the colours change.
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
    // The panel's background with the grid of a chart with these
    // reserves, made again only when one of them or the colours changed.
    const QPixmap &background(const QuantMonitorEquityChart &chart);
    static QPointF place(const QuantMonitorEquityChart &chart, const QPointF &spot, const QRectF &area);

    QuantMonitorEquityChart chart_;
    // A change of data moves from the chart drawn then to the new one over
    // 180 ms; `drawn_` is the picture at this frame.
    QuantMonitorEquityChart from_;
    QuantMonitorEquityChart drawn_;
    ClockAnimation motion_{std::chrono::milliseconds(180)};
    QuantEquityMetric metric_ = QuantEquityMetric::cumulativeReturn;
    std::function<QString()> accountLabel_;
    struct BackgroundKey {
        QSize size;
        qreal pixelRatio = 1;
        int leftReserve = 0;
        int bottomReserve = 0;
        QRgb panel = 0;
        QRgb line = 0;
        bool operator==(const BackgroundKey &) const = default;
    };
    BackgroundKey backgroundKey_;
    QPixmap background_;
    qint64 backgroundsMade_ = 0;

public:
    // How many times the grid's picture was made (for the tests).
    qint64 backgroundsMade() const noexcept { return backgroundsMade_; }
};

} // namespace tavrin
