/*
 * Maps a series of values to canvas points and back, for drawing the line, labelling the grid and
 * finding the point under the pointer. The constructor takes the lowest value and the span once,
 * and the point and grid calculations both use them, which keeps labels and line on one scale. The
 * values are held as a span, not copied, so their storage must outlive this object and stay
 * unchanged.
 */
#include "app/quant/ziv/results/controllers/ziv_equity_geometry.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

ZivEquityGeometry::ZivEquityGeometry(std::span<const double> values, QSizeF size)
    : values_(values), size_(size), drawable_(size.width() >= 70 && size.height() >= 30)
{
    // An empty series keeps the minimum 0 and span 1 set by the member defaults, so the grid
    // functions still divide by a non-zero number.
    if (values.empty())
        return;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    min_ = *low;
    // A flat series at 500 gets a span of 10, one at 20 gets 1 instead of 0.4. The span is the
    // divisor in `point`, which is why it must not be 0.
    span_ = *high != *low ? *high - *low : std::max(1.0, std::abs(*high) * 0.02);
}

QPointF ZivEquityGeometry::point(std::size_t index) const
{
    const std::size_t n = values_.size();
    // A single value has no range of indices to divide by, so it sits in the middle of the plot.
    // The index must be below the number of values.
    const double t = n > 1 ? double(index) / double(n - 1) : 0.5;
    const double x = left + t * (size_.width() - 64);
    const double y = bottom() - ((values_[index] - min_) / span_ * 0.8 + 0.1) * (bottom() - top);
    return {x, y};
}

double ZivEquityGeometry::gridY(int k) const
{
    return top + (bottom() - top) * k / 3;
}

double ZivEquityGeometry::gridValue(int k) const
{
    return min_ + span_ * ((bottom() - gridY(k)) / (bottom() - top) - 0.1) / 0.8;
}

QString ZivEquityGeometry::gridLabel(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (std::abs(value) >= 1e21)
        return QString::number(value, 'g', 17);
    // Ties on the exact binary value round away from zero, as the other
    // fixed texts of the panel do; anything else is the nearest.
    QString text = QString::number(value, 'f', 2);
    // The long expansion tells a true tie from a near one: 0.125 is exact in binary, so
    // floor(12.5) + 1 = 13 gives 0.13, whereas 1.005 is stored slightly lower and keeps 1.00.
    const QString longer = QString::number(value, 'f', 30);
    const qsizetype dot = longer.indexOf(u'.');
    if (dot >= 0 && longer.at(dot + 3) == u'5' && QStringView(longer).mid(dot + 4).count(u'0') == longer.size() - dot - 4) {
        const double magnitude = std::floor(std::abs(value) * 100) + 1;
        text = QString::number(std::copysign(magnitude / 100, value), 'f', 2);
    }
    // Small negative values such as -0.001 round to a negative zero, whose sign is dropped here.
    if (text == QStringLiteral("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

std::vector<QPointF> ZivEquityGeometry::thinnedLine(double devicePixelRatio) const
{
    std::vector<QPointF> line;
    const std::size_t n = values_.size();
    if (n == 0)
        return line;
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // Thinning starts only above four points per device pixel column on average: a width of 464 at
    // ratio 2 draws up to 3200 values in full.
    if (double(n) <= (size_.width() - 64) * ratio * 4) {
        line.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            line.push_back(point(i));
        return line;
    }
    line.reserve(std::size_t((size_.width() - 64) * ratio * 4) + 4);
    std::size_t i = 0;
    // x grows with the index, so each pixel column is one unbroken run from `i` to `j` - 1. `j`
    // starts past `i`, so each pass moves forward.
    while (i < n) {
        const QPointF first = point(i);
        const double column = std::floor(first.x() * ratio);
        QPointF low = first;
        QPointF high = first;
        std::size_t lowAt = i;
        std::size_t highAt = i;
        std::size_t last = i;
        std::size_t j = i + 1;
        for (; j < n; ++j) {
            const QPointF next = point(j);
            if (std::floor(next.x() * ratio) != column)
                break;
            last = j;
            // y grows downwards, so the highest value has the smallest y.
            if (next.y() < high.y()) {
                high = next;
                highAt = j;
            }
            if (next.y() > low.y()) {
                low = next;
                lowAt = j;
            }
        }
        line.push_back(first);
        // The extremes in the order they occur, so the stroke joins alike.
        const std::size_t a = std::min(lowAt, highAt);
        const std::size_t b = std::max(lowAt, highAt);
        for (const std::size_t k : {a, b}) {
            // An extreme that is also the first or last point of the column is added elsewhere;
            // comparing with the last point added drops the second of two equal extremes.
            if (k != i && k != last && (line.empty() || line.back() != point(k)))
                line.push_back(point(k));
        }
        if (last != i)
            line.push_back(point(last));
        i = j;
    }
    return line;
}

std::size_t ZivEquityGeometry::hovered(double x, double width, std::size_t count)
{
    if (count == 0)
        return 0;
    // 64 is the left margin of 50 plus the right inset of 14. For a width of 464 and 5 points, x =
    // 200 gives 150 / 400 * 4 = 1.5, which rounds to index 2. The lower bound of 1 keeps narrow
    // areas from dividing by zero or a negative width.
    const double r = (x - left) / std::max(1.0, width - 64) * double(count - 1);
    const double nearest = std::round(r);
    return std::size_t(std::clamp(nearest, 0.0, double(count - 1)));
}

} // namespace tavrin
