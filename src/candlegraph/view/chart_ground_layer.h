#pragma once

#include "candlegraph/renderer/chart_painter.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>

#include <optional>
#include <vector>

namespace tavrin {

// The panes' backgrounds and grid, and the value axis labels when the
// frame lets them lie under the panes, drawn once on an image of the view's
// device pixels and kept while the frames draw the same ground at the same
// size and pixel ratio: any change of the layout, the scales, the colours,
// the style or the labels draws it again.
class ChartGroundLayer {
public:
    // The image of the ground for a laid-out painter, drawn again when it
    // is not the kept one.
    const QImage &imageFor(ChartPainter &painter, const ChartPainter::Ground &ground, QSize pixels, qreal ratio);

    // A frame painted straight onto the canvas: the kept ground (with the
    // axis labels nothing of the panes can reach) copied into the region,
    // then the panes and the overlays drawn over it. On an opaque ground,
    // the same pixels as the painter's one-pass paint.
    void paintFrame(QPainter &canvas, ChartPainter &painter, QSize viewSize, const QRegion &region);

    // Copies the kept image (as last drawn) into the region of the canvas,
    // rectangle by rectangle in row bands: its rows with a pixel that lets
    // something through in the given composition mode, the others as they
    // are (the same pixels in any mode, without blending).
    void copyInto(QPainter &canvas, const QRegion &region, QPainter::CompositionMode seeThroughMode) const;

    // The kept image has no pixel that lets anything through.
    bool opaque() const noexcept { return opaque_; }

    // The view's rows (in logical pixels, top to bottom) of the kept image
    // that hold a pixel letting something through. At a fractional pixel
    // ratio a view row is no whole set of image rows: a see-through image
    // is then copied as see-through everywhere, and this stays empty.
    const std::vector<int> &seeThroughRows() const noexcept { return seeThroughRows_; }

private:
    // The kept image, or its view without alpha for a canvas without alpha.
    const QImage &sourceFor(QPainter &canvas) const;

    QImage image_;
    // Copies one rectangle, cut where its rows change between opaque and
    // see-through.
    void copyRect(QPainter &canvas, const QImage &opaqueSource, const QRect &part,
                  QPainter::CompositionMode seeThroughMode) const;

    // The kept image's pixels seen without alpha, read only on its opaque
    // rows.
    QImage withoutAlpha_;
    std::vector<int> seeThroughRows_;
    std::optional<ChartPainter::Ground> of_;
    bool opaque_ = false;
    // Every row is see-through (a see-through image at a fractional ratio).
    bool noOpaqueRows_ = false;
};

} // namespace tavrin
