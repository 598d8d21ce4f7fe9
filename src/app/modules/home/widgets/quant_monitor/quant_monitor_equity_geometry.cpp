/*
 * Turns a run's points into the chart that the view draws, and moves one chart toward another.
 * `of` takes the chosen metric's value from each point, thins and splits the spots into lines,
 * then derives the ranges and label intervals from what was kept. `between` blends two such charts
 * for a step of motion. The last two functions work in widget coordinates, after spots and labels
 * have been placed: one cuts the spots down to what pixel columns can show, the other picks time
 * labels that do not collide.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_geometry.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

std::optional<double> valueOf(const QuantMonitorEquityPlot &plot, QuantEquityMetric metric)
{
    switch (metric) {
    case QuantEquityMetric::netValue:
        return plot.equity;
    case QuantEquityMetric::dailyReturn:
        return plot.dayReturnRatio;
    case QuantEquityMetric::cumulativeReturn:
        break;
    }
    return plot.returnRatio;
}

} // namespace

QString quantEquityMetricText(QuantEquityMetric metric)
{
    switch (metric) {
    case QuantEquityMetric::netValue:
        return QStringLiteral("净值");
    case QuantEquityMetric::dailyReturn:
        return QStringLiteral("日收益率");
    case QuantEquityMetric::cumulativeReturn:
        break;
    }
    return QStringLiteral("累计收益率");
}

// Undoes the seconds scale used by `of`: x = 1.5 is 1500 ms after the origin. Labels in motion
// fall on fractional x, hence the rounding to the nearest millisecond.
qint64 QuantMonitorEquityChart::msAt(double x) const { return originMs + qint64(std::llround(x * 1000.0)); }

QDateTime QuantMonitorEquityChart::timeAt(double x) const { return QDateTime::fromMSecsSinceEpoch(msAt(x)); }

QuantMonitorEquityChart QuantMonitorEquityChart::of(const QVector<QuantMonitorEquityPoint> &points, QuantEquityMetric metric)
{
    QuantMonitorEquityChart chart;
    // Set before the early returns, so a chart without spots still has its left reserve.
    chart.leftReserve = metric == QuantEquityMetric::netValue ? 76 : 52;
    if (points.isEmpty())
        return chart;
    chart.originMs = points.first().plot.ms;

    struct Spot {
        QPointF at;
        bool gapBefore;
    };
    QList<Spot> spots;
    spots.reserve(points.size());
    std::optional<QDate> previousDay;
    for (const QuantMonitorEquityPoint &point : points) {
        const QuantMonitorEquityPlot &plot = point.plot;
        const std::optional<double> value = valueOf(plot, metric);
        if (!value)
            continue;
        // Only the daily returns break at midnight.
        bool gap = false;
        // Points without a value were skipped above, so the day compared is that of the last point
        // that had one.
        if (metric == QuantEquityMetric::dailyReturn) {
            gap = previousDay && *previousDay != plot.day;
            previousDay = plot.day;
        }
        const double y = metric == QuantEquityMetric::netValue ? *value : *value * 100.0;
        // x counts seconds from the first point given, even if that point had no value, so the
        // first spot may lie right of 0.
        spots.append({QPointF(double(plot.ms - chart.originMs) / 1000.0, y), gap});
    }
    if (spots.isEmpty())
        return chart;

    if (spots.size() > maximumDrawn) {
        // Evenly thinned; a day's gap survives on the next spot kept.
        QList<Spot> kept;
        kept.reserve(maximumDrawn);
        const double step = double(spots.size() - 1) / double(maximumDrawn - 1);
        qsizetype taken = -1;
        for (qsizetype i = 0; i < maximumDrawn; ++i) {
            // The last index is set outright, so rounding can't lose the newest spot. The step is
            // above 1 here, so no index is taken twice.
            const qsizetype index = i == maximumDrawn - 1 ? spots.size() - 1 : qsizetype(std::llround(double(i) * step));
            Spot spot = spots[index];
            for (qsizetype skipped = taken + 1; skipped < index; ++skipped)
                spot.gapBefore = spot.gapBefore || spots[skipped].gapBefore;
            taken = index;
            kept.append(spot);
        }
        spots = std::move(kept);
    }

    chart.spotCount = spots.size();
    chart.minY = spots.first().at.y();
    chart.maxY = chart.minY;
    for (const Spot &spot : std::as_const(spots)) {
        if (spot.gapBefore || chart.lines.isEmpty())
            chart.lines.append(QList<QPointF>());
        chart.lines.last().append(spot.at);
        chart.minY = std::min(chart.minY, spot.at.y());
        chart.maxY = std::max(chart.maxY, spot.at.y());
    }
    // The least margin keeps a flat series from having a range of zero: a net value steady at
    // 10000 gets a margin of 1, so 9999 to 10001.
    const double least = metric == QuantEquityMetric::netValue ? std::max(std::abs(chart.maxY) * 0.0001, 0.01) : 0.01;
    const double margin = std::max((chart.maxY - chart.minY) * 0.15, least);
    chart.minY -= margin;
    chart.maxY += margin;
    // At least one second wide, since a lone spot at x = 0 would leave no width to divide by. The
    // points must come in time order for the last spot to be the widest.
    chart.maxX = std::max(spots.last().at.x(), 1.0);
    chart.horizontalInterval = (chart.maxY - chart.minY) / 4.0;
    chart.verticalInterval = chart.maxX / 4.0;
    chart.bottomLabelInterval = chart.maxX / 3.0;
    return chart;
}

QuantMonitorEquityChart QuantMonitorEquityChart::between(const QuantMonitorEquityChart &from, const QuantMonitorEquityChart &to,
                                                         double t)
{
    // Returning `to` itself ends the motion on exact values, free of interpolation rounding.
    if (t >= 1 || from.empty() || to.empty())
        return to;
    const auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    QuantMonitorEquityChart shown = to;
    shown.maxX = lerp(from.maxX, to.maxX);
    shown.minY = lerp(from.minY, to.minY);
    shown.maxY = lerp(from.maxY, to.maxY);
    shown.horizontalInterval = lerp(from.horizontalInterval, to.horizontalInterval);
    shown.verticalInterval = lerp(from.verticalInterval, to.verticalInterval);
    shown.bottomLabelInterval = lerp(from.bottomLabelInterval, to.bottomLabelInterval);
    QList<QPointF> old;
    old.reserve(from.spotCount);
    for (const QList<QPointF> &line : from.lines)
        old += line;
    qsizetype index = 0;
    for (QList<QPointF> &line : shown.lines) {
        for (QPointF &spot : line) {
            // Spots pair up by position across all lines, not by time. With 3 old spots and 5 new
            // ones, the last two both start from the third old spot.
            const QPointF start = old[std::min(index++, old.size() - 1)];
            spot = QPointF(lerp(start.x(), spot.x()), lerp(start.y(), spot.y()));
        }
    }
    return shown;
}

QList<QPointF> QuantMonitorEquityChart::perPixelColumn(const QList<QPointF> &placed)
{
    if (placed.size() < 3)
        return placed;
    const double span = placed.last().x() - placed.first().x();
    // Up to about two spots per pixel pass untouched: over a span of 100 px, thinning starts above
    // 202.
    if (double(placed.size()) <= 2.0 * (span + 1.0))
        return placed;
    QList<QPointF> kept;
    kept.reserve(qsizetype(4.0 * (span + 2.0)));
    qsizetype first = 0;
    while (first < placed.size()) {
        const double column = std::floor(placed[first].x());
        qsizetype last = first;
        qsizetype lowest = first;
        qsizetype highest = first;
        while (last + 1 < placed.size() && std::floor(placed[last + 1].x()) == column) {
            ++last;
            if (placed[last].y() > placed[lowest].y())
                lowest = last; // widget y grows downward
            if (placed[last].y() < placed[highest].y())
                highest = last;
        }
        qsizetype previous = -1;
        // Taken in index order, so the line still runs forward in time. Equal indices end up side
        // by side and are kept once: heights 5, 9, 7 give 0, 0, 1, 2 and keep three spots.
        for (const qsizetype index : {first, std::min(lowest, highest), std::max(lowest, highest), last}) {
            if (index != previous)
                kept.append(placed[index]);
            previous = index;
        }
        first = last + 1;
    }
    return kept;
}

QList<qsizetype> QuantMonitorEquityChart::drawnTimeLabels(const QList<TimeLabel> &labels, qreal areaLeft)
{
    QList<qsizetype> drawn;
    if (labels.isEmpty())
        return drawn;
    constexpr qreal gap = 6;
    const TimeLabel &last = labels.last();
    qreal free = areaLeft;
    const QString *before = nullptr;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const TimeLabel &label = labels[i];
        const bool isLast = i + 1 == labels.size();
        if (label.left < free)
            continue;
        // The last label has priority: with its left edge at 200, an earlier one ending at 195 is
        // dropped, as 195 + 6 passes it.
        if (!isLast && (label.right + gap > last.left || label.text == last.text))
            continue;
        if (before && label.text == *before)
            continue;
        drawn.append(i);
        free = label.right + gap;
        before = &label.text;
    }
    return drawn;
}

} // namespace tavrin
