/*
 * Turns a series of equity points into what the chart and its header show. AssetsTrendSummary::of
 * writes the texts from the first and last point. AssetsTrendGeometry::of scales the equities and
 * times into a box, places grid, labels and a thinned line, and leaves one x and y per point in
 * pointX and pointY. pickAt searches those two lists for the point near a pointer, so it needs a
 * geometry laid out from the same points. Nothing is kept between calls except a table of powers
 * of ten.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_trend_geometry.h"

#include "app/utils/format/decimal_text.h"
#include "app/utils/format/financial_money.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace tavrin {

namespace {

QString moneyWithCoin(const Money &money, const QString &coinName)
{
    return formatFinancialMoney(money.amount()) + QLatin1Char(' ') + coinName;
}

// The equity as a plotted value. Thousands of points are converted on every
// layout, so the common case skips the text round trip and GMP: the
// unscaled integer comes from an inline product (amount * 10^scale), and an
// integer below 2^53 over a power of ten up to 10^18 are both exact
// doubles, whose quotient is the nearest double, as parsing the text gives.
double plottedAmount(const Decimal &amount)
{
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                       1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    static const std::array<Decimal, std::size(kTens)> kScales = [] {
        // Built once, on the first call, as a function-local static, and shared by later calls.
        std::array<Decimal, std::size(kTens)> scales;
        qint64 ten = 1;
        for (std::size_t k = 0; k < scales.size(); ++k) {
            scales[k] = Decimal::fromInt64(ten);
            // The last entry is 10^18. Another multiplication would give 10^19, which overflows
            // qint64, so the factor stops growing there.
            if (k + 1 < scales.size())
                ten *= 10;
        }
        return scales;
    }();
    constexpr qint64 kExact = qint64(1) << 53;
    // The tables cover scales up to 18; an amount with more decimals takes the text route at the
    // end.
    if (amount.scale() < qint64(std::size(kTens))) {
        // For 1234.56 the scale is 2, so the product with 100 is 123456, and 123456 / 1e2 is the
        // plotted value.
        const std::optional<qint64> unscaled = (amount * kScales[std::size_t(amount.scale())]).truncatedToInt64();
        if (unscaled && *unscaled > -kExact && *unscaled < kExact)
            return double(*unscaled) / kTens[amount.scale()];
    }
    return decimalToDouble(amount);
}

} // namespace

AssetsTrendSummary AssetsTrendSummary::of(const QList<AssetsTrendPoint> &visible, const QString &coinName)
{
    AssetsTrendSummary summary;
    // An empty series still names the coin, with a dash in place of the amount.
    summary.equity = (visible.isEmpty() ? QStringLiteral("\u2014") : formatFinancialMoney(visible.last().equity.amount()))
                     + QLatin1Char(' ') + coinName;
    // One point has nothing to compare with: the change is a dash without a coin, and `up` keeps
    // its default of true.
    if (visible.size() < 2) {
        summary.change = QStringLiteral("\u2014");
        return summary;
    }
    const Decimal &first = visible.first().equity.amount();
    const Decimal change = (visible.last().equity - visible.first().equity).amount();
    // No change at all counts as a gain and gets the plus sign.
    summary.up = change.sign() >= 0;
    summary.change = (summary.up ? QStringLiteral("+") : QString()) + formatFinancialMoney(change);
    // The percentage is relative to the first point and is left out when that is zero or negative,
    // where the quotient is undefined or has a misleading sign. From 200 to 210 the change is 10,
    // 10 / 200 is 0.05, and the text ends in (+5.00%).
    if (first.sign() > 0) {
        const Decimal percent = change.divide(first, 12) * Decimal::fromInt64(100);
        summary.change += QStringLiteral(" (") + (percent.sign() >= 0 ? QStringLiteral("+") : QString())
                          + decimalFixedText(percent, 2) + QStringLiteral("%)");
    }
    return summary;
}

double AssetsTrendGeometry::plotted(const AssetsTrendPoint &point) { return plottedAmount(point.equity.amount()); }

AssetsTrendGeometry AssetsTrendGeometry::of(const QList<AssetsTrendPoint> &visible, const QSizeF &size,
                                            const QFont &font, const QString &coinName, std::optional<QPointF> pointer,
                                            double pixelRatio)
{
    // Converts the equities afresh on each call; a caller that already holds them uses the
    // overload below and saves this loop.
    QList<double> ys;
    ys.reserve(visible.size());
    for (const AssetsTrendPoint &p : visible)
        ys.append(plotted(p));
    return of(visible, ys, size, font, coinName, pointer, pixelRatio);
}

AssetsTrendGeometry AssetsTrendGeometry::of(const QList<AssetsTrendPoint> &visible, const QList<double> &ys,
                                            const QSizeF &size, const QFont &font, const QString &coinName,
                                            std::optional<QPointF> pointer, double pixelRatio)
{
    AssetsTrendGeometry g;
    // The values belong to the points by index, so the lengths must match. An empty series or box
    // gives the default geometry, without line, labels or pick; the first() and minmax calls below
    // rely on this exit.
    if (visible.isEmpty() || ys.size() != visible.size() || size.width() <= 0 || size.height() <= 0)
        return g;
    const QFontMetricsF metrics(font);
    const qint64 startMs = visible.first().timeMs;
    QList<double> xs;
    xs.reserve(visible.size());
    for (const AssetsTrendPoint &p : visible)
        xs.append(double(p.timeMs - startMs) / 1000.0);
    // The margin keeps the curve off the edges and the value range above zero, since yOf divides
    // by it. Equities from 1000 to 1010 get 1.5 on both sides, giving 998.5 to 1011.5. A flat
    // series at 1000 gets the floor of 0.01, and a flat one at 1000000 gets 1.
    const auto [low, high] = std::minmax_element(ys.cbegin(), ys.cend());
    const double margin = std::max({(*high - *low) * 0.15, std::abs(*high) * 0.000001, 0.01});
    g.minValue = *low - margin;
    g.maxValue = *high + margin;
    // At least one second, because xOf divides by the span and a single point, or points of one
    // moment, span zero.
    g.timeSpan = std::max(xs.last(), 1.0);

    // The label column takes 26 % of the width, up to 82 px: a box 200 px wide gives it 52.
    const double labelWidth = std::min(0.26 * size.width(), 82.0);
    // A single point has no time axis, and the plot then takes the full height.
    const bool timeAxis = visible.size() >= 2;
    g.plot = QRectF(labelWidth, 0, std::max(0.0, size.width() - labelWidth),
                    std::max(0.0, size.height() - (timeAxis ? timeAxisHeight : 0)));
    // Widget y grows downwards, so minValue lands on the bottom edge and maxValue on the top.
    const auto yOf = [&](double v) {
        return g.plot.bottom() - (v - g.minValue) / (g.maxValue - g.minValue) * g.plot.height();
    };
    const auto xOf = [&](double x) { return g.plot.left() + x / g.timeSpan * g.plot.width(); };

    // Grid and value labels every third of the value range; the ends carry
    // no label.
    const double step = (g.maxValue - g.minValue) / 3;
    double widest = 0;
    for (int k = 0; k <= 3; ++k) {
        const double v = g.minValue + step * k;
        g.gridY.append(yOf(v));
        if (k == 0 || k == 3)
            continue;
        const QString text = groupThousands(doubleFixedText(v, 2));
        widest = std::max(widest, metrics.horizontalAdvance(text));
        const double h = metrics.height();
        g.valueLabels.append({QRectF(0, yOf(v) - h / 2, std::max(0.0, labelWidth - 4), h), text,
                              Qt::AlignRight | Qt::AlignVCenter});
    }
    // One factor for all value labels, taken from the widest, so that they keep a common size. A
    // text of 100 px in an 82 px column has 78 px to itself and gives 0.78.
    if (widest > labelWidth - 4 && widest > 0)
        g.valueLabelScale = std::max(0.0, labelWidth - 4) / widest;

    if (timeAxis) {
        const QDateTime first = visible.first().time();
        const QDateTime last = visible.last().time();
        // The date appears once the first and last point fall on different local days, even if
        // they are only minutes apart around midnight.
        const QString format = first.date() == last.date() ? QStringLiteral("HH:mm:ss") : QStringLiteral("MM-dd HH:mm");
        // From 350 px on there is a label at the start, middle and end, below that just at both
        // ends. lround gives the whole 2 or 1 even if the division is slightly off.
        const double labelStep = size.width() >= 350 ? g.timeSpan / 2 : g.timeSpan;
        const int count = int(std::lround(g.timeSpan / labelStep));
        for (int k = 0; k <= count; ++k) {
            const double x = labelStep * k;
            const QString text =
                QDateTime::fromMSecsSinceEpoch(startMs + std::llround(x * 1000)).toString(format);
            const double w = metrics.horizontalAdvance(text);
            double left = xOf(x) - w / 2;
            Qt::Alignment align = Qt::AlignHCenter;
            // The end labels stay inside the chart's box.
            if (left < g.plot.left()) {
                left = g.plot.left();
                align = Qt::AlignLeft;
            }
            if (left + w > size.width()) {
                left = size.width() - w;
                align = Qt::AlignRight;
            }
            g.timeLabels.append({QRectF(left, g.plot.bottom(), w, timeAxisHeight), text, align | Qt::AlignVCenter});
        }
    }

    // Unlike the line below, these lists are not thinned, so a pick can reach a point that the
    // line leaves out.
    g.pointX.reserve(visible.size());
    for (double x : xs)
        g.pointX.append(xOf(x));
    // A series of thousands of points in a few hundred pixels: per device
    // pixel column only its lowest and highest point, in series order (the
    // column's ink spans the same height; what lies between is drawn over
    // by the stroke from one to the other), and the series' own first and
    // last point, where the line starts and ends.
    const double columns = pixelRatio > 0 ? pixelRatio : 1.0;
    g.line.reserve(std::min<qsizetype>(visible.size(), qsizetype(size.width() * columns) * 2 + 4));
    for (qsizetype i = 0; i < visible.size();) {
        // With a pixel ratio of 2, x values of 10.3 and 10.4 fall in column 20, and 10.5 starts
        // column 21.
        const double column = std::floor(g.pointX.at(i) * columns);
        qsizetype end = i;
        qsizetype low = i;
        qsizetype high = i;
        // The first pass matches its own column, so `end` moves past `i` and the outer loop
        // advances. Points of one column are neighbours because x does not fall along the series.
        while (end < visible.size() && std::floor(g.pointX.at(end) * columns) == column) {
            if (ys.at(end) < ys.at(low))
                low = end;
            if (ys.at(end) > ys.at(high))
                high = end;
            ++end;
        }
        // Four indices in ascending order, often with repeats; the loop below drops an index that
        // is not above the last one added. With the low at 8 and the high at 6 inside the series,
        // 6, 6, 8, 8 becomes 6, 8.
        qsizetype kept[] = {i == 0 ? 0 : std::min(low, high), std::min(low, high), std::max(low, high),
                            end == visible.size() ? end - 1 : std::max(low, high)};
        qsizetype last = -1;
        for (qsizetype k : kept) {
            if (k > last)
                g.line.append(QPointF(g.pointX.at(k), yOf(ys.at(k))));
            last = std::max(last, k);
        }
        i = end;
    }
    // One point makes no line, so the chart is told to show a dot.
    g.dots = visible.size() == 1;

    g.pointY.reserve(visible.size());
    for (double y : ys)
        g.pointY.append(yOf(y));
    // Picked last, as pickAt reads both pointX and pointY.
    if (pointer)
        g.pick = pickAt(g, visible, size, font, coinName, *pointer);
    return g;
}

std::optional<AssetsTrendGeometry::Pick> AssetsTrendGeometry::pickAt(const AssetsTrendGeometry &g,
                                                                     const QList<AssetsTrendPoint> &visible,
                                                                     const QSizeF &size, const QFont &font,
                                                                     const QString &coinName, QPointF pointer)
{
    // The nearest point in x; x grows along the series.
    const auto after = std::lower_bound(g.pointX.cbegin(), g.pointX.cend(), pointer.x());
    qsizetype best = -1;
    double bestDistance = pickDistance;
    // The search gives the first point at or right of the pointer, so the nearest is that one or
    // its left neighbour.
    for (auto it : {after - 1, after}) {
        if (it < g.pointX.cbegin() || it >= g.pointX.cend())
            continue;
        const double distance = std::abs(*it - pointer.x());
        // A distance of exactly 10 px still counts, and on a tie the left point wins: at 50
        // between 44 and 56 the pick is 44.
        if (distance <= bestDistance && (best < 0 || distance < bestDistance)) {
            best = it - g.pointX.cbegin();
            bestDistance = distance;
        }
    }
    if (best < 0 || best >= visible.size())
        return std::nullopt;
    const QFontMetricsF metrics(font);
    Pick pick;
    pick.index = best;
    pick.at = QPointF(g.pointX.at(best), g.pointY.at(best));
    pick.text = visible.at(best).time().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\n')
                + moneyWithCoin(visible.at(best).equity, coinName);
    // Measured with wrapping inside the maximum width less 12 px of padding; the box then adds 12
    // px across and 8 px down.
    const QRectF text = metrics.boundingRect(QRectF(0, 0, tooltipMaxWidth - 12, 1000),
                                             Qt::AlignCenter | Qt::TextWordWrap, pick.text);
    const double w = std::min(tooltipMaxWidth, text.width() + 12);
    const double h = text.height() + 8;
    // Centred on the point, then pushed inside the box. The inner max keeps the upper bound from
    // dropping below zero, as std::clamp needs ordered bounds.
    const double left = std::clamp(pick.at.x() - w / 2, 0.0, std::max(0.0, size.width() - w));
    // Sits 8 px above the point, or 8 px below when that would leave the top: with y at 20 and a
    // height of 40, -28 becomes 28. In a low box the clamp may move it over the point.
    double top = pick.at.y() - h - 8;
    if (top < 0)
        top = pick.at.y() + 8;
    top = std::clamp(top, 0.0, std::max(0.0, size.height() - h));
    pick.tooltip = QRectF(left, top, w, h);
    return pick;
}

} // namespace tavrin
