#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/chart_style.h"
#include "candlegraph/renderer/base_chart_renderer.h"
#include "candlegraph/renderer/secondary_header_text.h"
#include "candlegraph/secondary_state.h"

#include <QStringList>

namespace tavrin {

class ChartIndicatorConfiguration;

// One secondary pane: the pane studies of ATR, ADX, PRO1 and PRO2, a
// strategy's own values, the configured oscillators or MACD instances, or
// the fixed study of its state; with its legend, value labels and grid.
class SecondaryRenderer : public BaseChartRenderer {
public:
    SecondaryRenderer(QRectF chartRect, SecondaryState secondaryState, int fixedLength, ChartStyle chartStyle,
                      ChartColors chartColors, double maxValue, double minValue, double headerPadding);

    void drawChart(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                   double curX) override;
    void drawMACD(const KLineEntity &curPoint, QPainter &canvas, const KLineEntity &lastPoint, double curX,
                  double lastX);
    void drawText(QPainter &canvas, const KLineEntity &data, double x) override;
    QRectF headerBounds(const KLineEntity &data) const override;
    ChartTextSpans headerSpans(const KLineEntity &data) const override { return headerText(data).spans; }
    std::vector<AxisLabel> axisLabels(const ChartTextStyle &textStyle, int gridRows) const override;
    void drawGrid(QPainter &canvas, int gridRows, int gridColumns) override;

    // The legend of a candle and how far it may spread.
    SecondaryHeaderText headerText(const KLineEntity &data) const;
    // The histogram bar of a value at curX: from the value's position to
    // that of 0 (no height for 0).
    QRectF histogramBarOf(double value, double curX) const;

    SecondaryState secondaryState() const noexcept { return secondaryState_; }

private:
    // The legend of a candle laid out over its lines.
    std::vector<ChartTextSpans> headerLines(const KLineEntity &data) const;
    void drawHistogramBar(QPainter &canvas, double value, double curX, quint32 color);
    // One configured instance: a segment per coloured port at the
    // instance's line width, and its reference levels when shown.
    void drawInstance(const ChartIndicatorConfiguration &configuration, const QStringList &ports,
                      const std::optional<KLineEntity::InstanceValues> &lastValues,
                      const std::optional<KLineEntity::InstanceValues> &curValues, QPainter &canvas, double lastX,
                      double curX);
    void drawPaneStudies(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                         double curX);
    void drawStrategyValues(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas,
                            double lastX, double curX);
    void drawOscillators(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                         double curX);
    void drawFixedStudy(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                        double curX);
    void drawRsi(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                 double curX);

    double mMACDWidth_;
    SecondaryState secondaryState_;
    ChartStyle chartStyle_;
    ChartColors chartColors_;
};

} // namespace tavrin
