/*
 * Maps prices to y positions with one scale and paints the main pane one candle step at a time:
 * time line or candle first, then the overlays, then the MA or BOLL lines. The time line takes a
 * longer path than the rest, because its segments gather in a stroke path and a fill path and
 * reach the canvas together. Outside a batch that happens after each segment, inside one when the
 * batch is flushed. The header and the drawn lines pick their entries and colours by the same
 * rules, so a change to one side needs the other changed too.
 */
#include "candlegraph/renderer/main_renderer.h"

#include "candlegraph/entity/professional_configuration.h"
#include "candlegraph/renderer/flattened_stroke.h"
#include "candlegraph/renderer/instance_values.h"
#include "candlegraph/renderer/study_port_caption.h"

#include <QBrush>
#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

// The value of one port of one instance on a candle; nothing when absent.
std::optional<double> instanceValue(const KLineEntity &candle, const QString &id, const QString &port)
{
    return instancePortValue(candle.professionalValues, id, port);
}

// The overlay instances of the candle, in list order.
std::vector<const ProfessionalConfiguration *> overlaysOf(const KLineEntity &candle)
{
    // The pointers lead into the candle's own list, so they hold only while that list lives
    // unchanged.
    std::vector<const ProfessionalConfiguration *> overlays;
    if (candle.professionalConfigurations) {
        for (const ProfessionalConfiguration &configuration : *candle.professionalConfigurations) {
            if (configuration.overlay())
                overlays.push_back(&configuration);
        }
    }
    return overlays;
}

// Alpha 26 of 255 over the colour's own RGB.
quint32 bandFillColor(quint32 color) { return (color & 0x00ffffffu) | (26u << 24); }

} // namespace

// Members initialise in the order the header declares them, not in the order written here.
// mLinePaint_ reads chartColors_ and chartStyle_ and has to stay declared after both. The candle
// widths are read from the chartStyle parameter, so they have to stay ahead of the member that
// moves it away.
MainRenderer::MainRenderer(QRectF chartRect, MainState mainState, bool isLine, int fixedLength, ChartStyle chartStyle,
                           double maxValue, double minValue, double headerPadding, double zoomX,
                           ChartColors chartColors, VerticalTextAlignment verticalTextAlignment,
                           std::vector<int> maDayList, std::vector<bool> maVisibleList)
    : BaseChartRenderer(chartRect, maxValue, minValue, headerPadding, fixedLength, chartColors.gridColor),
      mCandleWidth_(chartStyle.candleBodyWidth), mCandleLineWidth_(chartStyle.candleWickWidth), mainState_(mainState),
      isLine_(isLine), contentRect_(mainContentRect(chartRect)), maDayList_(std::move(maDayList)),
      maVisibleList_(std::move(maVisibleList)), chartStyle_(std::move(chartStyle)),
      chartColors_(std::move(chartColors)), zoomX_(zoomX),
      mLinePaint_{chartColors_.lineColor, chartStyle_.lineStrokeWidth},
      verticalTextAlignment_(verticalTextAlignment)
{
    // The scale follows the range as given; the settled range stays the
    // top of the mapping. A given range without a usable scale (0 to 0,
    // inverted or infinite) takes the settled range's, so the pane still
    // maps every value to a finite position the right way up.
    scaleY_ = mainScaleY(contentRect_.height(), maxValue, minValue);
    // Equal negative bounds end here too: -100 and -100 are spread to -150 and -50, which gives a
    // negative scale.
    if (!std::isfinite(scaleY_) || scaleY_ <= 0)
        scaleY_ = contentRect_.height() / (maxValue_ - minValue_);
}

double MainRenderer::getY(double value) const
{
    // Takes the same maximum, scale and top as getValue; changing them in one place only would
    // stop the two from being inverses.
    return valueToY(value, maxValue_, scaleY_, contentRect_.top());
}

double MainRenderer::getValue(double y) const
{
    return yToValue(y, maxValue_, scaleY_, contentRect_.top());
}

void MainRenderer::drawChart(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                             double curX)
{
    // The line joins two closes, while a candle needs nothing from its predecessor.
    if (isLine_)
        drawPolyline(lastPoint.close, curPoint.close, canvas, lastX, curX);
    else
        drawCandle(curPoint, canvas, curX);
    drawOverlays(lastPoint, curPoint, canvas, lastX, curX);
    if (mainState_ == MainState::MA)
        drawMaLine(lastPoint, curPoint, canvas, lastX, curX);
    else if (mainState_ == MainState::BOLL)
        drawBollLine(lastPoint, curPoint, canvas, lastX, curX);
}

void MainRenderer::drawOverlays(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas,
                                double lastX, double curX)
{
    // The current candle decides which overlays exist. The previous candle is only asked for
    // values under the same id, so an instance that starts at this candle finds none there.
    for (const ProfessionalConfiguration *configuration : overlaysOf(curPoint)) {
        const QString &id = configuration->id();
        const QList<quint32> &colors = configuration->colors();
        // chartPaint_ is shared with the other drawing methods, so the width is put back after
        // each instance. Otherwise the MA or BOLL lines that follow would inherit the width of the
        // last overlay.
        const double strokeWidth = chartPaint_.strokeWidth;
        chartPaint_.strokeWidth = configuration->lineWidth();
        // The fill borrows the instance's first colour, so an empty colour list has to rule the
        // band out before first() is called.
        if (configuration->kind() == QLatin1String("BOLL") && configuration->bandFill() && !colors.isEmpty()) {
            const auto lastUpper = instanceValue(lastPoint, id, QStringLiteral("upper"));
            const auto curUpper = instanceValue(curPoint, id, QStringLiteral("upper"));
            const auto lastLower = instanceValue(lastPoint, id, QStringLiteral("lower"));
            const auto curLower = instanceValue(curPoint, id, QStringLiteral("lower"));
            // The band needs all four corners; if either edge lacks a value at either candle, this
            // step stays unfilled.
            if (lastUpper && curUpper && lastLower && curLower) {
                // The corners go round the outline: along the upper edge, down, and back along the
                // lower edge. Swapping the last two would cross the sides into a bow tie.
                const QPolygonF band{QPointF(lastX, getY(*lastUpper)), QPointF(curX, getY(*curUpper)),
                                     QPointF(curX, getY(*curLower)), QPointF(lastX, getY(*lastLower))};
                // The colour's own alpha is replaced, not scaled: 0xff112233 becomes 0x1a112233.
                fillPolygon(canvas, band, bandFillColor(colors.first()));
            }
        }
        // A port without a colour of its own is not drawn.
        for (const auto &[port, color] : coloredPorts(ProfessionalConfiguration::ports(configuration->kind()), colors))
            drawLine(instanceValue(lastPoint, id, port), instanceValue(curPoint, id, port), canvas, lastX, curX,
                     color);
        chartPaint_.strokeWidth = strokeWidth;
    }
}

std::optional<CandleShape> MainRenderer::candleShapeOf(const KLineEntity &candle, double curX) const
{
    // Prices are turned into positions first, so the shape is judged in y, where a higher price
    // has the smaller number.
    return candleShape(getY(candle.open), getY(candle.close), getY(candle.high), getY(candle.low), curX,
                       mCandleWidth_, mCandleLineWidth_);
}

void MainRenderer::drawCandle(const KLineEntity &curPoint, QPainter &canvas, double curX)
{
    const auto shape = candleShapeOf(curPoint, curX);
    if (!shape)
        return;
    // fillRect is given no colour, so the candle's goes into chartPaint_ ahead of both calls, and
    // it stays there afterwards.
    chartPaint_.color = shape->rising ? chartColors_.upColor : chartColors_.downColor;
    fillRect(canvas, shape->body);
    fillRect(canvas, shape->wick);
}

quint32 MainRenderer::maColor(std::size_t index) const
{
    const std::array<quint32, 3> colors{chartColors_.firstMaColor, chartColors_.secondMaColor,
                                        chartColors_.thirdMaColor};
    // The header can ask for more than three averages: index 4 gives 4 % 3 = 1, the second colour.
    return colors[index % 3];
}

bool MainRenderer::maVisible(std::size_t index, const std::vector<double> &values) const
{
    // An average of 0 counts as not there yet. The list size is tested before the list is read,
    // but values is indexed unchecked, so callers must pass an index below values.size().
    return index < maVisibleList_.size() && maVisibleList_[index] && values[index] != 0;
}

void MainRenderer::drawMaLine(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas,
                              double lastX, double curX)
{
    if (!curPoint.maValues)
        return;
    const std::vector<double> &current = *curPoint.maValues;
    // A lasting empty list lets the reference below bind to either side without copying the
    // averages for each candle.
    static const std::vector<double> none;
    const std::vector<double> &last = lastPoint.maValues ? *lastPoint.maValues : none;
    // At most three averages are drawn, although the header lists every visible one.
    for (std::size_t i = 0; i < current.size() && i < 3; ++i) {
        // The previous candle's value decides; a candle without one draws
        // no segment.
        if (i >= last.size() || !maVisible(i, last))
            continue;
        drawLine(last[i], current[i], canvas, lastX, curX, maColor(i));
    }
}

void MainRenderer::drawBollLine(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas,
                                double lastX, double curX)
{
    // The middle band has the first colour and the upper band the second, the same pairing as in
    // headerSpans.
    const std::array<std::pair<std::optional<double> KLineEntity::*, quint32>, 3> bands{{
        {&KLineEntity::bollUpper, chartColors_.secondMaColor},
        {&KLineEntity::bollMiddle, chartColors_.firstMaColor},
        {&KLineEntity::bollLower, chartColors_.thirdMaColor},
    }};
    for (const auto &[field, color] : bands) {
        // An empty optional compares unequal to 0.0, so this skips a stored 0 only; a missing
        // value is still handed on to drawLine.
        if (lastPoint.*field != 0.0)
            drawLine(lastPoint.*field, curPoint.*field, canvas, lastX, curX, color);
    }
}

void MainRenderer::drawPolyline(double lastPrice, double curPrice, QPainter &canvas, double lastX, double curX)
{
    const LineSegment segment = timeLineSegment(lastX, getY(lastPrice), curX, getY(curPrice));
    // Kept in mLinePaint_ because the stroke may be painted much later, when the batch is flushed.
    mLinePaint_.strokeWidth = timeLineStrokeWidth(chartStyle_, zoomX_);
    if (!paintArea().isWhole()) {
        // The curve stays within its end points' box; the fill under it
        // reaches down to the pane's bottom.
        const double top = std::min({segment.start.y(), segment.end.y(), chartRect_.bottom()});
        const double bottom = std::max({segment.start.y(), segment.end.y(), chartRect_.bottom()});
        const QRectF ink = canvas.worldTransform().mapRect(
            QRectF(QPointF(std::min(segment.start.x(), segment.end.x()), top),
                   QPointF(std::max(segment.start.x(), segment.end.x()), bottom)));
        // The box is in device units, so the stroke width is scaled by the horizontal zoom, but
        // never below its own size. A width of 1 at a scale of 2 gives 2 on each side, more than
        // the half width a stroke covers beyond its path.
        const double reach = mLinePaint_.strokeWidth * std::max(std::abs(canvas.worldTransform().m11()), 1.0);
        // Leaving out a segment also breaks the run: the next one that is kept no longer starts at
        // the path's current position and opens a new run.
        if (!paintArea().reaches(ink.adjusted(-reach, -reach, reach, reach)))
            return;
    }
    if (!linePath_)
        linePath_.emplace();
    if (!lineFillPath_)
        lineFillPath_.emplace();
    // Segments that meet make one run: one curve to stroke and one area
    // under it to fill, closed down to the pane's bottom when the run ends.
    if (linePath_->isEmpty() || linePath_->currentPosition() != segment.start) {
        // Has to come before moveTo, because the old run is closed under the current position of
        // linePath_, which moveTo overwrites.
        closeLineFillRun();
        linePath_->moveTo(segment.start);
        // The fill's outline starts on the pane's bottom and climbs to the curve. A run from x 10
        // to 30 goes from (10, bottom) up to the curve, along it to x 30, down to (30, bottom) and
        // back.
        lineFillPath_->moveTo(segment.start.x(), chartRect_.bottom());
        lineFillPath_->lineTo(segment.start);
    }
    linePath_->cubicTo(segment.control1, segment.control2, segment.end);
    lineFillPath_->cubicTo(segment.control1, segment.control2, segment.end);
    // In a batch the segments stay in the paths until flushOwnInk paints them.
    if (!batching())
        paintTimeLine(canvas);
}

void MainRenderer::closeLineFillRun()
{
    // Nothing to close before the first segment or right after a paint, when the paths are empty.
    if (!lineFillPath_ || lineFillPath_->isEmpty() || !linePath_)
        return;
    lineFillPath_->lineTo(linePath_->currentPosition().x(), chartRect_.bottom());
    lineFillPath_->closeSubpath();
}

void MainRenderer::flushOwnInk(QPainter &canvas)
{
    paintTimeLine(canvas);
}

void MainRenderer::paintTimeLine(QPainter &canvas)
{
    if (!linePath_ || linePath_->isEmpty())
        return;
    paintHeldInk();
    // A run is otherwise closed only when the next one begins, so the last is still open here.
    closeLineFillRun();
    // Built at the first paint and kept. It spans the pane, not the curve, so a given height has
    // the same colour under every segment.
    if (!lineFillShader_) {
        const double centreX = chartRect_.center().x();
        lineFillShader_.emplace(QPointF(centreX, chartRect_.top()), QPointF(centreX, chartRect_.bottom()));
        lineFillShader_->setColorAt(0, QColor::fromRgba(chartColors_.lineFillTopColor));
        lineFillShader_->setColorAt(1, QColor::fromRgba(chartColors_.lineFillBottomColor));
    }
    const QPen pen(QColor::fromRgba(mLinePaint_.color), mLinePaint_.strokeWidth);
    canvas.save();
    if (strokesAsPieces(pen)) {
        // The line's straight pieces, cut once, bound the fill under them
        // too: the fill's own cutting of the curves was a fifth of its cost.
        const std::vector<QLineF> pieces = flattenedPieces(*linePath_, devicePixelsPerUnit(canvas));
        fillUnderPieces(canvas, pieces, chartRect_.bottom(), QBrush(*lineFillShader_));
        // The hint is set only after the fill, and the stroke comes last so that it covers the
        // fill's upper edge.
        canvas.setRenderHint(QPainter::Antialiasing);
        strokePieces(canvas, pieces, pen);
    } else {
        // The fill's top edge lies under the stroke, so the fill needs no
        // antialiasing: the aliased fill rasterises many times faster, and
        // neighbouring segments meet without a seam.
        canvas.setRenderHint(QPainter::Antialiasing, false);
        canvas.fillPath(*lineFillPath_, QBrush(*lineFillShader_));
        canvas.setRenderHint(QPainter::Antialiasing);
        strokeFlattened(canvas, *linePath_, pen);
    }
    canvas.restore();
    // Both paths are emptied whichever branch ran. They must stay in step, and segments left
    // behind would be painted again with the next ones.
    lineFillPath_->clear();
    linePath_->clear();
}

ChartTextSpans MainRenderer::_createMATextSpan(const KLineEntity &data) const
{
    ChartTextSpans spans;
    if (!data.maValues)
        return spans;
    const std::vector<double> &values = *data.maValues;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!maVisible(i, values))
            continue;
        // An average beyond the day list still gets its span, with the number left out: "MA:" and
        // the value.
        const QString days = i < maDayList_.size() ? QString::number(maDayList_[i]) : QString();
        spans.push_back({QStringLiteral("MA%1:%2    ").arg(days, format(values[i])), getTextStyle(maColor(i))});
    }
    return spans;
}

ChartTextSpans MainRenderer::headerSpans(const KLineEntity &data) const
{
    ChartTextSpans spans;
    if (mainState_ == MainState::MA) {
        spans = _createMATextSpan(data);
    } else if (mainState_ == MainState::BOLL) {
        const std::array<std::tuple<QString, std::optional<double>, quint32>, 3> parts{{
            {QStringLiteral("BOLL:"), data.bollMiddle, chartColors_.firstMaColor},
            {QStringLiteral("UB:"), data.bollUpper, chartColors_.secondMaColor},
            {QStringLiteral("LB:"), data.bollLower, chartColors_.thirdMaColor},
        }};
        for (const auto &[label, value, color] : parts) {
            // As in drawBollLine, only a stored 0 drops the part; an empty value passes the test
            // and goes to format.
            if (value != 0.0)
                spans.push_back({label + format(value) + QStringLiteral("    "), getTextStyle(color)});
        }
    }
    for (const ProfessionalConfiguration *configuration : overlaysOf(data)) {
        for (const auto &[port, color] :
             coloredPorts(ProfessionalConfiguration::ports(configuration->kind()), configuration->colors())) {
            const auto value = instanceValue(data, configuration->id(), port);
            // An overlay port without a value keeps its caption and shows a dash, so the spans
            // after it are not dropped or reordered from candle to candle.
            const QString valueText = value ? format(value) : QStringLiteral("—");
            spans.push_back({studyPortCaption(configuration->kind(), port) + QStringLiteral(": ") + valueText +
                                 QStringLiteral("  "),
                             getTextStyle(color)});
        }
    }
    return spans;
}

void MainRenderer::drawText(QPainter &canvas, const KLineEntity &data, double x)
{
    const ChartTextSpans spans = headerSpans(data);
    if (!spans.empty())
        paintSpans(canvas, spans, QPointF(x, chartRect_.top() - headerPadding_));
}

std::vector<MainRenderer::PriceLabel> MainRenderer::priceLabels(const ChartTextStyle &textStyle, int gridRows) const
{
    std::vector<PriceLabel> labels;
    // The row height is the pane height divided by gridRows, so zero rows must not get further.
    if (gridRows <= 0)
        return labels;
    const std::vector<double> values = priceLabelValues(chartRect_.height(), gridRows, scaleY_, minValue_);
    for (int i = 0; i <= gridRows; ++i) {
        QString text = fixedDecimalText(values[i], fixedLength_);
        const QSizeF size = textSize(text, textStyle);
        const QPointF origin = priceLabelOrigin(i, chartRect_.height(), gridRows, chartRect_.width(), headerPadding_,
                                                size.width(), size.height(), verticalTextAlignment_);
        // With a pane 100 high, 4 rows, padding 20 and text 14 high, label 0 covers y 20 to 34 and
        // label 1 covers 31 to 45, so label 1 is dropped. Label 2, from 56 to 70, is compared with
        // label 0, the last one kept, and stays.
        const QRectF box(origin, size);
        // The top label hangs below its line and the others sit above
        // theirs, so in a low pane the first two meet: one of two figures
        // printed over each other reads as neither.
        if (!labels.empty() && labels.back().box.intersects(box))
            continue;
        labels.push_back({std::move(text), box});
    }
    return labels;
}

void MainRenderer::drawVerticalTextClearOf(QPainter &canvas, const ChartTextStyle &textStyle, int gridRows,
                                           const std::optional<QRectF> &cover)
{
    for (const PriceLabel &label : priceLabels(textStyle, gridRows)) {
        // Without a cover every label is painted. Boxes that merely share an edge do not
        // intersect, so such a label stays.
        if (!cover || !cover->intersects(label.box))
            paintText(canvas, label.text, textStyle, label.box.topLeft());
    }
}

void MainRenderer::drawGrid(QPainter &canvas, int gridRows, int gridColumns)
{
    const double width = chartRect_.width();
    std::vector<QLineF> lines;
    // Rows include both ends, so gridRows rows give one line more than that.
    for (double y : gridRowYs(chartRect_.height(), gridRows, headerPadding_))
        lines.emplace_back(0, y, width, y);
    for (double x : gridColumnXs(width, gridColumns))
        lines.emplace_back(x, headerPadding_ / 3, x, chartRect_.bottom());
    strokeGridLines(canvas, lines);
}

} // namespace tavrin
