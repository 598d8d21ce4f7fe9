#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/chart_style.h"
#include "candlegraph/renderer/base_chart_renderer.h"

namespace tavrin {

// The volume pane: the bars, the MA5 and MA10 volume averages, the header,
// the top value label and the grid.
class VolRenderer : public BaseChartRenderer {
public:
    VolRenderer(QRectF chartRect, int fixedLength, ChartStyle chartStyle, ChartColors chartColors, double maxValue,
                double minValue, double headerPadding);

    // The top of a bar: bars measure from 0 at the pane's bottom, whatever
    // the bottom value of the pane is. The averages use getY.
    double getVolY(double value) const;

    void drawChart(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                   double curX) override;
    void drawText(QPainter &canvas, const KLineEntity &data, double x) override;
    std::vector<AxisLabel> axisLabels(const ChartTextStyle &textStyle, int gridRows) const override;
    void drawGrid(QPainter &canvas, int gridRows, int gridColumns) override;

    // The header of the pane for a candle, span by span.
    ChartTextSpans headerSpans(const KLineEntity &data) const override;
    // The bar of a candle at curX; nothing for a volume of 0 or a bar
    // that has no finite position.
    std::optional<QRectF> volumeBarOf(const KLineEntity &candle, double curX) const;

private:
    double mVolWidth_;
    ChartStyle chartStyle_;
    ChartColors chartColors_;
};

} // namespace tavrin
