#pragma once

#include "candlegraph/chart_draw_object.h"
#include "candlegraph/renderer/chart_frame_geometry.h"
#include "theme/roles/chart_role_colors.h"

#include <QPointF>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <span>

class QPainter;

namespace tavrin {

// The drawings of one frame, painted in chart space (x translated and
// scaled by the zoom, y in view pixels) over the candles: the finished
// lines, the preview and the hover cursor. Anchors resolve to the candle
// nearest their time.
class ChartDrawingLayer {
public:
    // The orange of every drawing.
    static constexpr quint32 kColor = kChartRoles.drawing;

    // mainY maps a price to the main pane's y; the frame must be laid out.
    ChartDrawingLayer(const ChartFrameGeometry &frame, std::function<double(double)> mainY);

    // The candle of an anchor time: the exact one, else the nearer
    // neighbour, the earlier on a tie; none without candles and outside
    // the first to the last candle's time.
    std::optional<qint64> indexForAnchorTime(qint64 time) const;
    // Chart-space x of the anchor's candle.
    std::optional<double> anchorX(const ChartDrawAnchor &anchor) const;
    // Chart-space x of its candle and the y of its price.
    std::optional<QPointF> anchorOffset(const ChartDrawAnchor &anchor) const;

    // Stroke widths at a zoom: the lines' and the hover cursor's.
    static double lineWidth(double zoomX);
    static double cursorWidth(double zoomX);

    // The finished drawings in order, then the preview.
    void drawObjects(QPainter &canvas, std::span<const ChartDrawObject> drawings,
                     const std::optional<ChartDrawObject> &preview) const;
    // The cross under the pointer across the main pane.
    void drawCursor(QPainter &canvas, const ChartDrawAnchor &anchor) const;

private:
    void drawObject(QPainter &canvas, const ChartDrawObject &object, quint32 color) const;
    void drawTrendLine(QPainter &canvas, const ChartDrawObject &object, quint32 color) const;
    void drawHorizontalLine(QPainter &canvas, const ChartDrawObject &object, quint32 color) const;
    void drawVerticalLine(QPainter &canvas, const ChartDrawObject &object, quint32 color) const;
    void drawHandle(QPainter &canvas, QPointF point, quint32 color) const;
    // The visible width of chart space.
    double visibleLeft() const { return -frame_.translateX(); }
    double visibleRight() const { return -frame_.translateX() + frame_.width() / frame_.view().zoomX; }

    const ChartFrameGeometry &frame_;
    std::function<double(double)> mainY_;
};

} // namespace tavrin
