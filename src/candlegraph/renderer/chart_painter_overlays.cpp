// The painter's marks over the panes: the selection cross line and its
// boxes, the now-price line and the labels of the highest and lowest price
// in view.
#include "candlegraph/renderer/chart_painter.h"

#include "candlegraph/renderer/chart_dash_row.h"
#include "candlegraph/renderer/chart_image_fills.h"
#include "candlegraph/renderer/chart_label_placement.h"
#include "candlegraph/renderer/chart_selection_boxes.h"
#include "candlegraph/renderer/chart_stroke.h"
#include "candlegraph/renderer/chart_text_painting.h"
#include "candlegraph/renderer/renderer_geometry.h"
#include "candlegraph/utils/double_text.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tavrin {

namespace {

// The radius of the ring around the end of a time window's line.
constexpr double nowPriceDotReach = 7;

// The selection boxes' fill and their 0.5 wide outline.
void paintSelectionBox(QPainter &canvas, const ChartColors &colors, const QPolygonF &outline)
{
    // The fill goes down before the outline because the pen is centred on the edge, and a later
    // fill would cover its inner half. The save and restore keep the antialiasing, pen and brush
    // from leaking into whatever is painted next.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor::fromRgba(colors.selectFillColor));
    canvas.drawPolygon(outline);
    canvas.setPen(QPen(QColor::fromRgba(colors.selectBorderColor), 0.5));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPolygon(outline);
    canvas.restore();
}

} // namespace

// The index is used unchecked, so it must name a candle of a non-empty series; the caller in this
// painter takes it from calculateSelectedX. The sink runs inside the paint, so slow work in it
// holds up the frame.
void ChartPainter::sendInfo(qint64 index, bool selectionRight) const
{
    if (infoSink_)
        infoSink_(InfoWindowEntity{(*frame().candles())[static_cast<std::size_t>(index)], selectionRight});
}

// Here x is in chart units, which the canvas stretches by the zoom, while y is already a view
// height. Every size measured along x therefore needs the zoom taken into account, and sizes along
// y do not.
void ChartPainter::drawCrossLine(QPainter &canvas, QSizeF size)
{
    const ChartFrameGeometry &geometry = frame();
    const double zoomX = view().zoomX;
    const qint64 index = geometry.calculateSelectedX(view().selectX);
    const double x = geometry.getX(index);
    const double y = getMainY(geometry.getItem(index).close);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    if (view().isLine) {
        // The point is round on screen: undo the horizontal zoom.
        canvas.scale(1 / zoomX, 1);
        // The scale above also shrinks positions, so the centre is multiplied by the zoom first.
        // With zoom 2 and a chart x of 100, the centre is at 200, which the half scale brings back
        // to 100.
        const QPointF centre(x * zoomX, y);
        // An empty list of background colours falls back to the line colour, since front() on an
        // empty vector is undefined.
        const quint32 fill = chartColors_.backgroundColors.empty() ? chartColors_.lineColor
                                                                   : chartColors_.backgroundColors.front();
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor::fromRgba(fill));
        // The filled disc comes first, hiding the price line beneath the point; the ring and the
        // inner dot then go on top of it.
        canvas.drawEllipse(centre, 7, 7);
        canvas.setPen(QPen(QColor::fromRgba(chartColors_.lineColor), 2));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawEllipse(centre, 7, 7);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor::fromRgba(chartColors_.lineColor));
        canvas.drawEllipse(centre, 3, 3);
    } else {
        // The vertical band is in chart units, so it widens with the zoom.
        strokeChartLine(canvas, QLineF(x, geometry.topPadding(), x, size.height() - geometry.bottomPadding()),
                   chartColors_.verticalCrossColor, chartStyle_.verticalCrossWidth);
        // The chart transform shifts by translateX, so its negative is the view's left edge in
        // chart units. At zoom 2, a view 800 wide spans 400 units from there.
        const double left = -geometry.translateX();
        strokeChartLine(canvas, QLineF(left, y, left + geometry.width() / zoomX, y), chartColors_.horizontalCrossColor,
                   chartStyle_.horizontalCrossWidth);
        // A round dot of 2 * max(zoom, 1) on screen.
        const double width = zoomX >= 1 ? 2 : 2 / zoomX;
        // Only x is stretched by the canvas, so the two sizes differ to come out equal on screen.
        // Zoom 4 gives 2 by 8 units, shown as 8 by 8; zoom 0.5 gives 4 by 2, shown as 2 by 2.
        const double height = zoomX >= 1 ? 2 * zoomX : 2;
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor::fromRgba(chartColors_.horizontalCrossColor));
        canvas.drawEllipse(QPointF(x, y), width / 2, height / 2);
    }
    canvas.restore();
}

// Works in view coordinates, unlike drawCrossLine, so the candle's x goes through toViewX. Both
// the line mode and the candle mode end by telling the info sink.
void ChartPainter::drawCrossLineText(QPainter &canvas, QSizeF size)
{
    const ChartFrameGeometry &geometry = frame();
    const qint64 index = geometry.calculateSelectedX(view().selectX);
    const KLineEntity &candle = geometry.getItem(index);
    const double x = geometry.toViewX(geometry.getX(index));
    // A candle exactly in the middle counts as right: x 400 in a view 800 wide. The same flag
    // places the price box and goes to the sink, so the two agree on the side.
    const bool right = x >= geometry.width() / 2;
    if (view().isLine) {
        drawLinePriceLabel(canvas, size, index, candle);
        sendInfo(index, right);
        return;
    }
    const ChartTextStyle style = getTextStyle(chartColors_.crossTextColor);
    const QString price = doubleText(candle.close);
    const QSizeF priceSize = chartTextSize(price, style);
    const SelectionBox priceBox = crossPriceBox(right, geometry.width(), getMainY(candle.close), priceSize);
    paintSelectionBox(canvas, chartColors_, priceBox.outline);
    paintChartText(canvas, price, style, priceBox.textTopLeft);

    // The box is dereferenced without a check. Line mode has already returned above, so this
    // method must only be called while a selection is shown and the frame has candles.
    const SelectionBox dateBox = *crossDateBoxOf(size);
    paintSelectionBox(canvas, chartColors_, dateBox.outline);
    paintChartText(canvas, getDate(candle.time), style, dateBox.textTopLeft);
    sendInfo(index, right);
}

// Works the candle and text sizes out again from the view state instead of taking them from the
// drawing code, so it can be asked without painting. The first test also guards getItem against an
// empty series.
std::optional<SelectionBox> ChartPainter::crossDateBoxOf(QSizeF size) const
{
    if (!view().selectionShown() || view().isLine || !frame().hasCandles())
        return std::nullopt;
    const ChartFrameGeometry &geometry = frame();
    const qint64 index = geometry.calculateSelectedX(view().selectX);
    const KLineEntity &candle = geometry.getItem(index);
    const double x = geometry.toViewX(geometry.getX(index));
    const ChartTextStyle style = getTextStyle(chartColors_.crossTextColor);
    const QSizeF dateSize = chartTextSize(getDate(candle.time), style);
    // As tall as the price box, which holds a price in the same style.
    const double height = chartTextSize(doubleText(candle.close), style).height();
    return crossDateBox(x, geometry.width(), size.height() - geometry.bottomPadding(), dateSize.width(), height);
}

void ChartPainter::drawLinePriceLabel(QPainter &canvas, QSizeF size, qint64 index, const KLineEntity &candle)
{
    const ChartFrameGeometry &geometry = frame();
    const ChartTextStyle style = getTextStyle(chartColors_.crossTextColor);
    // The count of decimals is held to 0 to 12 for this label: 15 becomes 12 and -1 becomes 0.
    const QString text = fixedDecimalText(candle.close, std::clamp(fixedLength_, 0, 12));
    QSizeF textSize = chartTextSize(text, style);
    // Caps the width the box is laid out from, leaving 24 of the view's width. A view 100 wide
    // allows 76; one 20 wide would give -4, so the floor of 1 keeps the size positive.
    textSize.setWidth(std::min(textSize.width(), std::max(size.width() - 24, 1.0)));
    const QPointF point(geometry.toViewX(geometry.getX(index)), getMainY(candle.close));
    const QRectF box = linePriceLabelRect(point, textSize, size.width(), geometry.mainRect());
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor::fromRgba(chartColors_.selectFillColor));
    canvas.drawRoundedRect(box, 4, 4);
    canvas.setPen(QPen(QColor::fromRgba(chartColors_.selectBorderColor), 0.5));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRoundedRect(box, 4, 4);
    canvas.restore();
    paintChartText(canvas, text, style, box.topLeft() + QPointF(8, 6));
}

// The outer optional says whether the label has been worked out, the inner one whether there is a
// label. A result of none is thus remembered too and not computed again. The reference points into
// the memo and must not be kept beyond its reset.
const std::optional<ChartPainter::NowPriceLabel> &ChartPainter::nowPriceLabel() const
{
    if (!labels_.nowPrice)
        labels_.nowPrice = placeNowPriceLabel();
    return *labels_.nowPrice;
}

std::optional<ChartPainter::NowPriceLabel> ChartPainter::placeNowPriceLabel() const
{
    const ChartFrameGeometry &geometry = frame();
    if (!showNowPrice_ || !hasPaintedSeries())
        return std::nullopt;
    // This is the last candle of the whole series, not of the visible part, so its close can lie
    // outside the visible price range.
    const KLineEntity &newest = *geometry.candles()->back();
    const double price = newest.close;
    // Kept within the band of the visible highs and lows.
    const double yHigh = getMainY(ranges().mainHighMaxValue);
    // Heights grow downwards, so the high normally has the smaller y; min and max below put the
    // bounds in the order std::clamp requires. With bounds 40 and 300, a price at 350 is held at
    // 300, while its text still shows the real close.
    const double yLow = getMainY(ranges().mainLowMinValue);
    double y = getMainY(price);
    if (std::isfinite(yHigh) && std::isfinite(yLow))
        y = std::clamp(y, std::min(yHigh, yLow), std::max(yHigh, yLow));
    if (!std::isfinite(y))
        return std::nullopt;
    // A close equal to the open takes the up colour.
    const quint32 color = price >= newest.open ? chartColors_.nowPriceUpColor : chartColors_.nowPriceDownColor;
    QString text = fixedDecimalText(price, fixedLength_);
    const QSizeF textSize = chartTextSize(text, getTextStyle(chartColors_.nowPriceTextColor));
    const double left = verticalTextAlignment_ == VerticalTextAlignment::left ? 0 : geometry.width() - textSize.width();
    return NowPriceLabel{std::move(text), QRectF(left, y - textSize.height() / 2, textSize.width(), textSize.height()),
                         color, y};
}

void ChartPainter::drawNowPrice(QPainter &canvas)
{
    const ChartFrameGeometry &geometry = frame();
    // The rows tested are those of the label widened by the ring's radius at both ends, so a box
    // from 93 to 107 is drawn if the paint area touches 86 to 114. Without the margin a partial
    // repaint could leave part of the ring undrawn.
    const std::optional<NowPriceLabel> &now = nowPriceLabel();
    // The dashes, the label and the dot at the line's end share the
    // label's rows.
    if (!now || !paintArea().reachesRows(now->box.top() - nowPriceDotReach, now->box.bottom() + nowPriceDotReach))
        return;
    const double y = now->y;
    const quint32 color = now->color;

    // Dashes across the view, in view space, on whole pixels: one fill call
    // for the whole row instead of a stroke per dash.
    const double dash = chartStyle_.nowPriceDashLength;
    const double step = dash + chartStyle_.nowPriceDashGap;
    // A line width of 0.4 would round to 0 and vanish, so at least one pixel is kept. For y 100.3
    // and thickness 1, the top is 99.8 rounded to 100.
    const double thickness = std::max(1.0, std::round(chartStyle_.nowPriceLineWidth));
    const double top = std::round(y - thickness / 2);
    std::vector<QRectF> dashes;
    // The loop ends only if the step is positive. A dash or step of zero or less gives one solid
    // bar across the view instead. For width 800 and step 8 the loop makes 100 dashes, the last at
    // 792.
    if (dash > 0 && step > 0) {
        dashes.reserve(static_cast<std::size_t>(geometry.width() / step) + 1);
        for (double x = 0; x < geometry.width(); x += step)
            dashes.emplace_back(x, top, dash, thickness);
    } else {
        dashes.emplace_back(0, top, geometry.width(), thickness);
    }
    canvas.save();
    // Dashes on whole pixels in an opaque colour are written straight into
    // the image: the painter's set-up of each of hundreds of small
    // rectangles costs more than their pixels.
    const auto onWholePixels = [](const QRectF &rect) {
        return rect.left() == std::floor(rect.left()) && rect.top() == std::floor(rect.top()) &&
               rect.width() == std::floor(rect.width()) && rect.height() == std::floor(rect.height());
    };
    std::optional<ChartImageFills> direct;
    if (ChartImageFills::isOpaque(color) && std::all_of(dashes.begin(), dashes.end(), onWholePixels))
        direct = ChartImageFills::of(canvas);
    // Three ways in order: direct writing when an image could be had, then the row drawn by
    // drawDashRow, and plain rectangles only when that returns false.
    if (direct) {
        std::vector<QRect> devices;
        devices.reserve(dashes.size());
        // The direct path is taken only for whole-numbered rectangles, so toRect loses nothing
        // here.
        for (const QRectF &dashRect : dashes)
            devices.push_back(dashRect.toRect());
        direct->fill(devices, color);
    } else if (!drawDashRow(canvas, dashes, color)) {
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor::fromRgba(color));
        canvas.drawRects(dashes.data(), static_cast<int>(dashes.size()));
    }
    // Switched on only after the dashes, for the round marks below; the rectangles are painted
    // without it.
    canvas.setRenderHint(QPainter::Antialiasing);

    if (view().timeViewport) {
        // The mark sits at the last candle's x but at the label's clamped y, so it stays on the
        // dashed line even when the price is out of range.
        const QPointF end(geometry.toViewX(geometry.getX(geometry.itemCount() - 1)), y);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor::fromRgba(scaledAlpha(chartColors_.lineColor, 0.16)));
        canvas.drawEllipse(end, nowPriceDotReach, nowPriceDotReach);
        canvas.setBrush(QColor::fromRgba(chartColors_.lineColor));
        canvas.drawEllipse(end, 3, 3);
    }
    canvas.restore();

    // Painted after the dashes, which run the full width, so that the box covers them and the text
    // stays readable.
    canvas.fillRect(now->box, QColor::fromRgba(color));
    paintChartText(canvas, now->text, getTextStyle(chartColors_.nowPriceTextColor), now->box.topLeft());
}

// An empty list is a remembered answer as well, since the optional, not the list's size, tells
// whether the labels were placed.
const std::vector<ChartPainter::ExtremeLabel> &ChartPainter::extremeLabels() const
{
    if (!labels_.extremes)
        labels_.extremes = placeExtremeLabels();
    return *labels_.extremes;
}

std::vector<ChartPainter::ExtremeLabel> ChartPainter::placeExtremeLabels() const
{
    std::vector<ExtremeLabel> labels;
    if (view().isLine || view().timeViewport || !hasPaintedSeries())
        return labels;
    const ChartFrameGeometry &geometry = frame();
    const PaneValueRanges &range = ranges();
    // The main pane shows its price axis only with the grid.
    std::vector<QRectF> axisLabels;
    // With the grid hidden the list stays empty, so the extreme labels have nothing to move away
    // from.
    if (!hideGrid_)
        for (const MainRenderer::PriceLabel &axis :
             mainRenderer().priceLabels(getTextStyle(chartColors_.defaultTextColor), frame().gridRows()))
            axisLabels.push_back(axis.box);
    const auto place = [&](qint64 index, double value, quint32 textColor) {
        const double x = geometry.toViewX(geometry.getX(index));
        const double y = getMainY(value);
        QString text = fixedDecimalText(value, fixedLength_);
        const QSizeF textSize = chartTextSize(text, getTextStyle(textColor));
        // The label points towards the roomier half. In a view 800 wide, x 100 gives a line to 120
        // and text from 125; x 700 with text 50 wide gives a line to 680 and text from 625 to 675.
        const bool leftHalf = x < geometry.width() / 2;
        const double lineEnd = leftHalf ? x + 20 : x - 20;
        const double textLeft = leftHalf ? x + 25 : x - textSize.width() - 25;
        // The lowest price steps up, the highest down, off a price axis
        // label it would cover.
        const QRectF box = clearOfAxisLabels(QRectF(QPointF(textLeft, y - textSize.height() / 2), textSize),
                                             axisLabels, value == range.mainLowMinValue);
        // The line keeps the price's own height even when the box has been moved off an axis
        // label. The text is measured before it is moved from.
        labels.push_back({std::move(text), QLineF(x, y, lineEnd, y), box, textColor});
    };
    place(range.mainMinIndex, range.mainLowMinValue, chartColors_.minValueColor);
    place(range.mainMaxIndex, range.mainHighMaxValue, chartColors_.maxValueColor);
    return labels;
}

void ChartPainter::drawMaxAndMin(QPainter &canvas)
{
    for (const ExtremeLabel &label : extremeLabels()) {
        // Saved and restored around the line alone, so the antialiasing does not carry over to the
        // text or the next label.
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing);
        strokeChartLine(canvas, label.line, chartColors_.minValueColor, 1);
        canvas.restore();
        paintChartText(canvas, label.text, getTextStyle(label.textColor), label.box.topLeft());
    }
}

} // namespace tavrin
