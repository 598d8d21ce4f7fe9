#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/chart_style.h"
#include "candlegraph/main_state.h"
#include "candlegraph/renderer/base_chart_renderer.h"
#include "candlegraph/renderer/renderer_geometry.h"
#include "candlegraph/renderer/vertical_text_alignment.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <optional>
#include <vector>

namespace tavrin {

// The main pane: candles or the time-sharing line, the fixed MA or BOLL
// lines, the overlay instances the candles carry, the header and the price
// axis.
class MainRenderer : public BaseChartRenderer {
public:
    MainRenderer(QRectF chartRect, MainState mainState, bool isLine, int fixedLength, ChartStyle chartStyle,
                 double maxValue, double minValue, double headerPadding, double zoomX, ChartColors chartColors,
                 VerticalTextAlignment verticalTextAlignment, std::vector<int> maDayList,
                 std::vector<bool> maVisibleList);

    // Over the pane less 5 at top and bottom; getValue(getY(v)) == v.
    double getY(double value) const override;
    double getValue(double y) const override;

    void drawChart(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                   double curX) override;
    void drawCandle(const KLineEntity &curPoint, QPainter &canvas, double curX);
    void drawMaLine(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                    double curX);
    void drawBollLine(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                      double curX);
    void drawPolyline(double lastPrice, double curPrice, QPainter &canvas, double lastX, double curX);
    void drawText(QPainter &canvas, const KLineEntity &data, double x) override;
    // The price axis labels but those a box drawn over them (the last
    // price's) would cover, which would read as one smudge of digits.
    void drawVerticalTextClearOf(QPainter &canvas, const ChartTextStyle &textStyle, int gridRows,
                                 const std::optional<QRectF> &cover);
    // The price axis labels, top row first: each text and where it stands.
    using PriceLabel = AxisLabel;
    std::vector<PriceLabel> priceLabels(const ChartTextStyle &textStyle, int gridRows) const;
    std::vector<AxisLabel> axisLabels(const ChartTextStyle &textStyle, int gridRows) const override
    {
        return priceLabels(textStyle, gridRows);
    }
    void drawGrid(QPainter &canvas, int gridRows, int gridColumns) override;

    // The header of the pane for a candle, span by span; empty when there
    // is nothing to paint.
    ChartTextSpans headerSpans(const KLineEntity &data) const override;
    ChartTextSpans _createMATextSpan(const KLineEntity &data) const;
    // The colour of MA line i (the palette repeats every three).
    quint32 maColor(std::size_t index) const;
    // The shape of a candle at curX; nothing when its positions are not
    // numbers.
    std::optional<CandleShape> candleShapeOf(const KLineEntity &candle, double curX) const;

    const QRectF &contentRect() const noexcept { return contentRect_; }

protected:
    // The time line's runs collected in a batch, painted under the
    // collected ink.
    void flushOwnInk(QPainter &canvas) override;

private:
    void closeLineFillRun();
    void paintTimeLine(QPainter &canvas);
    bool maVisible(std::size_t index, const std::vector<double> &values) const;
    void drawOverlays(const KLineEntity &lastPoint, const KLineEntity &curPoint, QPainter &canvas, double lastX,
                      double curX);

    double mCandleWidth_;
    double mCandleLineWidth_;
    MainState mainState_;
    bool isLine_;
    QRectF contentRect_;
    std::vector<int> maDayList_;
    std::vector<bool> maVisibleList_;
    ChartStyle chartStyle_;
    ChartColors chartColors_;
    double zoomX_;
    ChartPaint mLinePaint_;
    VerticalTextAlignment verticalTextAlignment_;
    std::optional<QLinearGradient> lineFillShader_;
    std::optional<QPainterPath> linePath_;
    std::optional<QPainterPath> lineFillPath_;
};

} // namespace tavrin
