#pragma once

#include "candlegraph/chart_style.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/renderer/chart_frame_geometry.h"
#include "candlegraph/renderer/chart_paint_area.h"
#include "candlegraph/renderer/chart_text_span.h"
#include "candlegraph/renderer/chart_view_state.h"
#include "candlegraph/renderer/pane_value_ranges.h"
#include "candlegraph/renderer/row_band_ink.h"
#include "candlegraph/renderer/trade_marker_index.h"

#include <QSizeF>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace tavrin {

// The steps of a paint: the panes' ink (background, grid, candles, lines,
// markers and drawings), what is drawn over it (axis labels, dates,
// headers, the highest and lowest price, the last-price line, the selection
// boxes), or both in that order.
// `ground` is the panes' backgrounds and grid alone, and `panesOverGround`
// the panes without them, drawn over a ground drawn before.
// `labelledGround` is the ground with the value axis labels on it, and
// `overlaysOverLabelledGround` the overlays but those labels, for a frame
// whose ground holds them.
enum class ChartLayers { all, panes, overlays, ground, panesOverGround, labelledGround, overlaysOverLabelledGround };

// The frame of the candlestick painter: it lays the panes out, finds the
// visible candles and the value ranges, and runs the drawing steps of its
// subclass in a fixed order. The chart view builds a new painter on every
// rebuild and paints it onto a canvas of its size.
class BaseChartPainter {
public:
    BaseChartPainter(std::shared_ptr<const KLineList> candles, const ChartStyle &style, ChartViewState view);
    virtual ~BaseChartPainter() = default;
    BaseChartPainter(const BaseChartPainter &) = delete;
    BaseChartPainter &operator=(const BaseChartPainter &) = delete;

    // Clips to the canvas, lays the frame out, computes the ranges, then
    // draws: the background and the grid always; the series, its texts
    // and the overlays only when there are candles. With an area less than
    // the whole view, what cannot show inside it is left out.
    void paint(QPainter &canvas, QSizeF size, ChartPaintArea area = {}, ChartLayers layers = ChartLayers::all);
    // Lays the frame out, computes the ranges and sets the renderers up for
    // a canvas of this size, without drawing: what a paint of that size
    // would draw from, for a caller that compares frames.
    void prepare(QSizeF size);
    // Paints steps of a painter already laid out for this size (by prepare
    // or an earlier paint), without laying it out again.
    void paintPrepared(QPainter &canvas, QSizeF size, ChartPaintArea area, ChartLayers layers);
    // Every new painter repaints: nothing is cached between frames.
    bool shouldRepaint(const BaseChartPainter &old) const
    {
        Q_UNUSED(old);
        return true;
    }
    // Every axis and label text: the colour at font size 10.
    static ChartTextStyle getTextStyle(quint32 color) { return chartTextStyle(color); }

    const ChartFrameGeometry &frame() const noexcept { return frame_; }
    const PaneValueRanges &ranges() const noexcept { return ranges_; }
    // The largest scroll offset of the last paint; nothing before one, and
    // for an absent or empty series (the view keeps its earlier value).
    std::optional<double> maxScrollOffset() const noexcept { return frame_.maxScrollOffset(); }

protected:
    // The value ranges of the laid-out frame.
    virtual void calculateValue();
    // The trade markers that widen the main range; none by default.
    virtual std::vector<TradeMarkerPrice> tradeMarkerPrices() const { return {}; }

    virtual void initChartRenderer() = 0;
    virtual void drawBg(QPainter &canvas, QSizeF size) = 0;
    virtual void drawGrid(QPainter &canvas) = 0;
    virtual void drawChart(QPainter &canvas, QSizeF size) = 0;
    virtual void drawVerticalText(QPainter &canvas) = 0;
    // The value axis labels a layer draws: all of them (drawVerticalText),
    // or those a ground holds, or those left over the panes of such a
    // ground. A painter that keeps none under the panes draws them all
    // over the panes.
    enum class AxisLabelPart { all, underPanes, overPanes };
    virtual void drawAxisLabels(QPainter &canvas, AxisLabelPart part)
    {
        if (part != AxisLabelPart::underPanes)
            drawVerticalText(canvas);
    }
    virtual void drawDate(QPainter &canvas, QSizeF size) = 0;
    virtual void drawText(QPainter &canvas, const KLineEntity &candle, double x) = 0;
    // The marks on top of the panes; a painter without them draws nothing
    // there.
    virtual void drawMaxAndMin(QPainter &canvas) { Q_UNUSED(canvas); }
    virtual void drawNowPrice(QPainter &canvas) { Q_UNUSED(canvas); }
    virtual void drawCrossLineText(QPainter &canvas, QSizeF size)
    {
        Q_UNUSED(canvas);
        Q_UNUSED(size);
    }

    const ChartViewState &view() const noexcept { return frame_.view(); }
    // The part of the view the current paint paints.
    const ChartPaintArea &paintArea() const noexcept { return area_; }
    // The panes' direct ink held back to be drawn band by band: painted
    // before anything else is drawn over it, and when the panes are done.
    RowBandInk &rowBandInk() noexcept { return rowBandInk_; }

private:
    ChartFrameGeometry frame_;
    PaneValueRanges ranges_;
    ChartPaintArea area_;
    RowBandInk rowBandInk_;
};

} // namespace tavrin
