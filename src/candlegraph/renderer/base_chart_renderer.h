#pragma once

#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/renderer/chart_ink_batch.h"
#include "candlegraph/renderer/chart_paint_area.h"
#include "candlegraph/renderer/chart_text_span.h"
#include "theme/roles/chart_role_colors.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class QPainter;

namespace tavrin {

// A stroke or fill setting of a renderer: its ARGB colour and stroke width.
// The colour becomes a QColor only at the paint call.
struct ChartPaint {
    quint32 color = kChartRoles.unsetInk;
    double strokeWidth = 1;
};

// What every pane renderer shares: the pane, its value range and scale,
// the value-to-position mapping and the segment drawing. A renderer lives
// for one paint pass.
class BaseChartRenderer {
public:
    // A degenerate range (not finite, inverted or flat) is settled here.
    BaseChartRenderer(QRectF chartRect, double maxValue, double minValue, double headerPadding, int fixedLength,
                      quint32 gridColor);
    virtual ~BaseChartRenderer() = default;
    BaseChartRenderer(const BaseChartRenderer &) = delete;
    BaseChartRenderer &operator=(const BaseChartRenderer &) = delete;

    virtual double getY(double value) const;
    virtual double getValue(double y) const;
    // fixedLength decimals; "0.00" when absent or not a number.
    QString format(std::optional<double> value) const;
    // A straight segment in the given colour between the positions of the
    // two values; nothing when either is absent.
    void drawLine(std::optional<double> lastValue, std::optional<double> curValue, QPainter &canvas, double lastX,
                  double curX, quint32 color);
    static ChartTextStyle getTextStyle(quint32 color) { return chartTextStyle(color); }

    virtual void drawGrid(QPainter &canvas, int gridRows, int gridColumns) = 0;
    virtual void drawChart(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                           double curX) = 0;
    virtual void drawText(QPainter &canvas, const KLineEntity &data, double x) = 0;
    // A label of the pane's value axis: its text and where it stands.
    struct AxisLabel {
        QString text;
        QRectF box;

        friend bool operator==(const AxisLabel &, const AxisLabel &) = default;
    };
    // The pane's value axis labels, top first.
    virtual std::vector<AxisLabel> axisLabels(const ChartTextStyle &textStyle, int gridRows) const = 0;
    // Paints the axis labels that reach the paint area.
    void drawVerticalText(QPainter &canvas, const ChartTextStyle &textStyle, int gridRows);

    // From here until flushInk the candles' fills and segments are
    // collected and painted together; outside a batch each is painted at
    // once. Either way they look the same.
    // `candles`, when known, is how many candles the batch will take: each
    // colour's fills and segments are given room for that many at once.
    void beginInkBatch(std::size_t candles = 0)
    {
        batching_ = true;
        ink_.expectCandles(candles);
    }
    void flushInk(QPainter &canvas);
    // The part of the view this pass paints (the whole view unless set);
    // the area must outlive the renderer.
    void setPaintArea(const ChartPaintArea *area) noexcept { area_ = area; }
    // Where the grid and the batched ink that go straight into the image are
    // held to be drawn band by band (none: drawn at once); it must outlive
    // the renderer.
    void setRowBandInk(RowBandInk *held) noexcept { held_ = held; }
    // The header texts of the pane for a candle, span by span.
    virtual ChartTextSpans headerSpans(const KLineEntity &data) const = 0;
    // Where the header of the pane stands for a candle: the band from the
    // top of the pane's header gap, across the view, as many lines high as
    // the header takes.
    virtual QRectF headerBounds(const KLineEntity &data) const;

    double maxValue() const noexcept { return maxValue_; }
    double minValue() const noexcept { return minValue_; }
    double scaleY() const noexcept { return scaleY_; }
    double headerPadding() const noexcept { return headerPadding_; }
    const QRectF &chartRect() const noexcept { return chartRect_; }
    int fixedLength() const noexcept { return fixedLength_; }

protected:
    bool batching() const noexcept { return batching_; }
    // A pane's own batched ink, painted under the collected fills and
    // segments when the batch ends.
    virtual void flushOwnInk(QPainter &) {}
    // Fills a rectangle with chartPaint's colour, on whole device pixels.
    void fillRect(QPainter &canvas, const QRectF &rect);
    // Fills a polygon, anti-aliased, over the bars and under the lines.
    void fillPolygon(QPainter &canvas, const QPolygonF &polygon, quint32 color);
    // Paints spans one after another from a top-left corner.
    void paintSpans(QPainter &canvas, const ChartTextSpans &spans, QPointF topLeft) const;
    // Paints one text with its top-left corner at the point.
    void paintText(QPainter &canvas, const QString &text, const ChartTextStyle &style, QPointF topLeft) const;
    // The height of one line of header or axis text.
    static double lineHeight(const ChartTextStyle &style);
    const ChartPaintArea &paintArea() const noexcept { return area_ ? *area_ : wholeView_; }
    static QSizeF textSize(const QString &text, const ChartTextStyle &style);
    // Paints one text ending at the pane's right edge, its top at y.
    // A label at the height y whose right edge is the view's.
    AxisLabel rightAligned(const QString &text, const ChartTextStyle &style, double y) const;
    // Strokes lines with gridPaint.
    void strokeGridLines(QPainter &canvas, const std::vector<QLineF> &lines);
    // Before drawing on the canvas anything but the batch: what is held for
    // the bands lies under it.
    void paintHeldInk();

    double maxValue_;
    double minValue_;
    double scaleY_;
    double headerPadding_;
    QRectF chartRect_;
    int fixedLength_;
    ChartPaint chartPaint_;
    ChartPaint gridPaint_;

private:
    // Inline: thousands of candle parts a frame pass through while batching.
    void flushUnlessBatching(QPainter &canvas)
    {
        if (!batching_)
            flushNow(canvas);
    }
    void flushNow(QPainter &canvas);

    static const ChartPaintArea wholeView_;

    ChartInkBatch ink_;
    bool batching_ = false;
    const ChartPaintArea *area_ = nullptr;
    RowBandInk *held_ = nullptr;
};

} // namespace tavrin
