/*
 * Runs one frame from layout to the last overlay: the geometry is laid out, the value ranges are
 * computed from it, the subclass sets up its renderers, and then the drawing steps run from back
 * to front. The frame, ranges, paint area and held ink are members shared by those steps, so
 * paintPrepared relies on an earlier prepare for the same size.
 */
#include "candlegraph/renderer/base_chart_painter.h"

#include <QPainter>

#include <utility>

namespace tavrin {

BaseChartPainter::BaseChartPainter(std::shared_ptr<const KLineList> candles, const ChartStyle &style,
                                   ChartViewState view)
    : frame_(std::move(candles), style, std::move(view))
{
}

void BaseChartPainter::calculateValue()
{
    const std::vector<TradeMarkerPrice> markers = tradeMarkerPrices();
    ranges_ = PaneValueRanges::calculate(frame_, markers);
}

void BaseChartPainter::prepare(QSizeF size)
{
    // The order matters: the ranges are calculated from the laid-out frame, and the renderers are
    // set up once both are known.
    frame_.layout(size);
    calculateValue();
    initChartRenderer();
}

void BaseChartPainter::paint(QPainter &canvas, QSizeF size, ChartPaintArea area, ChartLayers layers)
{
    prepare(size);
    paintPrepared(canvas, size, std::move(area), layers);
}

void BaseChartPainter::paintPrepared(QPainter &canvas, QSizeF size, ChartPaintArea area, ChartLayers layers)
{
    // Within a clip the caller set, such as the region of a partial frame.
    canvas.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    // Stored before the first drawing step, because the steps can read it through paintArea().
    area_ = std::move(area);
    canvas.save();
    const bool groundOnly = layers == ChartLayers::ground || layers == ChartLayers::labelledGround;
    const bool overlaysOnly = layers == ChartLayers::overlays || layers == ChartLayers::overlaysOverLabelledGround;
    if (!overlaysOnly) {
        if (layers != ChartLayers::panesOverGround) {
            drawBg(canvas, size);
            drawGrid(canvas);
        }
        if (!groundOnly && frame_.hasCandles())
            drawChart(canvas, size);
        // Held ink has to go down here, even for a ground alone, or the labels and overlays that
        // follow would end up beneath it.
        rowBandInk_.paint();
        if (layers == ChartLayers::labelledGround && frame_.hasCandles())
            drawAxisLabels(canvas, AxisLabelPart::underPanes);
    }
    if ((layers == ChartLayers::all || overlaysOnly) && frame_.hasCandles()) {
        if (layers == ChartLayers::overlaysOverLabelledGround)
            drawAxisLabels(canvas, AxisLabelPart::overPanes);
        else
            drawVerticalText(canvas);
        drawDate(canvas, size);
        drawText(canvas, *frame_.candles()->back(), 5);
        if (!view().timeViewport)
            drawMaxAndMin(canvas);
        drawNowPrice(canvas);
        if (view().selectionShown())
            drawCrossLineText(canvas, size);
    }
    canvas.restore();
}

} // namespace tavrin
