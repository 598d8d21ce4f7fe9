#pragma once

#include "app/quant/presentation/live/quant_monitor_equity.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace tavrin {

// The plotted metric of the equity panel (its source texts are the
// catalogue keys).
enum class QuantEquityMetric { cumulativeReturn, netValue, dailyReturn };

QString quantEquityMetricText(QuantEquityMetric metric);

// What the equity chart draws for one metric: x in seconds since the first
// point, y the value (in percent for the returns); separate lines where the
// daily return crosses a local midnight; ranges with their margins, the
// grid intervals and the space reserved for the labels. Plain numbers for
// drawing only; no widgets.
struct QuantMonitorEquityChart {
    static constexpr qsizetype maximumDrawn = 4096;

    qint64 originMs = 0;
    // Each line is a run of spots without a gap.
    QList<QList<QPointF>> lines;
    qsizetype spotCount = 0;
    double maxX = 1;
    double minY = 0;
    double maxY = 0;
    double horizontalInterval = 1; // between horizontal grid lines (in y)
    double verticalInterval = 1;   // between vertical grid lines (in x)
    double bottomLabelInterval = 1;
    int leftReserve = 52;
    int bottomReserve = 18;

    bool empty() const noexcept { return spotCount == 0; }
    // The instant of a position on the x axis, to the nearest millisecond,
    // and its local time.
    qint64 msAt(double x) const;
    QDateTime timeAt(double x) const;

    // The chart of the points for the metric: nothing plotted when no
    // point has the metric's value. At most `maximumDrawn` spots are kept,
    // evenly taken with the last one always in.
    static QuantMonitorEquityChart of(const QVector<QuantMonitorEquityPoint> &points, QuantEquityMetric metric);
    // The chart a part `t` (0 to 1) of the way from one chart to the next,
    // as a change of data is drawn: the ranges and each spot move straight
    // from their old place (a spot the old chart lacks from its last spot);
    // the gaps, labels and reserves are the new chart's.
    static QuantMonitorEquityChart between(const QuantMonitorEquityChart &from, const QuantMonitorEquityChart &to, double t);

    // A line's spots placed on the widget (x growing), as few as draw the
    // same picture: where spots crowd into one pixel column only its first,
    // lowest, highest and last are kept, in their order.
    static QList<QPointF> perPixelColumn(const QList<QPointF> &placed);

    // One bottom time label as laid out: its text and its left and right
    // edges on the widget.
    struct TimeLabel {
        QString text;
        qreal left = 0;
        qreal right = 0;
    };
    // Which of the laid-out time labels (left to right, the last one at the
    // right end) are drawn: the last always; another only when it neither
    // runs into the one drawn before it (6 px apart) or into the last, nor
    // reads the same time as either, as it does when the points span only a
    // few seconds.
    static QList<qsizetype> drawnTimeLabels(const QList<TimeLabel> &labels, qreal areaLeft);
};

} // namespace tavrin
