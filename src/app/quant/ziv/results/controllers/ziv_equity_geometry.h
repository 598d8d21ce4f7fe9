#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace tavrin {

// Where the equity chart draws on a canvas: the plot box (top 12, bottom
// H - 12, left 50, right W - 14), each value's position with the lowest at
// 10 % and the highest at 90 % of the plot height, the four grid lines with
// their value labels, and the pointer's point. A flat series gets a band of
// 2 % of its level (at least 1). Pure: the painter and the tests share it.
class ZivEquityGeometry {
public:
    static constexpr double left = 50;
    static constexpr double top = 12;
    static constexpr double rightInset = 14;

    ZivEquityGeometry(std::span<const double> values, QSizeF size);

    // Nothing is drawn below 70 x 30.
    bool drawable() const noexcept { return drawable_; }
    double bottom() const noexcept { return size_.height() - 12; }
    double span() const noexcept { return span_; }
    QPointF point(std::size_t index) const;
    // y of grid line k (0 top .. 3 bottom) and the value it stands for.
    double gridY(int k) const;
    double gridValue(int k) const;
    // The label text: two decimals, exponent form from 1e21 up.
    static QString gridLabel(double value);

    // The line's points thinned to at most four per device pixel column
    // (the first, the lowest, the highest and the last), in order, so that
    // the stroke covers the same pixels as the full path.
    std::vector<QPointF> thinnedLine(double devicePixelRatio) const;

    // The index under a pointer at x on an area `width` wide: halves away
    // from zero, clamped into the points.
    static std::size_t hovered(double x, double width, std::size_t count);

private:
    std::span<const double> values_;
    QSizeF size_;
    bool drawable_;
    double min_ = 0;
    double span_ = 1;
};

} // namespace tavrin
