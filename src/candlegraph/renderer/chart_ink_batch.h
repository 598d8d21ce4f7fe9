#pragma once

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <QtGlobal>

#include "candlegraph/renderer/chart_paint_area.h"
#include "candlegraph/renderer/row_band_ink.h"

#include <vector>

class QPainter;

namespace tavrin {

// The fills and segments a pane renderer draws candle by candle, collected
// and painted in one go: each colour is set once per frame instead of once
// per candle, connected segments become one polyline, and bars are filled
// on whole device pixels.
//
// The layers keep the order a pane draws in: every bar first, then the
// band fills, then the lines; within a layer, colours in the order they
// first appear.
class ChartInkBatch {
public:
    // A bar or candle part, snapped to device pixels when painted: its left
    // edge rounds, its width rounds to at least one pixel (so bars of one
    // width are equally wide); its top and bottom round, at least one pixel
    // apart. An empty rectangle paints nothing.
    void addFill(const QRectF &rect, quint32 color);
    void addPolygon(const QPolygonF &polygon, quint32 color);
    void addLine(const QLineF &line, quint32 color, double strokeWidth);

    // Each colour's fills and segments about to come will number about
    // `candles`: room for them is made once instead of growing step by step.
    void expectCandles(std::size_t candles) noexcept { expectedCandles_ = candles; }
    bool isEmpty() const noexcept { return fills_.empty() && polygons_.empty() && lines_.empty(); }
    // Paints and forgets everything collected, in the canvas's current
    // transform; the canvas state is left as it was. Fills, polygons and
    // runs of segments wholly outside the area are left out. With `held`,
    // what goes straight into the image is added to it, and it is painted
    // before anything the canvas draws.
    void flush(QPainter &canvas, const ChartPaintArea &area = {}, RowBandInk *held = nullptr);

    // The device rectangle a fill covers under a transform; empty for an
    // empty rectangle.
    static QRect snappedFill(const QRectF &rect, const QTransform &transform);

private:
    struct FillGroup {
        quint32 color;
        std::vector<QRectF> rects;
    };
    struct PolygonGroup {
        quint32 color;
        std::vector<QPolygonF> polygons;
    };
    // Connected segments become one run of points.
    struct LineGroup {
        quint32 color;
        double strokeWidth;
        std::vector<QPointF> points;
        std::vector<int> runLengths;
    };

    FillGroup &fillGroup(quint32 color);
    LineGroup &lineGroup(quint32 color, double strokeWidth);

    std::vector<FillGroup> fills_;
    std::vector<PolygonGroup> polygons_;
    std::vector<LineGroup> lines_;
    std::size_t expectedCandles_ = 0;
};

} // namespace tavrin
