#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace tavrin {

// The model detail page's sample equity chart: the strategy curve over a
// benchmark, horizontal grid lines every 100 units, and, unless it is a
// thumbnail, axis labels and a hover read-out of the nearest points.
class ModelDetailEquityChart : public QWidget {
public:
    // The benchmark's name in the legend and the read-out.
    static QString benchmarkLabel();

    ModelDetailEquityChart(double returnRate, bool thumbnail, QWidget *parent = nullptr);

    // The plot area inside the widget (labels lie outside it).
    QRectF plotArea() const;
    // The read-out lines for the pointer at a widget position; empty when
    // no point lies within 10 pixels in x.
    QStringList readOut(QPointF position) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPointF toScreen(QPointF point) const;
    // The index of the point nearest in x within 10 pixels.
    std::optional<int> nearest(const QList<QPointF> &curve, double x) const;

    QList<QPointF> strategy_;
    QList<QPointF> benchmark_;
    double top_;
    bool thumbnail_;
    std::optional<QPointF> pointer_;
};

} // namespace tavrin
