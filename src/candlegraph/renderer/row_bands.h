#pragma once

#include <QPainter>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace tavrin {

// Qt's raster engine hands a fill or blit of 96 scanlines or more to its
// thread pool and waits for it; on a small area, waking those threads
// costs more than the fill. A live chart repaints narrow columns of full
// height many times a second, so its large fills and blits go in bands of
// fewer device rows, each done on the painting thread.
inline constexpr int kDeviceRowsPerBand = 88;

// The height of a band in the painter's logical pixels.
inline double rowBandHeight(const QPainter &canvas)
{
    const QPaintDevice *device = canvas.device();
    const double ratio = device ? std::max(1.0, device->devicePixelRatioF()) : 1.0;
    return std::max(1.0, std::floor(kDeviceRowsPerBand / ratio));
}

// Calls `paint` with the rectangle cut into bands, top to bottom. The cuts
// fall on whole multiples of the band, so that anti-aliased edges of two
// bands never meet inside a pixel row.
template<typename Paint>
void forEachRowBand(const QRectF &rect, double band, Paint &&paint)
{
    double top = rect.top();
    while (top < rect.bottom()) {
        const double bottom = std::min(rect.bottom(), (std::floor(top / band) + 1) * band);
        paint(QRectF(rect.left(), top, rect.width(), bottom - top));
        top = bottom;
    }
}

template<typename Paint>
void forEachRowBand(const QRect &rect, int band, Paint &&paint)
{
    for (int top = rect.top(); top <= rect.bottom(); top += band)
        paint(QRect(rect.left(), top, rect.width(), std::min(band, rect.bottom() - top + 1)));
}

} // namespace tavrin
