/*
 * Paints a row of same-coloured rectangles by mapping them to device pixels, filling those pixels
 * in an off-screen image and drawing that image once. The work runs in two passes: the first
 * checks and maps every rectangle, and painting starts after all have passed, so a false return
 * leaves the canvas untouched and the caller can draw the dashes another way.
 */
#include "candlegraph/renderer/chart_dash_row.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrin {

namespace {

// A coordinate on a pixel's edge: a whole number, well within an image.
bool whole(double value) { return std::abs(value) < 1e9 && double(qint64(value)) == value; }

} // namespace

bool drawDashRow(QPainter &canvas, const std::vector<QRectF> &dashes, quint32 color)
{
    if (dashes.empty() || !canvas.isActive())
        return false;
    // Mapped by hand: a scale up and a move, with no turn or mirror.
    const QTransform toDevice = canvas.deviceTransform();
    const double sx = toDevice.m11();
    const double sy = toDevice.m22();
    // A negative factor is a mirror, which would swap left with right or top with bottom in the
    // mapping below.
    if (toDevice.type() > QTransform::TxScale || sx <= 0 || sy <= 0)
        return false;
    std::vector<QRect> devices;
    devices.reserve(dashes.size());
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = std::numeric_limits<int>::min();
    int bottom = right;
    for (const QRectF &dash : dashes) {
        const double x0 = dash.left() * sx + toDevice.dx();
        const double y0 = dash.top() * sy + toDevice.dy();
        const double x1 = dash.right() * sx + toDevice.dx();
        const double y1 = dash.bottom() * sy + toDevice.dy();
        // The size limit inside whole() also keeps the int casts below in range.
        if (!whole(x0) || !whole(y0) || !whole(x1) || !whole(y1))
            return false;
        if (x1 <= x0 || y1 <= y0)
            continue;
        // QRect's corner points are inclusive, hence the -1: a dash from device x 10 to 14 covers
        // pixels 10 to 13.
        devices.emplace_back(QPoint(int(x0), int(y0)), QPoint(int(x1) - 1, int(y1) - 1));
        left = std::min(left, int(x0));
        top = std::min(top, int(y0));
        right = std::max(right, int(x1));
        bottom = std::max(bottom, int(y1));
    }
    // Every dash had no area, so there is nothing to paint and the row counts as drawn.
    if (devices.empty())
        return true;
    const QRect bounds(QPoint(left, top), QPoint(right - 1, bottom - 1));
    QImage row(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    const QRgb premultiplied = qPremultiply(color);
    uchar *const bits = row.bits();
    const qsizetype stride = row.bytesPerLine();
    for (const QRect &pixels : devices) {
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            // Image row 0 is device row `top`, so with top 40 a dash at y 42 starts in row 2.
            auto *line = reinterpret_cast<QRgb *>(bits + stride * (y - top));
            std::fill(line + (pixels.left() - left), line + (pixels.right() + 1 - left), premultiplied);
        }
    }
    // Device pixel for device pixel: the row's rectangle in the canvas's
    // coordinates.
    canvas.drawImage(toDevice.inverted().mapRect(QRectF(bounds)), row, QRectF(row.rect()));
    return true;
}

} // namespace tavrin
