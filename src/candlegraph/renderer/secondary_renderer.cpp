/*
 * Draws one secondary pane piece by piece: drawChart gets a candle and the one before it, picks
 * one source and draws the segments and bars between them at the scale held by the base class. The
 * legend takes a separate path: headerText composes the spans and headerLines breaks them into
 * lines, which drawText paints and headerBounds counts, so both agree on the height. Line width
 * passes through the shared chartPaint_, so a method that changes it for a configured instance
 * puts it back before the next one is drawn.
 */
#include "candlegraph/renderer/secondary_renderer.h"

#include "candlegraph/entity/macd_configuration.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"
#include "candlegraph/renderer/chart_text_lines.h"
#include "candlegraph/renderer/instance_values.h"
#include "candlegraph/renderer/renderer_geometry.h"
#include "candlegraph/renderer/secondary_palette.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace tavrin {

// The base class and mMACDWidth_ are initialised before chartStyle_ and chartColors_, so they read
// the arguments before those are moved from. Keep that order when adding or moving fields.
SecondaryRenderer::SecondaryRenderer(QRectF chartRect, SecondaryState secondaryState, int fixedLength,
                                     ChartStyle chartStyle, ChartColors chartColors, double maxValue, double minValue,
                                     double headerPadding)
    : BaseChartRenderer(chartRect, maxValue, minValue, headerPadding, fixedLength, chartColors.gridColor),
      mMACDWidth_(chartStyle.macdBarWidth), secondaryState_(secondaryState), chartStyle_(std::move(chartStyle)),
      chartColors_(std::move(chartColors))
{
}

// The current candle decides the source and supplies the configurations; the last one gives just
// the starting values of the segments. The tests run in the order used by secondaryHeaderText, and
// a change to one needs the same change in the other, or the legend would describe something that
// is not drawn.
void SecondaryRenderer::drawChart(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas,
                                  double lastX, double curX)
{
    if (isPaneStudyState(secondaryState_))
        drawPaneStudies(lastPoint, curPoint, canvas, lastX, curX);
    else if (curPoint.strategyIndicatorValues)
        drawStrategyValues(lastPoint, curPoint, canvas, lastX, curX);
    else if (isOscillatorState(secondaryState_) && curPoint.oscillatorConfigurations)
        drawOscillators(lastPoint, curPoint, canvas, lastX, curX);
    else
        drawFixedStudy(lastPoint, curPoint, canvas, lastX, curX);
}

void SecondaryRenderer::drawInstance(const ChartIndicatorConfiguration &configuration, const QStringList &ports,
                                     const std::optional<KLineEntity::InstanceValues> &lastValues,
                                     const std::optional<KLineEntity::InstanceValues> &curValues, QPainter &canvas,
                                     double lastX, double curX)
{
    // Saved here and restored at the end, so that this instance's line width does not carry over
    // to what is drawn next.
    const double strokeWidth = chartPaint_.strokeWidth;
    chartPaint_.strokeWidth = configuration.lineWidth();
    const QString &id = configuration.id();
    for (const auto &[port, color] : coloredPorts(ports, configuration.colors()))
        drawLine(instancePortValue(lastValues, id, port), instancePortValue(curValues, id, port), canvas, lastX,
                 curX, color);
    if (configuration.referenceLinesVisible()) {
        // The same level at both ends gives a flat piece from lastX to curX, and the pieces of
        // neighbouring candles join into a line across the pane. This runs before the width is
        // restored, so levels are as thick as the instance's own lines.
        for (double level : numericLevels(configuration.levels()))
            drawLine(level, level, canvas, lastX, curX, chartColors_.gridColor);
    }
    chartPaint_.strokeWidth = strokeWidth;
}

void SecondaryRenderer::drawPaneStudies(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas,
                                        double lastX, double curX)
{
    // A pane-study state without configurations stays blank; drawChart does not try another source
    // for it.
    if (!curPoint.professionalConfigurations)
        return;
    const QString pane = secondaryStateName(secondaryState_);
    for (const ProfessionalConfiguration &configuration : *curPoint.professionalConfigurations) {
        if (configuration.matchesPane(pane))
            drawInstance(configuration, ProfessionalConfiguration::ports(configuration.kind()),
                         lastPoint.professionalValues, curPoint.professionalValues, canvas, lastX, curX);
    }
}

void SecondaryRenderer::drawStrategyValues(const KLineEntity &lastPoint, const KLineEntity &curPoint,
                                           QPainter &canvas, double lastX, double curX)
{
    // Stands in for the list of a last candle that has none. It is a named local because the
    // reference below may bind to it and is used throughout the loop; both choices are const
    // vectors, so neither is copied.
    const std::vector<StrategyIndicatorValue> none;
    const std::vector<StrategyIndicatorValue> &last =
        lastPoint.strategyIndicatorValues ? *lastPoint.strategyIndicatorValues : none;
    // Dereferenced without a test, as drawChart comes here just when the list is present.
    const std::vector<StrategyIndicatorValue> &current = *curPoint.strategyIndicatorValues;
    for (std::size_t i = 0; i < current.size(); ++i) {
        const StrategyIndicatorValue &v = current[i];
        // Skipping a value still advances the index, so the entries after it keep their colours.
        if (!v.value)
            continue;
        const quint32 color = _strategyColor(chartColors_, i);
        // A bar needs the current value alone and is coloured by its sign, with 0 counted as up. A
        // line is drawn just when the last candle has the same key at the same position, so two
        // different indicators are never joined: after keys a, b, a candle with a, c, b continues
        // a alone.
        if (v.histogram)
            drawHistogramBar(canvas, *v.value, curX, *v.value >= 0 ? chartColors_.upColor : chartColors_.downColor);
        else if (i < last.size() && last[i].key == v.key)
            drawLine(last[i].value, v.value, canvas, lastX, curX, color);
    }
}

void SecondaryRenderer::drawOscillators(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas,
                                        double lastX, double curX)
{
    const QString kind = oscillatorKindKey(secondaryState_);
    // One candle can carry oscillators of several kinds, so those of another kind than the pane's
    // are passed over. The list itself was tested by drawChart.
    for (const OscillatorConfiguration &configuration : *curPoint.oscillatorConfigurations) {
        if (configuration.kind() == kind)
            drawInstance(configuration, OscillatorConfiguration::ports(configuration.kind()),
                         lastPoint.oscillatorValues, curPoint.oscillatorValues, canvas, lastX, curX);
    }
}

void SecondaryRenderer::drawFixedStudy(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas,
                                       double lastX, double curX)
{
    const ChartColors &c = chartColors_;
    switch (secondaryState_) {
    // drawMACD takes the current candle and curX before the last ones, the reverse of the other
    // draw methods. The types are the same, so swapped arguments would still compile.
    case SecondaryState::MACD: drawMACD(curPoint, canvas, lastPoint, curX, lastX); return;
    case SecondaryState::KDJ:
        drawLine(lastPoint.kdjK, curPoint.kdjK, canvas, lastX, curX, c.kColor);
        drawLine(lastPoint.kdjD, curPoint.kdjD, canvas, lastX, curX, c.dColor);
        drawLine(lastPoint.kdjJ, curPoint.kdjJ, canvas, lastX, curX, c.jColor);
        return;
    case SecondaryState::RSI: drawRsi(lastPoint, curPoint, canvas, lastX, curX); return;
    case SecondaryState::WR:
        drawLine(lastPoint.williamsR, curPoint.williamsR, canvas, lastX, curX, c.rsiLineColor);
        return;
    case SecondaryState::CCI: drawLine(lastPoint.cci, curPoint.cci, canvas, lastX, curX, c.rsiLineColor); return;
    default: return;
    }
}

void SecondaryRenderer::drawRsi(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas,
                                double lastX, double curX)
{
    if (!curPoint.rsiByPeriod) {
        drawLine(lastPoint.rsi, curPoint.rsi, canvas, lastX, curX, chartColors_.rsiLineColor);
        return;
    }
    std::size_t n = 0;
    // The periods come from the current candle. One that the last candle lacks is passed on with
    // an absent start value.
    for (const auto &[period, value] : *curPoint.rsiByPeriod) {
        std::optional<double> last;
        if (lastPoint.rsiByPeriod) {
            const auto entry = lastPoint.rsiByPeriod->find(period);
            if (entry != lastPoint.rsiByPeriod->end())
                last = entry->second;
        }
        // The index counts the periods of the current candle whether or not they have a last
        // value. With periods 6, 12 and 24 they take palette entries 0, 1 and 2, as in the legend.
        drawLine(last, value, canvas, lastX, curX, _rsiColor(chartColors_, n++));
    }
}

void SecondaryRenderer::drawMACD(const KLineEntity &curPoint, QPainter &canvas, const KLineEntity &lastPoint,
                                 double curX, double lastX)
{
    const ChartColors &c = chartColors_;
    // A missing list and an empty one both mean the fixed study. Its bar is drawn first so that
    // the two lines lie on top of it.
    if (!curPoint.macdConfigurations || curPoint.macdConfigurations->empty()) {
        if (curPoint.macdHistogram) {
            const double h = *curPoint.macdHistogram;
            drawHistogramBar(canvas, h, curX, h >= 0 ? c.upColor : c.downColor);
        }
        drawLine(lastPoint.macdLine, curPoint.macdLine, canvas, lastX, curX, c.difColor);
        drawLine(lastPoint.macdSignal, curPoint.macdSignal, canvas, lastX, curX, c.deaColor);
        return;
    }
    for (const MacdConfiguration &configuration : *curPoint.macdConfigurations) {
        const QString &id = configuration.id();
        // An instance without values for the candle is skipped whole.
        if (!curPoint.macdValues || !curPoint.macdValues->contains(id))
            continue;
        // Reads one output of this instance from either candle, so both ends of a segment are
        // looked up under the same id.
        const auto value = [&](const KLineEntity &candle, const QString &output) {
            return instancePortValue(candle.macdValues, id, output);
        };
        if (const auto h = value(curPoint, QStringLiteral("histogram")))
            drawHistogramBar(canvas, *h, curX, *h >= 0 ? configuration.positiveColor() : configuration.negativeColor());
        // The width is changed after the bar and restored inside the loop, so each instance starts
        // from the renderer's own width.
        const double strokeWidth = chartPaint_.strokeWidth;
        chartPaint_.strokeWidth = configuration.lineWidth();
        drawLine(value(lastPoint, QStringLiteral("macd_line")), value(curPoint, QStringLiteral("macd_line")), canvas,
                 lastX, curX, configuration.macdColor());
        drawLine(value(lastPoint, QStringLiteral("signal_line")), value(curPoint, QStringLiteral("signal_line")),
                 canvas, lastX, curX, configuration.signalColor());
        // The zero line uses the instance's line width with the grid colour. Since it belongs to
        // the instance, two instances that show it draw it twice at the same place.
        if (configuration.zeroLineVisible())
            drawLine(0.0, 0.0, canvas, lastX, curX, c.gridColor);
        chartPaint_.strokeWidth = strokeWidth;
    }
}

QRectF SecondaryRenderer::histogramBarOf(double value, double curX) const
{
    // The value's position goes in first and that of 0 second, without sorting them for negative
    // values.
    return centredBar(curX, mMACDWidth_, getY(value), getY(0));
}

void SecondaryRenderer::drawHistogramBar(QPainter &canvas, double value, double curX, quint32 color)
{
    // The colour stays in chartPaint_ afterwards; drawLine is handed its colour with each call and
    // so does not depend on it.
    chartPaint_.color = color;
    fillRect(canvas, histogramBarOf(value, curX));
}

SecondaryHeaderText SecondaryRenderer::headerText(const KLineEntity &data) const
{
    // The braces fill SecondaryHeaderContext in field order: state, decimals, colours, width. The
    // temporary lasts until the call returns, which is as long as the writer's reference to it is
    // used.
    return secondaryHeaderText(data, {secondaryState_, fixedLength_, chartColors_, chartRect_.width()});
}

std::vector<ChartTextSpans> SecondaryRenderer::headerLines(const KLineEntity &data) const
{
    const SecondaryHeaderText legend = headerText(data);
    // One style measures the text of every span, whatever the span's colour.
    const ChartTextStyle style = getTextStyle(chartColors_.defaultTextColor);
    const auto measure = [&style](const QString &text) { return textSize(text, style).width(); };
    return layoutChartTextLines(legend.spans, legend.limits, measure);
}

void SecondaryRenderer::drawText(QPainter &canvas, const KLineEntity &data, double x)
{
    const double height = lineHeight(getTextStyle(chartColors_.defaultTextColor));
    QPointF topLeft(x, chartRect_.top() - headerPadding_);
    for (const ChartTextSpans &line : headerLines(data)) {
        paintSpans(canvas, line, topLeft);
        topLeft.ry() += height;
    }
}

QRectF SecondaryRenderer::headerBounds(const KLineEntity &data) const
{
    // An empty legend still counts as one line, so the bounds never lose their height. The type is
    // spelled out because the literal 1 and size() differ in type. The bounds span the whole pane
    // and do not depend on the x given to drawText.
    const double lines = double(std::max<std::size_t>(1, headerLines(data).size()));
    return QRectF(chartRect_.left(), chartRect_.top() - headerPadding_, chartRect_.width(),
                  lines * lineHeight(getTextStyle(chartColors_.defaultTextColor)));
}

std::vector<BaseChartRenderer::AxisLabel> SecondaryRenderer::axisLabels(const ChartTextStyle &textStyle,
                                                                        int /*gridRows*/) const
{
    const QString bottom = format(minValue_);
    // Two labels whatever the number of grid rows: the maximum starts at the top of the header
    // room, and the minimum is raised by its own text height to end at the chart's bottom edge.
    // With the bottom at 200 and text 12 high it starts at 188.
    return {rightAligned(format(maxValue_), textStyle, chartRect_.top() - headerPadding_),
            rightAligned(bottom, textStyle, chartRect_.bottom() - textSize(bottom, textStyle).height())};
}

void SecondaryRenderer::drawGrid(QPainter &canvas, int /*gridRows*/, int gridColumns)
{
    // The row count is ignored here as well; just the top and bottom of the chart area are passed
    // on, while the column count goes through as given.
    strokeGridLines(canvas,
                    paneGridLines(chartRect_, headerPadding_, gridColumns, {chartRect_.top(), chartRect_.bottom()}));
}

} // namespace tavrin
