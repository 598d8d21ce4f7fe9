/*
 * Paints a candle chart's frame from what the base class supplies: geometry, value ranges, view
 * state, the area to repaint and the row-band ink. initChartRenderer builds one renderer for each
 * pane present and must run before the grid, candles, axis labels and headers, which all go
 * through those renderers. Background fills may be held in the row-band ink instead of being drawn
 * at once, and drawChart paints what is held before the cross line, drawings and markers. Axis
 * labels are laid out on first demand, kept until the renderers are rebuilt, and can be split into
 * those that may lie under the panes and those that must stay over them.
 */
#include "candlegraph/renderer/chart_painter.h"

#include "candlegraph/renderer/chart_date_axis.h"
#include "candlegraph/renderer/chart_label_placement.h"
#include "candlegraph/renderer/chart_drawing_layer.h"
#include "candlegraph/renderer/chart_image_fills.h"
#include "candlegraph/renderer/chart_trade_marker_layer.h"
#include "candlegraph/renderer/chart_text_painting.h"
#include "candlegraph/renderer/renderer_geometry.h"
#include "candlegraph/renderer/row_bands.h"
#include "candlegraph/renderer/series_price_decimals.h"
#include "candlegraph/utils/date_format.h"

#include <QColor>
#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace tavrin {

namespace {

// The background gradient stretched over one rectangle, from its bottom
// centre to its top centre, filled in row bands (only those the frame
// repaints).
void fillBackground(QPainter &canvas, const QRectF &rect, const std::vector<quint32> &colors,
                    const ChartPaintArea &area, RowBandInk &held)
{
    // The front() calls below rely on this check.
    if (colors.empty())
        return;
    // A ground of one colour is that colour, filled as such: a gradient costs
    // the raster engine each pixel's colour. A see-through one adds nothing.
    const bool oneColour =
        std::all_of(colors.begin(), colors.end(), [&colors](quint32 color) { return color == colors.front(); });
    // Skipping is right only for source-over: in CompositionMode_Source, for one, a transparent
    // fill still replaces what is under it.
    if (oneColour && qAlpha(colors.front()) == 0 && canvas.compositionMode() == QPainter::CompositionMode_SourceOver)
        return;
    const double band = rowBandHeight(canvas);
    // An opaque ground on whole pixels is written straight into the image.
    const bool wholePixels = rect.left() == std::floor(rect.left()) && rect.top() == std::floor(rect.top()) &&
                             rect.right() == std::floor(rect.right()) && rect.bottom() == std::floor(rect.bottom());
    // The direct route hands over integer rectangles, so a ground with an edge at 10.5 goes to the
    // brush instead of being rounded.
    if (oneColour && wholePixels && ChartImageFills::isOpaque(colors.front())) {
        // Where the canvas gives no direct access, the optional is empty and control falls through
        // to the ordinary fill.
        if (std::optional<ChartImageFills> direct = ChartImageFills::of(canvas)) {
            std::vector<QRect> parts;
            forEachRowBand(rect, band, [&](const QRectF &part) {
                if (area.reachesRows(part.top(), part.bottom()))
                    parts.push_back(part.toRect());
            });
            held.addFills(*direct, parts, colors.front());
            return;
        }
    }
    // The canvas draws next, so what is held goes first; otherwise an earlier fill could land on
    // top of this one.
    held.paint();
    QBrush brush(QColor::fromRgba(colors.front()));
    if (!oneColour) {
        QLinearGradient gradient(QPointF(rect.center().x(), rect.bottom()), QPointF(rect.center().x(), rect.top()));
        // A list of one entry counts as one colour and never gets here, so `last` is at least 1
        // and can be divided by. Three colours land at 0, 0.5 and 1, the first at the bottom.
        const double last = static_cast<double>(colors.size() - 1);
        for (std::size_t i = 0; i < colors.size(); ++i)
            gradient.setColorAt(static_cast<double>(i) / last, QColor::fromRgba(colors[i]));
        brush = QBrush(gradient);
    }
    // The gradient is tied to the whole rectangle, not to a band, so the bands join without a seam
    // and a skipped band shifts no colours.
    forEachRowBand(rect, band, [&](const QRectF &part) {
        if (area.reachesRows(part.top(), part.bottom()))
            canvas.fillRect(part, brush);
    });
}

// A lower pane with the gap above it, where its header sits.
QRectF withHeaderGap(const QRectF &pane, double gap) { return pane.adjusted(0, -gap, 0, 0); }

} // namespace

// The base class is initialised before any member, so it reads setup.chartStyle while that is
// still whole; the style is moved into chartStyle_ only afterwards. The candles and style are
// therefore passed to the base without a move.
ChartPainter::ChartPainter(ChartPainterSetup setup)
    : BaseChartPainter(setup.candles, setup.chartStyle, std::move(setup.view)),
      chartStyle_(std::move(setup.chartStyle)), chartColors_(std::move(setup.chartColors)),
      fixedLength_(setup.fixedLength), priceDecimals_(std::move(setup.priceDecimals)),
      dateTexts_(std::move(setup.dateTexts)), axisLabelMemo_(std::move(setup.axisLabels)),
      maDayList_(std::move(setup.maDayList)), hideGrid_(setup.hideGrid),
      showNowPrice_(setup.showNowPrice), verticalTextAlignment_(setup.verticalTextAlignment),
      tradeMarkers_(std::move(setup.tradeMarkers)), tradeMarkerTextStyle_(std::move(setup.tradeMarkerTextStyle)),
      hoverPosition_(setup.hoverPosition), drawings_(std::move(setup.drawings)),
      previewObject_(std::move(setup.previewObject)), hoverAnchor_(setup.hoverAnchor), tool_(setup.tool),
      infoSink_(std::move(setup.infoSink))
{
}

QString ChartPainter::getDate(qint64 time) const
{
    // When the setup supplied dateTexts_, the text comes from there; otherwise the milliseconds
    // since the epoch become a QDateTime in local time and are formatted here. Both routes use the
    // frame's formats.
    if (dateTexts_)
        return dateTexts_->of(time, frame().formats());
    return dateFormat(QDateTime::fromMSecsSinceEpoch(time), frame().formats());
}

double ChartPainter::getMainY(double price) const
{
    // Before initChartRenderer has built the main pane there is no height to give. NaN is unequal
    // even to itself, so a caller has to test for it with std::isnan.
    return mMainRenderer_ ? mMainRenderer_->getY(price) : std::numeric_limits<double>::quiet_NaN();
}

// Rebuilds the pane renderers from the current geometry, ranges and view state. A pane the
// geometry lacks leaves its renderer empty, and renderers() then passes over it.
void ChartPainter::initChartRenderer()
{
    const ChartFrameGeometry &geometry = frame();
    // Without candles there is nothing to derive the decimals from, and the length given in the
    // setup stays.
    if (geometry.hasCandles())
        fixedLength_ = priceDecimals_ ? priceDecimals_->of(*geometry.candles())
                                      : seriesPriceDecimals(*geometry.candles());
    const PaneValueRanges &range = ranges();
    const ChartViewState &state = view();
    // The kept labels were laid out by the renderers replaced below, so they are dropped here and
    // laid out again when next asked for.
    labels_ = {};
    mMainRenderer_.reset();
    mMainRenderer_.emplace(geometry.mainRect(), state.mainState, state.isLine, fixedLength_, chartStyle_,
                           range.main.top, range.main.bottom, geometry.topPadding(), state.zoomX, chartColors_,
                           verticalTextAlignment_, maDayList_, state.maVisibleList);
    // These panes are filled in only under a condition, so without the reset a pane that has since
    // been hidden would keep its old renderer and go on being drawn.
    mVolRenderer_.reset();
    mSecondaryRenderer_.reset();
    mSecondaryRenderer2_.reset();
    const double gap = geometry.childPadding();
    if (geometry.secondaryRect2())
        mSecondaryRenderer2_.emplace(*geometry.secondaryRect2(), state.secondaryState2, fixedLength_, chartStyle_,
                                     chartColors_, range.secondary2.top, range.secondary2.bottom, gap);
    if (geometry.volRect())
        mVolRenderer_.emplace(*geometry.volRect(), fixedLength_, chartStyle_, chartColors_, range.vol.top,
                              range.vol.bottom, gap);
    if (geometry.secondaryRect())
        mSecondaryRenderer_.emplace(*geometry.secondaryRect(), state.secondaryState, fixedLength_, chartStyle_,
                                    chartColors_, range.secondary.top, range.secondary.bottom, gap);
    // New renderers know neither object yet, so this has to follow the emplace calls. All panes
    // share the row-band ink the background uses, which keeps held fills in one common order.
    for (BaseChartRenderer *renderer : renderers()) {
        renderer->setPaintArea(&paintArea());
        renderer->setRowBandInk(&rowBandInk());
    }
}

// The pointers lead into the optionals' own storage, so the list is for immediate use and must not
// be kept across initChartRenderer. Its order is the order in which the panes draw their grid,
// candles and headers.
std::vector<BaseChartRenderer *> ChartPainter::renderers()
{
    std::vector<BaseChartRenderer *> all;
    auto add = [&all](auto &renderer) {
        if (renderer)
            all.push_back(&*renderer);
    };
    add(mMainRenderer_);
    add(mVolRenderer_);
    add(mSecondaryRenderer_);
    add(mSecondaryRenderer2_);
    return all;
}

const ChartPainter::AxisLabelLayers &ChartPainter::axisLabelLayers() const
{
    // The split is made once and kept, so painting the two parts in separate calls does not repeat
    // it. The returned reference holds until initChartRenderer clears labels_.
    if (!labels_.layers)
        labels_.layers = splitAxisLabels();
    return *labels_.layers;
}

// Starts with every shown label over the panes and moves down only those no ink can touch.
// Rectangles that bound the panes' ink are built first, labels that meet none of them are set
// apart, and those that meet a label staying above are then brought back.
ChartPainter::AxisLabelLayers ChartPainter::splitAxisLabels() const
{
    AxisLabelLayers layers;
    // This is a copy: labels are moved out of it further down, while the list kept in labels_
    // stays whole for the last pass.
    layers.overPanes = shownAxisLabels();
    // Whatever the panes draw beside their candles (the cross line, the
    // drawings, the markers) may reach anywhere.
    if (layers.overPanes.empty() || view().selectionShown() || hasDrawings() || !tradeMarkers_.empty())
        return layers;
    // The candles' ink ends at the newest drawn candle's centre, past it by
    // half the widest bar and a line's pen and joins: in the lower panes
    // within their rows, in the main pane in any row (a time window's line
    // may leave its price span). A plain time line ends within its pen's
    // width (its square cap), past its newest point. A label's glyphs reach
    // a little past its box.
    const ChartFrameGeometry &geometry = frame();
    const double zoom = std::abs(view().zoomX);
    const double lastX = geometry.toViewX(geometry.getX(geometry.stopIndex()));
    const double widest = std::max({chartStyle_.candleBodyWidth, chartStyle_.candleWickWidth,
                                    chartStyle_.volumeBarWidth, chartStyle_.macdBarWidth});
    // Bars widen with the zoom because drawChart scales the canvas, while the margin of 8 is
    // fixed. With a widest bar of 8.5 and a zoom of 2, the limit lies 8.5 + 8 = 16.5 past the
    // newest drawn candle's centre.
    const double barsRight = lastX + widest / 2 * zoom + 8;
    const KLineEntity &newest = *geometry.candles()->back();
    // A main state or an entry in professionalConfigurations means more than the time line may be
    // drawn, so the wider limit of the bars applies. The configurations are judged by the newest
    // candle alone.
    const bool plainLine = view().isLine && view().mainState == MainState::NONE &&
                           (!newest.professionalConfigurations || newest.professionalConfigurations->empty());
    // Below a zoom of 1 the pen counts at full width: at 0.5 a stroke of 2 still adds 2, not 1, so
    // the limit errs towards keeping labels over the panes.
    const double mainRight =
        plainLine ? lastX + timeLineStrokeWidth(chartStyle_, view().zoomX) * std::max(zoom, 1.0) + 1 : barsRight;
    // Stands for no limit, yet is finite: QRectF stores a corner and a size, so an infinite left
    // edge would make its right edge -inf + inf, which is not a number.
    constexpr double far = 1e9;
    std::vector<QRectF> inks{QRectF(QPointF(-far, -far), QPointF(mainRight, far))};
    // The lower panes keep the bars' limit even beside a plain time line, since plainLine speaks
    // for the main pane only.
    for (const std::optional<QRectF> &pane : {geometry.volRect(), geometry.secondaryRect(), geometry.secondaryRect2()}) {
        if (pane)
            inks.emplace_back(QPointF(-far, pane->top() - 2), QPointF(barsRight, pane->bottom() + 2));
    }
    constexpr double glyphReach = 2;
    const auto reach = [](const BaseChartRenderer::AxisLabel &label) {
        return label.box.adjusted(-glyphReach, -glyphReach, glyphReach, glyphReach);
    };
    const auto inked = [&](const BaseChartRenderer::AxisLabel &label) {
        return std::any_of(inks.begin(), inks.end(), [&](const QRectF &ink) { return ink.intersects(reach(label)); });
    };
    std::vector<BaseChartRenderer::AxisLabel> clear;
    std::vector<BaseChartRenderer::AxisLabel> reached;
    // Moving leaves emptied labels behind in layers.overPanes, which is why it is cleared and
    // filled anew from the shown list.
    for (BaseChartRenderer::AxisLabel &label : layers.overPanes)
        (inked(label) ? reached : clear).push_back(std::move(label));
    // A label drawn under the panes is drawn before those over them: one
    // that meets a label left over the panes stays with it, in its order.
    layers.overPanes.clear();
    // One pass is not enough, because a label brought back can meet others in turn. If A is inked,
    // B meets A and C meets only B, then C must follow B, even when C was tested before B. Each
    // repeat has shortened `clear`, so the loop ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (auto label = clear.begin(); label != clear.end();) {
            // Both boxes are grown by 2 on each side, so labels whose boxes are less than 4 apart
            // in both directions count as meeting.
            const bool meets = std::any_of(reached.begin(), reached.end(), [&](const auto &other) {
                return reach(*label).intersects(reach(other));
            });
            if (!meets) {
                ++label;
                continue;
            }
            reached.push_back(std::move(*label));
            label = clear.erase(label);
            moved = true;
        }
    }
    layers.underPanes = std::move(clear);
    // The labels left over the panes keep their order among themselves.
    const std::vector<BaseChartRenderer::AxisLabel> &all = shownAxisLabels();
    // `reached` is in the order the labels were brought back, not in drawing order, so the upper
    // list is rebuilt from the full one by leaving out what went under.
    for (const BaseChartRenderer::AxisLabel &label : all) {
        if (std::find(layers.underPanes.begin(), layers.underPanes.end(), label) == layers.underPanes.end())
            layers.overPanes.push_back(label);
    }
    return layers;
}

ChartPainter::Ground ChartPainter::groundWithAxisLabels(QSizeF size) const
{
    Ground plain = ground(size);
    // In these cases no label may go under the panes, so the ground goes out with its flag down
    // and its label list empty.
    if (!hasPaintedSeries() || view().selectionShown() || hasDrawings() || !tradeMarkers_.empty())
        return plain;
    // The flag goes up even if the list turns out empty: the labels were considered, and none
    // could go under the panes.
    plain.holdsAxisLabels = true;
    plain.axisLabels = axisLabelLayers().underPanes;
    return plain;
}

void ChartPainter::drawAxisLabels(QPainter &canvas, AxisLabelPart part)
{
    // Drawing everything needs no split. The two other parts together paint the same labels, each
    // label in exactly one of them.
    if (part == AxisLabelPart::all) {
        drawVerticalText(canvas);
        return;
    }
    const AxisLabelLayers &layers = axisLabelLayers();
    paintAxisLabels(canvas, part == AxisLabelPart::underPanes ? layers.underPanes : layers.overPanes);
}

void ChartPainter::paintAxisLabels(QPainter &canvas, const std::vector<BaseChartRenderer::AxisLabel> &labels) const
{
    // This is the style the layout functions hand to the renderers; a different one here could
    // make the text outgrow the boxes it was placed by.
    const ChartTextStyle style = getTextStyle(chartColors_.defaultTextColor);
    for (const BaseChartRenderer::AxisLabel &label : labels) {
        if (paintArea().reaches(label.box))
            paintChartText(canvas, label.text, style, label.box.topLeft());
    }
}

ChartPainter::Ground ChartPainter::ground(QSizeF size) const
{
    const ChartFrameGeometry &geometry = frame();
    // The values are matched to the struct's fields by position, so their order matters. The
    // closing false and empty list mean no axis labels; groundWithAxisLabels overwrites them where
    // labels join the ground.
    return {size,
            geometry.mainRect(),
            geometry.volRect(),
            geometry.secondaryRect(),
            geometry.secondaryRect2(),
            geometry.topPadding(),
            geometry.childPadding(),
            geometry.bottomPadding(),
            geometry.gridRows(),
            geometry.gridColumns(),
            hideGrid_,
            chartColors_,
            chartStyle_,
            false,
            {}};
}

// Fills the view piece by piece: the main pane, each lower pane with its header gap, and the band
// at the bottom. The gradient is stretched over each piece separately, so its colours start afresh
// in every one.
void ChartPainter::drawBg(QPainter &canvas, QSizeF size)
{
    const ChartFrameGeometry &geometry = frame();
    const std::vector<quint32> &colors = chartColors_.backgroundColors;
    const QRectF &main = geometry.mainRect();
    RowBandInk &held = rowBandInk();
    // The fill starts at 0, not at the main rectangle's top, so any space above the pane is
    // covered too.
    fillBackground(canvas, QRectF(main.left(), 0, main.width(), main.bottom()), colors, paintArea(), held);
    const double gap = geometry.childPadding();
    if (geometry.volRect())
        fillBackground(canvas, withHeaderGap(*geometry.volRect(), gap), colors, paintArea(), held);
    if (geometry.secondaryRect2())
        fillBackground(canvas, withHeaderGap(*geometry.secondaryRect2(), gap), colors, paintArea(), held);
    if (geometry.secondaryRect())
        fillBackground(canvas, withHeaderGap(*geometry.secondaryRect(), gap), colors, paintArea(), held);
    // With a height of 400 and a bottom padding of 20 the band starts at 380; unlike the main
    // fill, it spans the full width of the view.
    const double bandTop = size.height() - geometry.bottomPadding();
    fillBackground(canvas, QRectF(0, bandTop, size.width(), geometry.bottomPadding()), colors, paintArea(), held);
}

void ChartPainter::drawGrid(QPainter &canvas)
{
    if (hideGrid_)
        return;
    for (BaseChartRenderer *renderer : renderers())
        renderer->drawGrid(canvas, frame().gridRows(), frame().gridColumns());
}

void ChartPainter::drawChart(QPainter &canvas, QSizeF size)
{
    const ChartFrameGeometry &geometry = frame();
    const double zoomX = view().zoomX;
    canvas.save();
    // Qt applies the scale to a point before the translation, so the offset has to be multiplied
    // by the zoom itself. Chart x 130 with translateX -100 and zoom 2 lands at 260 - 200 = 60.
    // Heights are not scaled.
    canvas.translate(geometry.translateX() * zoomX, 0);
    canvas.scale(zoomX, 1);
    const std::vector<BaseChartRenderer *> panes = renderers();
    // Both ends are drawn, so 10 to 14 makes 5 candles. The clamp keeps a negative count from
    // wrapping to a huge unsigned number.
    for (BaseChartRenderer *renderer : panes)
        renderer->beginInkBatch(std::size_t(std::max<qint64>(0, geometry.stopIndex() - geometry.startIndex() + 1)));
    for (qint64 i = geometry.startIndex(); i <= geometry.stopIndex(); ++i) {
        const KLineEntity &cur = geometry.getItem(i);
        // The first candle has no predecessor and serves as its own, with lastX equal to curX, so
        // nothing reads index -1.
        const KLineEntity &last = i == 0 ? cur : geometry.getItem(i - 1);
        const double curX = geometry.getX(i);
        const double lastX = i == 0 ? curX : geometry.getX(i - 1);
        for (BaseChartRenderer *renderer : panes)
            renderer->drawChart(last, cur, canvas, lastX, curX);
    }
    // The ground and grid held so far, with the bars and lines the flushes
    // add, are painted next: the helper thread wakes meanwhile.
    rowBandInk().expectPaint();
    // The flush has to come before canvas.restore(): the collected ink is in chart coordinates and
    // needs the translation and zoom set above.
    for (BaseChartRenderer *renderer : panes)
        renderer->flushInk(canvas);
    // Whatever is still held is painted now, so that the cross line, the drawings and the markers
    // come out above it.
    rowBandInk().paint();
    if (view().selectionShown())
        drawCrossLine(canvas, size);
    const ChartDrawingLayer drawingLayer = drawingLayerOf();
    if (tool_ != ChartDrawTool::none && hoverAnchor_)
        drawingLayer.drawCursor(canvas, *hoverAnchor_);
    // A preview object is drawn even while drawings_ is empty.
    if (!drawings_.empty() || previewObject_)
        drawingLayer.drawObjects(canvas, drawings_, previewObject_);
    canvas.restore();
    // Markers sit in view space above the candles, the cross line and the
    // drawings.
    if (!tradeMarkers_.empty()) {
        const ChartTradeMarkerLayer markers = markerLayerOf();
        // Both the hover position and the markers are in view coordinates, so the test needs no
        // undoing of the zoom. With no hover position, no marker counts as hovered.
        const std::optional<std::size_t> hovered = hoverPosition_ ? markers.hitTest(*hoverPosition_) : std::nullopt;
        // Without a text style of their own the markers get a default-constructed QFont, which is
        // the application's font.
        markers.draw(canvas, hovered, tradeMarkerTextStyle_.value_or(QFont()));
    }
}

const std::vector<BaseChartRenderer::AxisLabel> &ChartPainter::shownAxisLabels() const
{
    // The optional tells "not asked yet" from "no labels", so an empty result is kept as well and
    // not collected again.
    if (!labels_.shown)
        labels_.shown = collectAxisLabels();
    return *labels_.shown;
}

// Lists what the main pane's labels depend on apart from the decimals, style and colours, which
// followLook covers. Anything new that layOutMainAxisLabels comes to depend on belongs here too,
// or labels of an earlier state could be reused.
ChartAxisLabelMemo::MainKey ChartPainter::mainAxisLabelKey() const
{
    const ChartFrameGeometry &geometry = frame();
    return {geometry.mainRect(), geometry.topPadding(), ranges().main, geometry.gridRows(), hideGrid_,
            verticalTextAlignment_};
}

// The rectangles are optional, so showing or hiding a pane changes the key. The two secondary
// states are included because a pane can switch state while its rectangle and range stay equal.
ChartAxisLabelMemo::LowerKey ChartPainter::lowerAxisLabelKey() const
{
    const ChartFrameGeometry &geometry = frame();
    const PaneValueRanges &range = ranges();
    return {geometry.volRect(),
            geometry.secondaryRect(),
            geometry.secondaryRect2(),
            geometry.childPadding(),
            range.vol,
            range.secondary,
            range.secondary2,
            view().secondaryState,
            view().secondaryState2};
}

ChartAxisLabelMemo::Labels ChartPainter::layOutLowerAxisLabels() const
{
    ChartAxisLabelMemo::Labels labels;
    const ChartTextStyle style = getTextStyle(chartColors_.defaultTextColor);
    const int rows = frame().gridRows();
    const auto add = [&](const BaseChartRenderer &renderer) {
        const ChartAxisLabelMemo::Labels pane = renderer.axisLabels(style, rows);
        labels.insert(labels.end(), pane.begin(), pane.end());
    };
    if (mVolRenderer_)
        add(*mVolRenderer_);
    if (mSecondaryRenderer_)
        add(*mSecondaryRenderer_);
    if (mSecondaryRenderer2_)
        add(*mSecondaryRenderer2_);
    return labels;
}

ChartAxisLabelMemo::Labels ChartPainter::layOutMainAxisLabels() const
{
    // Without the grid the main pane has no price labels; the lower panes
    // keep theirs.
    if (hideGrid_)
        return {};
    // Dereferences the main renderer without a test, so initChartRenderer must have run.
    return mMainRenderer_->priceLabels(getTextStyle(chartColors_.defaultTextColor), frame().gridRows());
}

std::vector<BaseChartRenderer::AxisLabel> ChartPainter::collectAxisLabels() const
{
    if (!hasPaintedSeries())
        return {};
    // The decimals, style and colours are not part of either key, so the memo has to hear of them
    // before it is asked for labels.
    if (axisLabelMemo_)
        axisLabelMemo_->followLook(fixedLength_, chartStyle_, chartColors_);
    const auto lowerLabels = [this] { return layOutLowerAxisLabels(); };
    const auto mainLabels = [this] { return layOutMainAxisLabels(); };
    // `shown` is a list of its own: the main pane's labels are appended to it below without
    // changing what the memo holds.
    std::vector<BaseChartRenderer::AxisLabel> shown =
        axisLabelMemo_ ? axisLabelMemo_->lowerLabels(lowerAxisLabelKey(), lowerLabels) : lowerLabels();
    // Without a memo the new labels need an owner that lives as long as the reference `main`; this
    // optional is it.
    std::optional<ChartAxisLabelMemo::Labels> fresh;
    const ChartAxisLabelMemo::Labels &main =
        axisLabelMemo_ ? axisLabelMemo_->mainLabels(mainAxisLabelKey(), mainLabels) : fresh.emplace(mainLabels());
    const std::optional<NowPriceLabel> &now = nowPriceLabel();
    for (const BaseChartRenderer::AxisLabel &label : main) {
        // A price label that overlaps the current price's box is left out, while one that only
        // touches its edge stays. The lower panes' labels are not tested against it.
        if (!now || !now->box.intersects(label.box))
            shown.push_back(label);
    }
    return shown;
}

void ChartPainter::drawVerticalText(QPainter &canvas)
{
    paintAxisLabels(canvas, shownAxisLabels());
}

void ChartPainter::drawDate(QPainter &canvas, QSizeF size)
{
    const ChartTextStyle style = getTextStyle(chartColors_.defaultTextColor);
    const double bottomPadding = frame().bottomPadding();
    // The labels stand centred in the band under the panes, one line high.
    const double lineHeight = chartTextSize(QString(), style).height();
    const double labelTop = size.height() - (bottomPadding + lineHeight) / 2;
    // Tested before any date is formatted or measured, so a partial repaint that misses the row
    // skips all that work.
    if (!paintArea().reachesRows(labelTop, labelTop + lineHeight))
        return;
    struct Label {
        QString text;
        QSizeF size;
    };
    std::vector<Label> labels;
    std::vector<LabelSpan> spans;
    for (const DateAxisSlot &slot : dateAxisSlots(frame(), size.width())) {
        QString text = getDate(slot.time);
        const QSizeF textSize = chartTextSize(text, style);
        // spans and labels must grow in step: the indexes keptAxisLabels returns refer to spans
        // but are used for both. The text is measured before it is moved into its label.
        spans.push_back({dateLabelLeft(slot.anchorX, textSize.width(), size.width()), textSize.width()});
        labels.push_back({std::move(text), textSize});
    }
    // Labels squeezed together in a narrow chart, and the one under the
    // cross line's date box, are left out.
    std::optional<LabelSpan> covered;
    // Without a date box `covered` stays empty, and only the gap between neighbours decides which
    // labels are kept.
    if (const std::optional<SelectionBox> box = crossDateBoxOf(size)) {
        const QRectF bounds = box->outline.boundingRect();
        covered = LabelSpan{bounds.left(), bounds.width()};
    }
    for (const std::size_t i : keptAxisLabels(spans, dateLabelGap, covered)) {
        const double top = size.height() - (bottomPadding + labels[i].size.height()) / 2;
        if (paintArea().reaches(QRectF(QPointF(spans[i].left, top), labels[i].size)))
            paintChartText(canvas, labels[i].text, style, QPointF(spans[i].left, top));
    }
}

const KLineEntity &ChartPainter::headerCandle() const
{
    // Taking the newest candle needs a list that is not empty; headers() asks hasPaintedSeries()
    // before it comes here.
    return view().selectionShown() ? frame().getItem(frame().calculateSelectedX(view().selectX))
                                   : *frame().candles()->back();
}

void ChartPainter::drawText(QPainter &canvas, const KLineEntity &candle, double x)
{
    Q_UNUSED(x);
    // A selection overrides the candle passed in. Without one that candle is shown as given,
    // whereas headers() takes the newest, so the two describe the same header only if the caller
    // passes the newest candle.
    const KLineEntity &shown = view().selectionShown() ? headerCandle() : candle;
    // The headers always start at the pane's left edge plus 5.
    for (BaseChartRenderer *renderer : renderers())
        renderer->drawText(canvas, shown, 5);
}

std::vector<ChartPainter::Header> ChartPainter::headers() const
{
    std::vector<Header> headers;
    if (!hasPaintedSeries())
        return headers;
    const KLineEntity &shown = headerCandle();
    // Bounds and spans come from the same candle. A missing pane adds no entry, so a position in
    // the result does not stand for a fixed pane.
    auto add = [&](const auto &renderer) {
        if (renderer)
            headers.push_back({renderer->headerBounds(shown), renderer->headerSpans(shown)});
    };
    add(mMainRenderer_);
    add(mVolRenderer_);
    add(mSecondaryRenderer_);
    add(mSecondaryRenderer2_);
    return headers;
}

} // namespace tavrin
